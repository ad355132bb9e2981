// The command line's front door, checked before anything starts: `--help` prints the
// usage with every flag and its default, `--version` the version, and a command line
// that would not parse (an unknown flag, a bad value, a bare word) is a usage error
// named on one line, never a crash.
#pragma once

namespace marl {

// Exit statuses of the front door.
constexpr int kExitUsageError = 2;

// True when the command line is answered here and the program should end with
// `*status` (0 for --help and --version, kExitUsageError for a bad command line);
// false when the program should start. Prints to standard output (usage, version)
// or standard error (the error with "try --help").
bool AnswerCommandLine(int argc, char** argv, int* status);

}  // namespace marl
