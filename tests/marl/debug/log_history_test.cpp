/*
 * Logs more lines than the history keeps, in a child process whose standard error is captured,
 * then checks the kept lines inside the child and the echoed ones in the parent.
 */
#include <gtest/gtest.h>

#include <string>

#include "marl/debug/LogHistory.h"
#include "marl/vesk/base/Log.h"
#include "tests/support/ChildProcess.h"

namespace {

TEST(LogHistory, KeepsTheLastTenThousandLinesAndEchoesToStderr) {
  auto child = testsupport::RunInChild([] {
    vesk::SetLogListener(marl::HostLogListener, false);
    for (int i = 0; i < 10003; ++i) VESK_LOG("line %d", i);
    const auto& history = marl::LogHistory();
    // Each check has its own exit status, which tells the parent which one failed.
    if (history.size() != marl::kLogHistoryLines) _exit(3);
    if (history.front().find("] line 3\n") == std::string::npos) _exit(4);
    if (history.back().find("] line 10002\n") == std::string::npos) _exit(5);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err.substr(0, 2000);
  // Every line reaches standard error once, and nothing else does (echo is off).
  EXPECT_EQ(child.err.rfind("[log_history_test.cpp:", 0), 0u);
  EXPECT_NE(child.err.find("] line 0\n"), std::string::npos);
  EXPECT_NE(child.err.find("] line 10002\n"), std::string::npos);
  EXPECT_EQ(std::count(child.err.begin(), child.err.end(), '\n'), 10003);
}

}  // namespace
