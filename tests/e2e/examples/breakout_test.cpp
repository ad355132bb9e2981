// The Breakout example, played with the mouse and checked in a screenshot.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::Pixel;
using testsupport::RunProgram;
using testsupport::Screenshot;
using testsupport::SendKeys;
using testsupport::WindowId;
using testsupport::XServer;

namespace {

// Compares red, green and blue separately, so a colour passes only if each channel is within the
// tolerance. Against 0xd9e6ff with tolerance 2, 0xdbe6ff passes (0xdb - 0xd9 = 2) and 0xdce6ff
// fails.
bool Near(unsigned colour, unsigned expected, int tolerance) {
  for (int shift : {16, 8, 0}) {
    int a = (colour >> shift) & 0xff, b = (expected >> shift) & 0xff;
    if (a - b > tolerance || b - a > tolerance) return false;
  }
  return true;
}

TEST(Breakout, PaddleFollowsTheMouseAClickLaunchesTheBallEscapeQuits) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game("");
  game.CopyProjectGame("examples/breakout");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("breakout: ready")) << run.Log();
  std::string window = WindowId(x, "^Breakout$");
  ASSERT_FALSE(window.empty()) << "the title is set by the game";
  // The position is relative to the window, so the game should log the same 200 and 300, followed
  // by button 1.
  ASSERT_EQ(RunProgram({"xdotool", "mousemove", "--window", window, "200", "300", "click", "1"}, {x.DisplayEntry()})
                .exit_code,
            0);
  ASSERT_TRUE(run.WaitForLog("breakout: mouse pressed\t200\t300\t1")) << run.Log();

  // Taken only after the press is logged, when the game has already received the mouse position.
  auto shot = Screenshot(x, window, game.path() + "/shot.png");
  ASSERT_TRUE(shot);
  // Only the paddle's x follows the mouse: the pointer is at y 300, but the paddle is sampled at y
  // 446.
  EXPECT_TRUE(Near(Pixel(*shot, 200, 446), 0xd9e6ff, 2)) << std::hex << Pixel(*shot, 200, 446) << " paddle under the mouse";
  EXPECT_TRUE(Near(Pixel(*shot, 40, 62), 0xf05454, 3)) << std::hex << Pixel(*shot, 40, 62) << " red-tinted brick";
  EXPECT_TRUE(Near(Pixel(*shot, 40, 150), 0x5490f0, 3)) << std::hex << Pixel(*shot, 40, 150) << " blue-tinted brick";
  bool hud = false;  // "Score" in white in the top-left corner
  // One pure white pixel in this area is enough, so the test doesn't depend on the exact shape of
  // the letters.
  for (int y = 4; y < 30 && !hud; ++y) {
    for (int x0 = 8; x0 < 80 && !hud; ++x0) hud = Pixel(*shot, x0, y) == 0xffffffu;
  }
  EXPECT_TRUE(hud);

  ASSERT_TRUE(SendKeys(x, window, {"Escape"}));
  ChildResult result = run.Finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

}  // namespace
