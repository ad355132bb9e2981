// The host framework's checks. A failed check logs "Error at <file>:<line> - <condition>",
// optionally a second message, and ends the process through the crash handler.
#pragma once

#include <string>

namespace marl {

[[noreturn]] void HostError(const char* file, int line, const char* condition, const char* detail = nullptr);
[[noreturn]] void HostError(const char* file, int line, const char* condition, const std::string& detail);

}  // namespace marl

#define MARL_CHECK(condition) ((condition) ? (void)0 : ::marl::HostError(__FILE__, __LINE__, #condition))

// Also logs `detail` (a C string or std::string) when the check fails.
#define MARL_CHECK_MSG(condition, detail) \
  ((condition) ? (void)0 : ::marl::HostError(__FILE__, __LINE__, #condition, detail))
