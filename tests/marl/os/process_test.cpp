/*
 * Starts real programs through SpawnProcess and RunToFile and checks what they received, printed
 * or returned. For SpawnProcess, a recorder is written to a temporary folder, which goes first in
 * a child's PATH, and the parent reads back the recorded arguments. RunToFile is called directly
 * in the test process, since its failures come back as a result.
 */
#include "marl/os/Process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HostCheck.h"
#include "tests/support/Recorder.h"

using testsupport::ReadFile;
using testsupport::RunInChild;
using testsupport::TempDir;
using testsupport::WaitForRecording;
using testsupport::WriteRecorder;

namespace {

// Puts dir in front, so a program there wins over one of the same name elsewhere. An unset PATH is
// taken as empty, since getenv then gives null. The new value is built as a string of its own
// before setenv replaces the old one.
void PrependPath(const std::string& dir) {
  const char* old = getenv("PATH");
  setenv("PATH", (dir + ":" + (old ? old : "")).c_str(), 1);
}

TEST(SpawnProcess, PassesEachParameterWhole) {
  TempDir dir;
  WriteRecorder(dir.path(), "recorder");
  auto child = RunInChild([&dir] {
    PrependPath(dir.path());
    // A space, an empty string, a quote, $HOME and * would each be changed or lost if a shell or a
    // joined command line came between.
    marl::SpawnProcess("recorder", {"a", "b c", "", "it's $HOME; *"});
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
  EXPECT_NE(child.err.find("] recorder\n"), std::string::npos) << child.err;
  std::vector<std::string> args;
  // The recorder may still be running when the child has exited, so its recording is awaited for
  // up to 10 seconds.
  ASSERT_TRUE(WaitForRecording(dir.path(), "recorder", 10000, &args));
  EXPECT_EQ(args, (std::vector<std::string>{"a", "b c", "", "it's $HOME; *"}));
}

TEST(SpawnProcess, DoubleQuoteFailsBeforeAnythingStarts) {
  TempDir dir;
  WriteRecorder(dir.path(), "recorder");
  EXPECT_TRUE(testsupport::EndsInHostCheck(
      [&dir] {
        PrependPath(dir.path());
        // The bad parameter comes second, so a check made only on the first would miss it.
        marl::SpawnProcess("recorder", {"fine", "say \"hi\""});
      },
      "count(params[i].begin(), params[i].end(), '\"') == 0"));
  std::vector<std::string> args;
  // Nothing should arrive, so this wait runs its full length and is kept short.
  EXPECT_FALSE(WaitForRecording(dir.path(), "recorder", 300, &args));
}

TEST(SpawnProcess, MissingProgramFailsTheCheck) {
  EXPECT_TRUE(testsupport::EndsInHostCheck(
      [] {
        setenv("PATH", "/nonexistent", 1);
        marl::SpawnProcess("no-such-program-here", {"x"});
      },
      "posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0"));
}

TEST(RunToFile, CapturesOutputAndStatus) {
  TempDir dir;
  std::string out = dir.path() + "/out.txt";
  // "$PATH" must come out as typed, as no shell expands it. A program's own exit status is passed
  // on (1 from false), while -1 means it could not be started or the output file could not be
  // opened.
  EXPECT_EQ(marl::RunToFile({"echo", "hello", "$PATH"}, out, 10000), 0);
  EXPECT_EQ(ReadFile(out), "hello $PATH\n");
  EXPECT_EQ(marl::RunToFile({"false"}, out, 10000), 1);
  EXPECT_EQ(marl::RunToFile({"no-such-program-here"}, out, 10000), -1);
  EXPECT_EQ(marl::RunToFile({"echo"}, dir.path() + "/missing/out.txt", 10000), -1);
}

TEST(RunToFile, BoundedWait) {
  TempDir dir;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(marl::RunToFile({"sleep", "10"}, dir.path() + "/out.txt", 200), -1);
  // The bound lies between the 200 ms limit and the 10 seconds of sleep, so a slow machine passes
  // but waiting for sleep to finish does not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
