/*
 * Exercises the check macros from both sides: passing checks run in the test itself, failing ones
 * in a child process through EndsInHostCheck, whose standard error is then searched for the logged
 * location, condition and message.
 */
#include "marl/debug/Check.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/HostCheck.h"

using testsupport::EndsInHostCheck;

namespace {

TEST(Check, PassingChecksDoNothing) {
  // The conditions change the counter, so a macro that evaluated its condition twice, or not at
  // all, would show up here.
  int evaluated = 0;
  MARL_CHECK(++evaluated == 1);
  MARL_CHECK_MSG(++evaluated == 2, "unused");
  EXPECT_EQ(evaluated, 2);
}

// kCheckLine takes this function's line as __LINE__ - 1, so the two lines must stay next to each
// other.
void FailUnlessTwo(int x) { MARL_CHECK(x == 2); }
const int kCheckLine = __LINE__ - 1;

TEST(Check, FailureLogsLocationAndCondition) {
  testsupport::ChildResult child;
  EXPECT_TRUE(EndsInHostCheck([] { FailUnlessTwo(1); }, "x == 2", &child));
  const int line = kCheckLine;
  const std::string expected =
      "Error at " + std::string(__FILE__) + ":" + std::to_string(line) + " - x == 2\n";
  EXPECT_NE(child.err.find("[check_test.cpp:" + std::to_string(line) + "] " + expected), std::string::npos)
      << child.err;
}

// The build maps the project's folder away, so that logs do not carry the build
// machine's folders.
TEST(Check, FailureNamesTheFileRelativeToTheProject) {
  testsupport::ChildResult child;
  EXPECT_TRUE(EndsInHostCheck([] { FailUnlessTwo(1); }, "x == 2", &child));
  EXPECT_NE(
      child.err.find("] Error at tests/marl/debug/check_test.cpp:" + std::to_string(kCheckLine) + " - "),
      std::string::npos)
      << child.err;
}

TEST(Check, SecondMessageFollows) {
  testsupport::ChildResult child;
  EXPECT_TRUE(EndsInHostCheck([] { MARL_CHECK_MSG(0, std::string("main.lua:3: attempt to call nil")); }, "0",
                              &child));
  // The search for the message starts at the failed condition, so a message logged before it would
  // not count.
  size_t error = child.err.find(" - 0\n");
  ASSERT_NE(error, std::string::npos);
  EXPECT_NE(child.err.find("] main.lua:3: attempt to call nil\n", error), std::string::npos) << child.err;

  // The %s must come out unchanged: the message is text, not a format.
  EXPECT_TRUE(EndsInHostCheck([] { MARL_CHECK_MSG(false, "plain %s text"); }, "false", &child));
  EXPECT_NE(child.err.find("] plain %s text\n"), std::string::npos) << child.err;
}

}  // namespace
