// The program is built hardened: a position-independent executable with its
// relocations made read-only at start-up, and in release builds stack canaries and the
// checked variants of the buffer functions.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"

namespace {

std::string ReadElf(const std::vector<std::string>& options) {
  std::vector<std::string> argv = {"readelf", "-W"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(std::string(PROJECT_BINARY_DIR) + "/pebbleford");
  testsupport::ChildResult result = testsupport::RunProgram(argv, {}, "", 20000);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  return result.out;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Hardening, ProgramIsPositionIndependentWithFullRelro) {
  std::string headers = ReadElf({"--file-header", "--program-headers", "--dynamic"});
  EXPECT_TRUE(Contains(headers, "DYN (Position-Independent Executable file)")) << headers;
  EXPECT_TRUE(Contains(headers, "GNU_RELRO")) << headers;
  EXPECT_TRUE(Contains(headers, "BIND_NOW")) << headers;
}

#if defined(NDEBUG) && !defined(MARL_SANITIZED)
TEST(Hardening, ReleaseBuildUsesStackCanariesAndCheckedBufferFunctions) {
  std::string symbols = ReadElf({"--dyn-syms"});
  EXPECT_TRUE(Contains(symbols, "__stack_chk_fail")) << "no stack protector";
  EXPECT_TRUE(Contains(symbols, "__snprintf_chk") || Contains(symbols, "__vsnprintf_chk") ||
              Contains(symbols, "__memcpy_chk"))
      << "no checked buffer functions: _FORTIFY_SOURCE is off";
}
#endif

}  // namespace
