// The program ended from outside: a stop signal (a desktop logging out, Ctrl-C), a
// second one while the game is stuck, and a display that goes away under it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/GameHarness.h"

namespace {

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::HasCrashDump;
using testsupport::InOrder;
using testsupport::XServer;

// Prints "ready" once it draws; F-keys are not needed: signals drive it. With `stuck`,
// the frame after "ready" spins for 60 s.
std::string Game(bool stuck) {
  return std::string(
             "frames = 0\nfunction loop()\n  frames = frames + 1\n  if frames == 5 then print('ready') "
             "end\n") +
         (stuck ? "  if frames == 6 then local t = os.clock() while os.clock() - t < 60 do end end\n" : "") +
         "end\n";
}

TEST(HostSignals, AStopSignalEndsTheProgramInOrderAndASecondOneAtOnce) {
  struct Case {
    const char* name;
    bool stuck;
    int signal_number;
    int signals_sent;
  };
  const Case cases[] = {
      {"SIGTERM", false, SIGTERM, 1},
      {"SIGINT", false, SIGINT, 1},
      {"second SIGTERM while stuck", true, SIGTERM, 2},
  };
  for (const Case& c : cases) {
    XServer x;
    ASSERT_TRUE(x.IsRunning());
    GameFolder game(Game(c.stuck));
    GameProcess run(game, {x.DisplayEntry()});
    ASSERT_TRUE(run.WaitForLog("ready")) << c.name << run.Log();
    if (c.stuck) usleep(300 * 1000);  // into the spin
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < c.signals_sent; ++i) {
      run.Terminate(c.signal_number);
      usleep(200 * 1000);
    }
    ChildResult result = run.Finish(10000);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(result.timed_out) << c.name << result.err;
    if (c.signals_sent == 1) {
      EXPECT_TRUE(result.exited) << c.name;
      EXPECT_EQ(result.exit_code, 0) << c.name << result.err;
      EXPECT_TRUE(InOrder(result.err, {"ready", "lua closed", "exiting"})) << c.name << result.err;
    } else {
      EXPECT_EQ(result.signal, c.signal_number) << c.name << result.err;
      // Far sooner than the spin or the stuck-script guard would end it.
      EXPECT_LT(took, std::chrono::seconds(5)) << c.name;
    }
    EXPECT_FALSE(HasCrashDump(game.path())) << c.name;
  }
}

TEST(HostSignals, ALostDisplayEndsTheProgramWithAMessage) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(Game(false));
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready")) << run.Log();
  x.Stop();
  ChildResult result = run.Finish(10000);
  ASSERT_FALSE(result.timed_out) << "the program hung after losing its display\n" << result.err;
  EXPECT_TRUE(result.exited) << result.err;
  EXPECT_NE(result.exit_code, 0);
  EXPECT_NE(result.err.find("Lost the connection to the display"), std::string::npos) << result.err;
}

}  // namespace
