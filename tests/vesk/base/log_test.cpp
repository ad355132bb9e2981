/*
 * Checks how log lines are formatted and where they go (standard error, a listener or a file), and
 * how fatal errors end the process. Settings have to be made before the first line, because
 * logging then counts as started for the whole process. Tests that log or fail therefore run in a
 * child, whose output and exit status the parent examines, while the pure formatting functions are
 * called directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "marl/vesk/base/Log.h"
#include "tests/support/ChildProcess.h"

using testsupport::RunInChild;

namespace {

// Listen gets nothing but the line, so it finds the test's vector through this pointer, which must
// be set before the first line is logged.
std::vector<std::string>* gHeard = nullptr;
void Listen(const std::string& line) { gHeard->push_back(line); }

std::string CustomFormatter(const char* file, int line, const std::string& message) {
  return vesk::Format("<%s|%d|%s>\n", file, line, message.c_str());
}

TEST(Log, DefaultFormatAndStartLineGoToStderr) {
  auto child = RunInChild([] {
    // The check below finds this line's number by subtracting 6 from its own, so lines added or
    // removed between the two break the test.
    VESK_LOG("hello %d", 42);
    vesk::Log("/a/b\\c/d.cpp", 7, "x");
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0);
  EXPECT_EQ(child.err.rfind("Program started at: ", 0), 0u) << child.err;
  EXPECT_NE(child.err.find("[log_test.cpp:" + std::to_string(__LINE__ - 6) + "] hello 42\n"), std::string::npos)
      << child.err;
  EXPECT_NE(child.err.find("[d.cpp:7] x\n"), std::string::npos) << child.err;
}

TEST(Log, ClosedStandardErrorReaderDoesNotEndTheProgram) {
  auto child = RunInChild([] {
    int fds[2];
    if (pipe(fds) != 0) _exit(2);
    close(fds[0]);  // the reader is gone before the first line
    dup2(fds[1], STDERR_FILENO);
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process.
    // Reaching the printf shows that the log survives it.
    for (int i = 0; i < 3; i++) VESK_LOG("line %d", i);
    printf("still running");
  });
  ASSERT_TRUE(child.exited) << "signal " << child.signal;
  EXPECT_EQ(child.exit_code, 0);
  EXPECT_EQ(child.out, "still running");
}

TEST(Log, PathReduction) {
  struct Case {
    const char* path;
    const char* shown;
  };
  // The last separator counts, whichever of the two kinds it is, and a path that ends in one
  // leaves an empty name.
  const Case cases[] = {
      {"a/b/c.cpp", "c.cpp"},        {"a\\b\\c.cpp", "c.cpp"}, {"a/b\\c/d.cpp", "d.cpp"},
      {"a\\b/c\\d.cpp", "d.cpp"},    {"plain.cpp", "plain.cpp"}, {"dir/", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(vesk::ReduceSourcePath(c.path), c.shown) << c.path;
}

TEST(Log, ListenerWithEchoOffSeesLinesButNotStartLine) {
  auto child = RunInChild([] {
    std::vector<std::string> heard;
    gHeard = &heard;
    vesk::SetLogListener(Listen, false);
    vesk::SetLogFormatter(CustomFormatter);
    vesk::Log("x/y.cpp", 3, std::string(5000, 'm'));
    vesk::Log("z.cpp", 4, "second");
    printf("%zu|%zu|%s", heard.size(), heard[0].size(), heard[1].c_str());
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.err, "");  // echo off: nothing at all on standard error
  // "<y.cpp|3|" + 5000 + ">\n" = 5011 characters.
  EXPECT_EQ(child.out, "2|5011|<z.cpp|4|second>\n");
}

TEST(Log, LongMessageIsLoggedWhole) {
  std::string message(5000, 'q');
  // A different ending makes a message that was cut short stand out.
  message += "end";
  EXPECT_EQ(vesk::Format("%s", message.c_str()), message);
  EXPECT_EQ(vesk::DefaultLogFormatter("f.cpp", 1, message), "[f.cpp:1] " + message + "\n");
}

TEST(Log, ChangingListenerAfterStartIsFatal) {
  auto child = RunInChild([] {
    // The first line starts the logging, and from then on the listener is fixed. Without a handler
    // the assertion's text goes to standard output.
    VESK_LOG("started");
    vesk::SetLogListener(Listen, false);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  EXPECT_NE(child.out.find("gLoggingStarted == false."), std::string::npos) << child.out;
}

TEST(Log, LogFileReceivesStartLineAndLines) {
  testsupport::TempDir dir;
  std::string path = dir.path() + "/log.txt";
  auto child = RunInChild([path] {
    // With false as the second argument the lines go to the file alone, so standard error stays
    // empty.
    vesk::SetLogFile(path, false);
    vesk::Log("f.cpp", 9, "into the file");
  });
  ASSERT_TRUE(child.exited);
  std::string contents = testsupport::ReadFile(path);
  EXPECT_EQ(contents.rfind("Program started at: ", 0), 0u);
  EXPECT_NE(contents.find("[f.cpp:9] into the file\n"), std::string::npos) << contents;
  EXPECT_EQ(child.err, "");
}

TEST(Log, UncreatableLogFileFailsFirstLine) {
  auto child = RunInChild([] {
    // The folder is missing, so the file can't be created. That ends the process even with the
    // echo on, instead of dropping the lines.
    vesk::SetLogFile("/nonexistent-dir/x/log.txt", true);
    vesk::Log("f.cpp", 1, "never");
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  EXPECT_NE(child.out.find("gLogFile != 0."), std::string::npos) << child.out;
}

TEST(FatalError, AssertionTextAndExitStatus) {
  // The VESK_ASSERT stands three lines below, and the message must name that line, so the distance
  // has to be kept.
  const int line = __LINE__ + 3;
  auto child = RunInChild([] {
    int x = 0;
    VESK_ASSERT(x > 0);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  // Unlike a log line, the assertion names the file by its full __FILE__.
  std::string expected = "Assertion failed on line #" + std::to_string(line) + " of file " + __FILE__ +
                         ":\n\nx > 0.\n";
  EXPECT_EQ(child.out, expected);
}

TEST(FatalError, HandlerIsCalledThenProcessExits) {
  auto child = RunInChild([] {
    // The handler returns normally and the process still exits with 255. The message goes to the
    // handler instead of standard output.
    vesk::SetFatalErrorHandler([](const std::string& message) { fprintf(stderr, "handled: %s", message.c_str()); });
    vesk::FatalErrorFormat("code %d", 17);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  EXPECT_EQ(child.err, "handled: code 17");
  EXPECT_EQ(child.out, "");
}

}  // namespace
