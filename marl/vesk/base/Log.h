// One process-wide logging facility and the game library's fatal-error path.
#pragma once

#include <cstdarg>
#include <string>

namespace vesk {

using LogFormatter = std::string (*)(const char* file, int line, const std::string& message);
using LogListener = void (*)(const std::string& line);
using FatalErrorHandler = void (*)(const std::string& message);

// Carries the call site; `LogContext(file, line)(format, ...)` logs one line.
class LogContext {
 public:
  LogContext(const char* file, int line) : file_(file), line_(line) {}
  void operator()(const char* format, ...) const __attribute__((format(printf, 2, 3)));

 private:
  const char* file_;
  int line_;
};

void Log(const char* file, int line, const std::string& message);

std::string Format(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Both must be called before the first line is logged.
void SetLogFile(const std::string& name, bool echo);
void SetLogListener(LogListener listener, bool echo);

void SetLogFormatter(LogFormatter formatter);
void SetFatalErrorHandler(FatalErrorHandler handler);

[[noreturn]] void FatalError(const std::string& message);
[[noreturn]] void FatalErrorFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void AssertionFailed(const char* file, int line, const char* condition);

std::string DefaultLogFormatter(const char* file, int line, const std::string& message);
void DefaultFatalErrorHandler(const std::string& message);

// The last path component, after either kind of separator.
const char* ReduceSourcePath(const char* file);

}  // namespace vesk

#define VESK_LOG(...) ::vesk::LogContext(__FILE__, __LINE__)(__VA_ARGS__)

#define VESK_ASSERT(condition) \
  ((condition) ? (void)0 : ::vesk::AssertionFailed(__FILE__, __LINE__, #condition))
