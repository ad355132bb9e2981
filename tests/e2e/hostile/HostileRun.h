// Shared checks of the hostile-script tests: how a run of the program ended.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameHarness.h"

namespace hostile {

// The bound on one run of the program: generous for the sanitizer build, and short
// enough that a hang fails the test rather than the whole suite.
constexpr int kRunBoundMs = 60000;

using testsupport::HasCrashDump;
using testsupport::InOrder;

// The run ended through the host error path: status 1, an "Error at" line, a dump,
// then `expected` in order.
::testing::AssertionResult EndedInHostError(const testsupport::ChildResult& run,
                                            const testsupport::GameFolder& game,
                                            const std::vector<std::string>& expected);

// The run ended normally: status 0 after "exiting", within the bound.
::testing::AssertionResult EndedCleanly(const testsupport::ChildResult& run);

}  // namespace hostile
