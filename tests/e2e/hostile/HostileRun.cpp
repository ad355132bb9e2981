/*
 * Judges how a finished run of the program ended and turns the first unmet expectation into a
 * gtest failure that carries the actual ending and the whole standard error. One check wants a
 * reported error with status 1 and a crash dump, the other a normal end with status 0.
 */
#include "tests/e2e/hostile/HostileRun.h"

namespace hostile {

namespace {

::testing::AssertionResult Describe(const testsupport::ChildResult& run, const std::string& problem) {
  // A timeout is tested first, so a run that took too long is reported as such, whatever status or
  // signal it ended with.
  std::string how = run.timed_out ? "timed out"
                    : run.exited  ? "exited with " + std::to_string(run.exit_code)
                                  : "killed by signal " + std::to_string(run.signal);
  return ::testing::AssertionFailure() << problem << " (the program " << how << ")\n" << run.err;
}

}  // namespace

::testing::AssertionResult EndedInHostError(const testsupport::ChildResult& run,
                                            const testsupport::GameFolder& game,
                                            const std::vector<std::string>& expected) {
  if (!run.exited || run.exit_code != 1) return Describe(run, "expected status 1 from the crash handler");
  if (run.err.find("Error at ") == std::string::npos) return Describe(run, "no \"Error at\" line");
  if (!HasCrashDump(game.path())) return Describe(run, "no crash dump");
  if (!InOrder(run.err, expected)) return Describe(run, "the log lacks the expected lines");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EndedCleanly(const testsupport::ChildResult& run) {
  if (!run.exited || run.exit_code != 0) return Describe(run, "expected a clean end");
  // Status 0 alone is not enough: the log must also show that shutdown got as far as its "exiting"
  // line.
  if (run.err.find("] exiting\n") == std::string::npos) return Describe(run, "no \"exiting\" line");
  return ::testing::AssertionSuccess();
}

}  // namespace hostile
