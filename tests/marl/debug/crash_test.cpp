/*
 * Crashes child processes on purpose and checks what they leave behind: the exit status, the log
 * on standard error, the dump file and the arguments given to the reporter. Each test makes a
 * CrashEnv in the parent, and the child calls Enter before it fails, so that the environment, log
 * listener and flags are in place. The folder belongs to the parent's object, which lets the
 * parent look through it once the child is gone. The reporter is a recorder script found through
 * PATH, so its arguments are read back with Reported.
 */
#include "marl/debug/Crash.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "marl/args/Initializer.h"
#include "marl/debug/Check.h"
#include "marl/debug/LogHistory.h"
#include "marl/debug/StackPrinter.h"
#include "marl/vesk/base/Log.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Recorder.h"

using testsupport::ChildResult;
using testsupport::RunInChild;
using testsupport::TempDir;

namespace {

// The number is that of the line right after this one, so nothing may come between them. The
// function there is kept out of line so that it has a stack frame of its own, which the addr2line
// test looks for by name and line.
const int kFailLine = __LINE__ + 1;
__attribute__((noinline)) void FailCheckForTest() { MARL_CHECK(1 + 1 == 3); }

// In milliseconds; the longest wait for the reporter's recording in tests that expect one.
const int kWait = 10000;

// A working folder with tmp/ (the dumps' TMPDIR) and bin/ (holding the fake
// reporter), entered by the crashing child.
class CrashEnv {
 public:
  // All of this happens in the parent before a child starts. The recorder carries the reporter's
  // real program name, so the crash handler's search through PATH finds it.
  CrashEnv() {
    mkdir(tmp().c_str(), 0700);
    mkdir(bin().c_str(), 0700);
    testsupport::WriteRecorder(bin(), marl::kReporterProgram);
  }
  std::string tmp() const { return dir_.path() + "/tmp"; }
  std::string bin() const { return dir_.path() + "/bin"; }
  const std::string& path() const { return dir_.path(); }

  // In the child: working folder, TMPDIR, PATH, the host listener, then start-up with
  // `flags` unless `run_initializers` is false.
  void Enter(const std::string& path_variable, const std::vector<std::string>& flags,
             bool run_initializers = true) const {
    // The status differs from the 1 that a handled crash ends with, so a failed set-up cannot pass
    // for the expected result.
    if (chdir(path().c_str()) != 0) _exit(120);
    setenv("TMPDIR", tmp().c_str(), 1);
    setenv("PATH", path_variable.c_str(), 1);
    vesk::SetLogListener(marl::HostLogListener, false);
    if (!run_initializers) return;
    marl::SetSettingsFile("");
    std::vector<std::string> args = {"crash_test"};
    args.insert(args.end(), flags.begin(), flags.end());
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // must outlive the call. As for main, a null pointer closes the list and is not counted: with
    // --noreport, argc is 2 and argv has three entries.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    char** argv_pointer = argv.data();
    marl::RunInitializers(&argc, &argv_pointer);
  }

  // bin() comes first, so the recorder wins over an installed program of the same name.
  std::string WithSystemPath() const { return bin() + ":" + getenv("PATH"); }

  std::vector<std::string> Dumps() const {
    std::vector<std::string> dumps;
    if (DIR* d = opendir(tmp().c_str())) {
      while (dirent* entry = readdir(d)) {
        // Dumps are recognised by the start of their file name; the "." and ".." entries drop out
        // the same way.
        if (std::string(entry->d_name).rfind("qwr", 0) == 0) dumps.push_back(tmp() + "/" + entry->d_name);
      }
      closedir(d);
    }
    return dumps;
  }

  // Returns false when nothing was recorded in time. Tests that expect no report pass a short
  // timeout, since they have to sit through all of it.
  bool Reported(std::vector<std::string>* args, int timeout_ms = kWait) const {
    return testsupport::WaitForRecording(bin(), marl::kReporterProgram, timeout_ms, args);
  }

