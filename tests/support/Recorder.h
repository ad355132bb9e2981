// A stand-in program that records how it was started, and a bounded wait for files.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace testsupport {

// Writes an executable `name` into `folder` that, when run, writes its argument count
// and arguments, one a line, to `name`.args beside itself and then creates `name`.done.
std::string WriteRecorder(const std::string& folder, const std::string& name);

// The recorded arguments once `name`.done exists (waiting at most `timeout_ms`), or
// nothing when the program never ran.
bool WaitForRecording(const std::string& folder, const std::string& name, int timeout_ms,
                      std::vector<std::string>* args);

bool WaitForFile(const std::string& path, int timeout_ms);

}  // namespace testsupport
