/*
 * Logs a failed check under the caller's file and line, with the detail if there is one, then ends
 * the process through HandleCrash.
 */
#include "marl/debug/Check.h"

#include "marl/debug/Crash.h"
#include "marl/vesk/base/Log.h"

namespace marl {

void HostError(const char* file, int line, const char* condition, const char* detail) {
  vesk::LogContext(file, line)("Error at %s:%d - %s\n", file, line, condition);
  if (detail) vesk::LogContext(file, line)("%s", detail);
  HandleCrash(file, line);
}

void HostError(const char* file, int line, const char* condition, const std::string& detail) {
  HostError(file, line, condition, detail.c_str());
}

}  // namespace marl