 private:
  TempDir dir_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size comparison comes first because the subtraction is unsigned and would wrap around for
  // a text shorter than its ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Log lines "[file:line]   <address in 16 hex digits>".
size_t CountAddressLines(const std::string& log) {
  size_t count = 0;
  for (const std::string& line : NonEmptyLines(log)) {
    size_t at = line.find("]   ");
    // The marker is 4 characters long, so the address starts at at + 4 and must end the line
    // exactly 16 later. A line that goes on with a function name is therefore not counted.
    if (at == std::string::npos || line.size() != at + 4 + 16) continue;
    if (line.find_first_not_of("0123456789abcdef", at + 4) == std::string::npos) ++count;
  }
  return count;
}

// The "Error at" line, without its newline.
std::string ErrorLine(const std::string& log) {
  size_t at = log.find("Error at ");
  // If the line has no newline, the length comes out huge and substr stops at the end of the log.
  return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

// The child runs the same executable as the test, so the size read here is the one the crash
// handler should report. A failed stat gives "?", which no size can equal.
std::string ExeSize() {
  struct stat st;
  return stat("/proc/self/exe", &st) == 0 ? std::to_string(st.st_size) : "?";
}

void ExpectStatusOne(const ChildResult& child) {
  EXPECT_TRUE(child.exited) << "signal " << child.signal << "\n" << child.err;
  EXPECT_EQ(child.exit_code, 1) << child.err;
}

TEST(Crash, FailedCheckTracesDumpsAndReports) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    env.Enter(env.WithSystemPath(), {});
    // Five more entries than the history holds, so the oldest must fall out. Every even entry ends
    // in two newlines, which the dump must bring down to one.
    for (int i = 0; i < 10005; ++i) VESK_LOG(i % 2 ? "entry %d" : "entry %d\n\n", i);
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  const std::string& log = child.err;
  EXPECT_TRUE(Contains(
      log, "Error at " + std::string(__FILE__) + ":" + std::to_string(kFailLine) + " - 1 + 1 == 3\n"))
      << log;
  EXPECT_TRUE(Contains(log, "End of stack\n")) << log;
  EXPECT_TRUE(Contains(log, "] Stacktracing\n")) << log;
  size_t addresses = CountAddressLines(log);
  EXPECT_GE(addresses, 3u) << log;
  EXPECT_LE(addresses, 20u) << log;
  // The trace ends with an empty message.
  size_t traced = log.find("] Stacktracing\n");
  // The search starts at the trace's heading, and the count between the two marks must equal the
  // count for the whole log: no address may appear outside the trace.
  size_t closing = log.find("] \n\n", traced);
  ASSERT_NE(closing, std::string::npos) << log;
  EXPECT_EQ(CountAddressLines(log.substr(traced, closing - traced)), addresses) << log;

  std::vector<std::string> args;
  ASSERT_TRUE(env.Reported(&args)) << log;
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[0], "pebbleford");
  EXPECT_EQ(args[1].rfind(env.tmp() + "/qwr", 0), 0u) << args[1];
  EXPECT_EQ(args[2], "pebbleford-1.0");
  // File and line are those of the check that failed, not of the code that handles the crash.
  EXPECT_EQ(args[3], __FILE__);
  EXPECT_EQ(args[4], std::to_string(kFailLine));
  EXPECT_EQ(args[5], ExeSize());
  EXPECT_TRUE(Contains(log, "Wrote debug dump to " + args[1] + "\n")) << log;

  // The dump holds the 10000 lines logged before it was written, one newline each.
  std::string dump = testsupport::ReadFile(args[1]);
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 10000);
  EXPECT_FALSE(Contains(dump, "\n\n"));
  EXPECT_EQ(dump.back(), '\n');
  std::vector<std::string> logged = NonEmptyLines(log);
  size_t wrote = 0;
  while (wrote < logged.size() && !Contains(logged[wrote], "Wrote debug dump to")) ++wrote;
  ASSERT_GE(wrote, 10000u);
  std::vector<std::string> expected(logged.begin() + static_cast<long>(wrote - 10000),
                                    logged.begin() + static_cast<long>(wrote));
  EXPECT_EQ(NonEmptyLines(dump), expected);
  // The trace takes up far fewer than 10000 lines, so the oldest line kept is still one of the
  // numbered entries.
  EXPECT_TRUE(Contains(expected.front(), "] entry ")) << expected.front();
  unlink(args[1].c_str());
}

TEST(Crash, NoReportWritesNothingAndStartsNothing) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    env.Enter(env.WithSystemPath(), {"--noreport"});
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  EXPECT_TRUE(Contains(child.err, "End of stack\n")) << child.err;
  // The log would name the reporter's command if it were started, so this catches an attempt even
  // when nothing gets recorded.
  EXPECT_FALSE(Contains(child.err, "reporter-release")) << child.err;
  EXPECT_TRUE(env.Dumps().empty());
  std::vector<std::string> args;
  EXPECT_FALSE(env.Reported(&args, 300));
}

TEST(Crash, BeforeStartUpBothFlagsAreOff) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    // Without the initializers the flags keep the values they have before start-up. The checks
    // below expect a plain trace, with no dump and no reporter.
    env.Enter(env.WithSystemPath(), {}, false);
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  EXPECT_TRUE(Contains(child.err, "] Stacktracing\n")) << child.err;
  EXPECT_FALSE(Contains(child.err, "Couldn't call")) << child.err;
  EXPECT_TRUE(env.Dumps().empty());
  std::vector<std::string> args;
  EXPECT_FALSE(env.Reported(&args, 300));
}

