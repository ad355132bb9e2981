// The crash handler: where every failed host check, script error and segmentation
// fault ends. It logs the context notes and a stack trace, writes the recent log to a
// dump file, starts the error reporter (the one beside the executable, else the one on
// PATH) and ends the process with status 1.
#pragma once

#include <string>

#include "marl/args/Flags.h"

namespace marl {

MARL_DECLARE_FLAG_BOOL(report);
MARL_DECLARE_FLAG_BOOL(addr2line);

extern const char kReporterProgram[];
extern const char kApplicationId[];
extern const char kApplicationVersion[];

[[noreturn]] void HandleCrash(const char* file, int line);

// Routes SIGSEGV to the crash handler (also done during static initialisation).
void InstallCrashSignalHandler();

void PrintDebugStack();
// The dump's path, or the empty text when it could not be written.
std::string WriteDebugDump();
void ReportCrash(const char* file, int line);

}  // namespace marl
