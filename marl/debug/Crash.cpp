#include "marl/debug/Crash.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "marl/debug/Check.h"
#include "marl/debug/LogHistory.h"
#include "marl/debug/StackPrinter.h"
#include "marl/debug/StackTrace.h"
#include "marl/os/HostOs.h"
#include "marl/os/Process.h"
#include "marl/util/Strings.h"
#include "marl/vesk/base/Log.h"

namespace marl {

MARL_FLAG_BOOL(report, true, "Attempt to report errors");
MARL_FLAG_BOOL(addr2line, false, "Call addr2line for stack traces");

const char kReporterProgram[] = "reporter-release";
const char kApplicationId[] = "pebbleford";
const char kApplicationVersion[] = "1.0";

namespace {

bool gInCrash = false;
bool gStackTraceAllowed = true;

void SegmentationFaultHandler(int) {
  // The stack may be what is broken.
  gStackTraceAllowed = false;
  HostError(__FILE__, __LINE__, "0");
}

const bool gCrashSignalHandlerInstalled = (InstallCrashSignalHandler(), true);

// An installed program keeps its reporter beside it in bin/; otherwise the reporter is
// looked up on PATH.
std::string ReporterProgram() {
  std::string directory = GetExeDirectory();
  if (!directory.empty()) {
    std::string beside = directory + "/" + kReporterProgram;
    if (access(beside.c_str(), X_OK) == 0) return beside;
  }
  return kReporterProgram;
}

}  // namespace

void InstallCrashSignalHandler() {
  // A script can overflow the C stack (library functions that call back into Lua
  // recurse in C); the handler then needs a stack of its own to run on.
  alignas(16) static char alternate_stack[256 * 1024];
  stack_t stack = {};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof(alternate_stack);
  sigaltstack(&stack, nullptr);
  struct sigaction action = {};
  action.sa_handler = SegmentationFaultHandler;
  sigemptyset(&action.sa_mask);
  // A fault inside crash handling must reach the handler again, which then ends the
  // process at once.
  action.sa_flags = SA_NODEFER | SA_ONSTACK;
  sigaction(SIGSEGV, &action, nullptr);
}

void HandleCrash(const char* file, int line) {
  if (gInCrash) {
    VESK_LOG("Error in crash handling somewhere, terminating extremely abruptly");
    _exit(1);
  }
  gInCrash = true;
  PrintDebugStack();
  ReportCrash(file, line);
  _exit(1);
}

void PrintDebugStack() {
  const std::vector<StackPrinter*>& stack = DebugStack();
  for (size_t i = stack.size(); i > 0; --i) {
    VESK_LOG("Stack entry:\n");
    stack[i - 1]->Print();
  }
  VESK_LOG("End of stack\n");
  if (gStackTraceAllowed) PrintStackTrace();
}

std::string WriteDebugDump() {
  std::string path = NewTempFileName();
  FILE* file = path.empty() ? nullptr : fopen(path.c_str(), "w");
  if (!file) return std::string();
  for (const std::string& line : LogHistory()) {
    size_t length = line.find_last_not_of('\n');
    length = length == std::string::npos ? 0 : length + 1;
    fwrite(line.data(), 1, length, file);
    fputc('\n', file);
  }
  bool good = !ferror(file);
  if (fclose(file) != 0) good = false;
  return good ? path : std::string();
}

void ReportCrash(const char* file, int line) {
  if (!FLAGS_report) return;
  std::string path = WriteDebugDump();
  if (path.empty()) {
    VESK_LOG("Failed to write file, aborting with a vengeance\n");
    return;
  }
  VESK_LOG("Wrote debug dump to %s\n", path.c_str());
  SpawnProcess(ReporterProgram(),
               {kApplicationId, path, FormatString("%s-%s", kApplicationId, kApplicationVersion), file,
                FormatString("%d", line), FormatString("%d", GetExeSize())});
}

}  // namespace marl
