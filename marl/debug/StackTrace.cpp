#include "marl/debug/StackTrace.h"

#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "marl/debug/Crash.h"
#include "marl/os/HostOs.h"
#include "marl/os/Process.h"
#include "marl/util/Strings.h"
#include "marl/vesk/base/Log.h"

namespace marl {
namespace {

const char kAddr2LineOutput[] = "addr2linetmp.txt";
const char kCppFiltOutput[] = "cppfilttmp.txt";
const int kToolTimeoutMs = 20000;
const int kAddressDigits = static_cast<int>(sizeof(uintptr_t) * 2);

int RecordMainProgramBase(dl_phdr_info* info, size_t, void* data) {
  *static_cast<uintptr_t*>(data) = info->dlpi_addr;
  return 1;  // the main program comes first
}

// Where a position-independent executable was loaded (0 for a fixed one).
uintptr_t ExecutableLoadBase() {
  uintptr_t base = 0;
  dl_iterate_phdr(RecordMainProgramBase, &base);
  return base;
}

std::vector<std::string> ReadLines(const char* path) {
  std::vector<std::string> lines;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) lines.push_back(line);
  return lines;
}

// Runs a tool with its output in `scratch` and returns the output lines; false when
// the tool could not be run or failed.
bool RunTool(const std::vector<std::string>& args, const char* scratch, std::vector<std::string>* lines) {
  bool ran = RunToFile(args, scratch, kToolTimeoutMs) == 0;
  if (ran) *lines = ReadLines(scratch);
  unlink(scratch);
  return ran;
}

// Logs "  <location> - <function>" per address; false when a tool failed.
bool LogSymbolised(const std::vector<uintptr_t>& addresses) {
  uintptr_t base = ExecutableLoadBase();
  std::vector<std::string> args = {"addr2line", "-f", "-e", GetExeName()};
  // A return address may already belong to the next function after a call that does
  // not return; one byte back lies inside the call.
  for (uintptr_t address : addresses) args.push_back(FormatString("%08" PRIxPTR, address - base - 1));
  std::vector<std::string> output;
  if (!RunTool(args, kAddr2LineOutput, &output)) {
    VESK_LOG("Couldn't call addr2line\n");
    return false;
  }
  std::vector<std::string> names, locations;
  for (size_t i = 0; i + 1 < output.size(); i += 2) {
    names.push_back(output[i]);
    locations.push_back(output[i + 1]);
  }

  args = {"c++filt", "-n", "-s", "gnu-v3"};
  args.insert(args.end(), names.begin(), names.end());
  if (!RunTool(args, kCppFiltOutput, &output)) {
    VESK_LOG("Couldn't call c++filt\n");
    return false;
  }
  for (size_t i = 0; i < output.size() && i < locations.size(); ++i) {
    std::string name = output[i];
    if (!name.empty() && name[0] == '_') name.erase(0, 1);
    VESK_LOG("  %s - %s", locations[i].c_str(), name.c_str());
  }
  return true;
}

}  // namespace

// Kept out of line so that the walk always starts in this function's own frame.
__attribute__((noinline)) void PrintStackTrace() {
  VESK_LOG("Stacktracing\n");
  // backtrace() unwinds from the unwind tables and stops at the outermost frame
  // instead of following frame pointers it cannot trust.
  void* frames[kMaxStackAddresses];
  int count = backtrace(frames, kMaxStackAddresses);
  std::vector<uintptr_t> addresses;
  for (int i = 0; i < count && frames[i]; ++i) addresses.push_back(reinterpret_cast<uintptr_t>(frames[i]));

  if (!FLAGS_addr2line) {
    for (uintptr_t address : addresses) VESK_LOG("  %0*" PRIxPTR, kAddressDigits, address);
  } else if (!LogSymbolised(addresses)) {
    return;
  }
  VESK_LOG("\n");
}

}  // namespace marl
