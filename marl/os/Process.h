// Starting other programs, always from an argument vector and never through a shell.
#pragma once

#include <string>
#include <vector>

namespace marl {

// Starts `program` (searched on PATH) with `params` and does not wait for it. A
// parameter holding a double quote, or a program that cannot be started, fails a check.
void SpawnProcess(const std::string& program, const std::vector<std::string>& params);

// Runs `argv` (argv[0] searched on PATH) with its standard output in `output_path`
// and waits at most `timeout_ms`. Returns its exit status, or -1 when it could not be
// started, was killed or ran out of time.
int RunToFile(const std::vector<std::string>& argv, const std::string& output_path, int timeout_ms);

}  // namespace marl
