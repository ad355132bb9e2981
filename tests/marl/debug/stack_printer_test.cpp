/*
 * Checks that marl::StackString objects are listed in marl::DebugStack() while they live, and that
 * a failing check prints them. The crash tests pass a lambda to EndsInHostCheck together with the
 * expected condition text, then examine the log in child.err.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "marl/debug/Check.h"
#include "marl/debug/StackPrinter.h"
#include "tests/support/HostCheck.h"

using testsupport::EndsInHostCheck;

namespace {

TEST(StackPrinter, NotesNestLikeScopes) {
  EXPECT_TRUE(marl::DebugStack().empty());
  {
    marl::StackString outer("loading level 3");
    {
      marl::StackString inner("reading tiles");
      ASSERT_EQ(marl::DebugStack().size(), 2u);
      EXPECT_EQ(marl::DebugStack().back(), &inner);
    }
    ASSERT_EQ(marl::DebugStack().size(), 1u);
    EXPECT_EQ(marl::DebugStack().back(), &outer);
  }
  EXPECT_TRUE(marl::DebugStack().empty());
}

TEST(StackPrinter, CrashPrintsNotesMostRecentFirst) {
  testsupport::ChildResult child;
  EXPECT_TRUE(EndsInHostCheck(
      [] {
        marl::StackString outer("loading level 3");
        marl::StackString inner("reading tiles");
        MARL_CHECK(0);
      },
      "0", &child));
  const std::string& log = child.err;
  size_t first = log.find("] Stack entry:\n");
  size_t inner = log.find("]   reading tiles\n");
  // Both notes print the same header, so the second search starts one character past the first
  // match.
  size_t second = log.find("] Stack entry:\n", first + 1);
  size_t outer = log.find("]   loading level 3\n");
  size_t end = log.find("] End of stack\n");
  // Only end needs this test: npos is the largest size_t, so any other missing text breaks the
  // chain of strict comparisons below.
  ASSERT_NE(end, std::string::npos) << log;
  EXPECT_TRUE(first < inner && inner < second && second < outer && outer < end) << log;
}

TEST(StackPrinter, OutOfOrderDestructionFails) {
  testsupport::ChildResult child;
  EXPECT_TRUE(EndsInHostCheck(
      [] {
        auto outer = std::make_unique<marl::StackString>("outer note");
        marl::StackString inner("inner note");
        // The unique_ptr lets outer die while inner is still the last entry, which breaks the
        // last-in, first-out order that scopes normally guarantee.
        outer.reset();
      },
      "dbgstack.back() == this", &child));
  // The remaining note still prints; the half-destroyed one is not called.
  EXPECT_NE(child.err.find("]   inner note\n"), std::string::npos) << child.err;
  EXPECT_EQ(child.err.find("outer note"), std::string::npos) << child.err;
}

}  // namespace
