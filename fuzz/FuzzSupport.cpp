#include "fuzz/FuzzSupport.h"

#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"

// Stands in for the host error path of marl/debug/Check.cpp: the fuzz targets are
// linked with this object first, so the library's version is never pulled in.
namespace marl {

void HostError(const char* file, int line, const char* condition, const char* detail) {
  std::string message = vesk::Format("Error at %s:%d - %s", file, line, condition);
  if (detail) message += std::string(" (") + detail + ")";
  throw fuzz::Ended(message);
}

void HostError(const char* file, int line, const char* condition, const std::string& detail) {
  HostError(file, line, condition, detail.c_str());
}

}  // namespace marl

namespace fuzz {
namespace {

void ThrowFatalError(const std::string& message) { throw Ended(message); }

}  // namespace

void Init() {
  vesk::SetLogListener(nullptr, false);
  vesk::SetFatalErrorHandler(ThrowFatalError);
}

}  // namespace fuzz
