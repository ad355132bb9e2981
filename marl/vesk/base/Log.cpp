/*
 * Formats printf-style messages and sends each finished line to the log file, standard error and
 * the listener, in that order. The first Log call opens the file and writes a start header, so the
 * file name, listener and echo choice are fixed from then on, while the formatter and the fatal
 * handler can still be replaced. Failed assertions and fatal errors bypass the log: they go to the
 * fatal handler and then end the process.
 */
#include "marl/vesk/base/Log.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace vesk {
namespace {

bool gLoggingStarted = false;
FILE* gLogFile = nullptr;
std::string gLogFileName;
bool gEchoToStderr = true;
const time_t gProgramStartTime = time(nullptr);
LogFormatter gFormatter = DefaultLogFormatter;
LogListener gListener = nullptr;
FatalErrorHandler gFatalErrorHandler = DefaultFatalErrorHandler;

// A log reader that exits (`pebbleford 2>&1 | head`) must not end the program: with
// SIGPIPE ignored a write to the closed pipe fails with EPIPE and the line is dropped.
// Set once for the whole process, before anything can be written.
const bool gBrokenPipesIgnored = signal(SIGPIPE, SIG_IGN) != SIG_ERR;

// Writes to the file and standard error, the destinations that precede the listener.
void WriteToDestinations(const std::string& text) {
  if (gLogFile) fputs(text.c_str(), gLogFile);
  if (gEchoToStderr) fputs(text.c_str(), stderr);
}

}  // namespace

void LogContext::operator()(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  std::string message = Format(format, args);
  va_end(args);
  Log(file_, line_, message);
}

// The result points into `file` and lives only as long as that string. A path ending in a
// separator gives an empty name.
const char* ReduceSourcePath(const char* file) {
  const char* name = file;
  for (const char* p = file; *p; ++p) {
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  return name;
}

void Log(const char* file, int line, const std::string& message) {
  if (!gLoggingStarted) {
    if (!gLogFileName.empty()) {
      gLogFile = fopen(gLogFileName.c_str(), "w");
      VESK_ASSERT(gLogFile != 0);
    }
    // ctime ends its text with a newline, so the format adds none. The listener does not receive
    // this header.
    WriteToDestinations(Format("Program started at: %s", ctime(&gProgramStartTime)));
    gLoggingStarted = true;
  }
  std::string text = gFormatter(ReduceSourcePath(file), line, message);
  WriteToDestinations(text);
  if (gListener) gListener(text);
  // Flushed after each line, so the file is up to date even if the process dies abruptly.
  if (gLogFile) fflush(gLogFile);
}

std::string Format(const char* format, va_list args) {
  char buffer[1024];
  va_list copy;
  // vsnprintf consumes the list it is given, so the first pass works on a copy and leaves `args`
  // for the second.
  va_copy(copy, args);
  int length = vsnprintf(buffer, sizeof(buffer), format, copy);
  va_end(copy);
  // A text of 1023 characters still fits with its terminator; one of 1024 takes the second pass.
  if (length >= 0 && length < static_cast<int>(sizeof(buffer))) return buffer;
  if (length < 0) return std::string();  // an encoding error leaves nothing to show
  std::vector<char> large(static_cast<size_t>(length) + 1);
  vsnprintf(large.data(), large.size(), format, args);
  return std::string(large.data(), static_cast<size_t>(length));
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Format(format, args);
  va_end(args);
  return text;
}

void SetLogFile(const std::string& name, bool echo) {
  VESK_ASSERT(gLoggingStarted == false);
  gLogFileName = name;
  gEchoToStderr = echo;
}

// Shares the echo choice with SetLogFile: the later of the two calls decides.
void SetLogListener(LogListener listener, bool echo) {
  VESK_ASSERT(gLoggingStarted == false);
  gListener = listener;
  gEchoToStderr = echo;
}

void SetLogFormatter(LogFormatter formatter) { gFormatter = formatter ? formatter : DefaultLogFormatter; }

void SetFatalErrorHandler(FatalErrorHandler handler) {
  gFatalErrorHandler = handler ? handler : DefaultFatalErrorHandler;
}

// A handler may return; the process exits all the same.
void FatalError(const std::string& message) {
  gFatalErrorHandler(message);
  exit(-1);
}

void FatalErrorFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = Format(format, args);
  va_end(args);
  FatalError(message);
}

void AssertionFailed(const char* file, int line, const char* condition) {
  FatalError(Format("Assertion failed on line #%d of file %s:\n\n%s.", line, file, condition));
}

std::string DefaultLogFormatter(const char* file, int line, const std::string& message) {
  return Format("[%s:%d] %s\n", file, line, message.c_str());
}

void DefaultFatalErrorHandler(const std::string& message) {
  fprintf(stdout, "%s\n", message.c_str());
  fflush(stdout);
}

}  // namespace vesk
