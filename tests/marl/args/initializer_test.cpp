/*
 * Registers three initializers at namespace scope and checks the order in which RunInitializers
 * calls them around flag parsing, along with the executable name and the settings file. Successful
 * runs happen in a child process, so the flags and settings path they change do not reach other
 * tests; the child reports a mismatch through its exit code.
 */
#include "marl/args/Initializer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "marl/args/Flags.h"
#include "marl/debug/Crash.h"
#include "marl/os/HostOs.h"
#include "tests/support/HostCheck.h"

namespace {

// A static inside the function is built on first use, so the list exists whenever an initializer
// runs.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void Early(int* argc, char***) { Calls().push_back("early argc=" + std::to_string(*argc)); }
void LateFirst(int* argc, char***) {
  Calls().push_back("late1 argc=" + std::to_string(*argc) +
                    " addr2line=" + std::to_string(marl::FLAGS_addr2line));
}
void LateSecond(int*, char***) {
  Calls().push_back("late2 exe=" + std::to_string(!marl::GetExeName().empty()));
}

// At -200 the function runs before parsing and sees argc 2; at 7 the others run after it and see
// argc 0 with addr2line set. Equal priorities keep their order of construction.
const marl::Initializer early(Early, -200);
const marl::Initializer late_first(LateFirst, 7);
const marl::Initializer late_second(LateSecond, 7);

TEST(RunInitializers, PriorityOrderExeNameAndFlags) {
  auto child = testsupport::RunInChild([] {
    marl::SetSettingsFile("");
    std::string prog = "prog", flag = "--addr2line";
    char* argv_storage[] = {prog.data(), flag.data(), nullptr};
    char** argv = argv_storage;
    int argc = 2;
    marl::RunInitializers(&argc, &argv);
    const std::vector<std::string> expected = {"early argc=2", "late1 argc=0 addr2line=1", "late2 exe=1"};
    // Codes 3, 4 and 5 tell which comparison failed.
    if (Calls() != expected) _exit(3);
    if (argc != 0) _exit(4);
    char target[4096] = {};
    // readlink adds no terminator, so one byte of the zeroed buffer is held back.
    if (readlink("/proc/self/exe", target, sizeof(target) - 1) <= 0 || marl::GetExeName() != target) _exit(5);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(RunInitializers, SettingsFileIsRead) {
  testsupport::TempDir dir;
  std::string settings = dir.Write("marl/settings", "addr2line\nnoreport\n");
  auto child = testsupport::RunInChild([settings] {
    marl::SetSettingsFile(settings);
    std::string prog = "prog";
    char* argv_storage[] = {prog.data(), nullptr};
    char** argv = argv_storage;
    int argc = 1;
    marl::RunInitializers(&argc, &argv);
    if (!marl::FLAGS_addr2line || marl::FLAGS_report) _exit(3);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(RunInitializers, NeedsAProgramName) {
  EXPECT_TRUE(testsupport::EndsInHostCheck(
      [] {
        char* argv_storage[] = {nullptr};
        char** argv = argv_storage;
        int argc = 0;
        marl::RunInitializers(&argc, &argv);
      },
      "*argc >= 1"));
}

}  // namespace
