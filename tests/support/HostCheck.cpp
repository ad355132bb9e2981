/*
 * Confirms that code stops at one particular host check. The body runs in a child through
 * RunInChild, then the exit status and the logged line are compared, and a mismatch carries the
 * child's stderr into the failure message.
 */
#include "tests/support/HostCheck.h"

namespace testsupport {

::testing::AssertionResult EndsInHostCheck(const std::function<void()>& body, const std::string& check) {
  ChildResult child;
  return EndsInHostCheck(body, check, &child);
}

::testing::AssertionResult EndsInHostCheck(const std::function<void()>& body, const std::string& check,
                                           ChildResult* child) {
  *child = RunInChild(body, 20000);
  // A body that returns ends with 0 and a crash ends by signal, so neither passes for a failed
  // check.
  if (!child->exited || child->exit_code != 1) {
    return ::testing::AssertionFailure()
           << "expected exit status 1, got exited=" << child->exited << " code=" << child->exit_code
           << " signal=" << child->signal << "\nstderr:\n"
           << child->err;
  }
  // The separator and the newline pin both ends of the text: "rid < 4" does not match a line
  // ending in " - rid < 40".
  const std::string expected = " - " + check + "\n";
  size_t at = child->err.find("Error at ");
  if (at == std::string::npos || child->err.find(expected, at) == std::string::npos) {
    return ::testing::AssertionFailure() << "no failed check \"" << check << "\" in:\n" << child->err;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
