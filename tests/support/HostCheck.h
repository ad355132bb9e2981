// Expectations about code that ends the process through the host error path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/ChildProcess.h"

namespace testsupport {

// Runs `body` in a child process and succeeds when it ended with status 1 after
// logging "Error at <file>:<line> - <check>".
::testing::AssertionResult EndsInHostCheck(const std::function<void()>& body, const std::string& check);

// Same, returning the child's result for further checks.
::testing::AssertionResult EndsInHostCheck(const std::function<void()>& body, const std::string& check,
                                           ChildResult* child);

}  // namespace testsupport