TEST(Crash, Addr2LineNamesFunctions) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    env.Enter(env.WithSystemPath(), {"--addr2line", "--noreport"});
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  const std::string& log = child.err;
  EXPECT_TRUE(Contains(log, "] Stacktracing\n")) << log;
  EXPECT_FALSE(Contains(log, "Couldn't call")) << log;
  // Names take the place of the addresses, so not one bare address line may be left.
  EXPECT_EQ(CountAddressLines(log), 0u) << log;
  EXPECT_TRUE(Contains(log, " - marl::HandleCrash(char const*, int)\n")) << log;
  EXPECT_TRUE(Contains(log, "]   " + std::string(__FILE__) + ":" + std::to_string(kFailLine) +
                                " - (anonymous namespace)::FailCheckForTest()\n"))
      << log;
  // access fails when the file is missing, so these two check that no intermediate files stay
  // behind in the working folder.
  EXPECT_NE(access((env.path() + "/addr2linetmp.txt").c_str(), F_OK), 0);
  EXPECT_NE(access((env.path() + "/cppfilttmp.txt").c_str(), F_OK), 0);
}

TEST(Crash, MissingAddr2LineStillReports) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    // PATH holds only bin/, so addr2line cannot be found but the reporter still can.
    env.Enter(env.bin(), {"--addr2line"});
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  EXPECT_TRUE(Contains(child.err, "] Couldn't call addr2line\n\n")) << child.err;
  std::vector<std::string> args;
  ASSERT_TRUE(env.Reported(&args)) << child.err;
  EXPECT_EQ(args.size(), 6u);
  for (const std::string& dump : env.Dumps()) unlink(dump.c_str());
}

TEST(Crash, SegmentationFaultSkipsTheTrace) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    env.Enter(env.WithSystemPath(), {});
    // A page without any access rights makes the write below fault for certain, and volatile keeps
    // the compiler from dropping that write.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) _exit(121);
    *static_cast<volatile int*>(page) = 1;
  });
  ExpectStatusOne(child);
  std::string error = ErrorLine(child.err);
  // The file relative to the project, as the build names every source file.
  EXPECT_EQ(error.rfind("Error at marl/debug/Crash.cpp:", 0), 0u) << child.err;
  // The failing check sits in the crash code itself and has the condition 0, so the report names
  // that file and not the place of the bad write.
  EXPECT_TRUE(EndsWith(error, " - 0")) << child.err;
  EXPECT_TRUE(Contains(child.err, "End of stack\n")) << child.err;
  EXPECT_FALSE(Contains(child.err, "Stacktracing")) << child.err;
  std::vector<std::string> args;
  ASSERT_TRUE(env.Reported(&args)) << child.err;
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[3], "marl/debug/Crash.cpp");
  unlink(args[1].c_str());
}

TEST(Crash, MissingReporterEndsAbruptlyAndKeepsTheDump) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    // The dump is written before the reporter is started, so a reporter that cannot be found still
    // leaves one dump.
    env.Enter("/nonexistent", {});
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  EXPECT_TRUE(Contains(child.err, "] reporter-release\n")) << child.err;
  EXPECT_TRUE(Contains(child.err, " - posix_spawnp(")) << child.err;
  EXPECT_TRUE(Contains(child.err, "] Error in crash handling somewhere, terminating extremely abruptly\n"))
      << child.err;
  EXPECT_EQ(env.Dumps().size(), 1u);
}

TEST(Crash, UnwritableDumpSkipsTheReporter) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    env.Enter(env.WithSystemPath(), {});
    // Changed only after Enter, so start-up is normal and the reporter is still on PATH. If it
    // does not run, that is because the dump failed.
    setenv("TMPDIR", "/nonexistent/tmp", 1);
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  EXPECT_TRUE(Contains(child.err, "] Failed to write file, aborting with a vengeance\n")) << child.err;
  std::vector<std::string> args;
  EXPECT_FALSE(env.Reported(&args, 300));
}

// Print fails a check of its own, which makes a second failure while the first is being handled.
class FailingNote : public marl::StackPrinter {
 public:
  void Print() override { MARL_CHECK(printing_fails == false); }
  bool printing_fails = true;
};

TEST(Crash, SecondFailureEndsAtOnce) {
  CrashEnv env;
  ChildResult child = RunInChild([&env] {
    env.Enter(env.WithSystemPath(), {});
    // Nothing here calls Print: the note only has to be alive when the check fails, and the crash
    // handler then prints it.
    FailingNote note;
    FailCheckForTest();
  });
  ExpectStatusOne(child);
  const std::string& log = child.err;
  EXPECT_TRUE(Contains(log, " - printing_fails == false\n")) << log;
  EXPECT_TRUE(Contains(log, "] Error in crash handling somewhere, terminating extremely abruptly\n")) << log;
  // The second failure cuts the stack output short, and since the dump comes later, none is
  // written.
  EXPECT_FALSE(Contains(log, "End of stack")) << log;
  EXPECT_TRUE(env.Dumps().empty());
}

}  // namespace
