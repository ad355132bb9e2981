/*
 * Answers a command line with text alone: help or the version goes to stdout, the first bad
 * argument to stderr. True means the answer is printed and *status holds the exit code; false
 * leaves *status untouched.
 */
#include "marl/args/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "marl/args/Flags.h"
#include "marl/debug/Crash.h"

namespace marl {

namespace {

const char kUsage[] =
    "usage: pebbleford [--flag[=value] ...]\n"
    "       pebbleford --new DIR\n"
    "Runs the game in the current folder (main.lua, data/).\n"
    "Flags may also be set in marl/settings, one per line, without the dashes.\n"
    "\n";

bool IsOption(const char* arg, const char* name) { return strcmp(arg, name) == 0; }

}  // namespace

bool AnswerCommandLine(int argc, char** argv, int* status) {
  // Help and version get a pass of their own before any argument is checked, so "--bogus --help"
  // prints the help, not an error about --bogus.
  for (int i = 1; i < argc; ++i) {
    if (IsOption(argv[i], "--help") || IsOption(argv[i], "-h")) {
      printf("%sflags:\n%s", kUsage, DescribeFlags().c_str());
      *status = 0;
      return true;
    }
    if (IsOption(argv[i], "--version")) {
      printf("pebbleford %s\n", kApplicationVersion);
      *status = 0;
      return true;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // An empty argument stops at arg[0], so arg[1] is not read, and is reported as unexpected.
    std::string error = arg[0] == '-' && arg[1] == '-'
                            ? DescribeBadFlag(arg + 2)
                            : "unexpected argument '" + std::string(arg) + "' (flags start with --)";
    if (!error.empty()) {
      fprintf(stderr, "pebbleford: %s; try --help\n", error.c_str());
      *status = kExitUsageError;
      return true;
    }
  }
  return false;
}

}  // namespace marl
