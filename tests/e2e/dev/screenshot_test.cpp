// F10 saves the window as a PNG in the game folder; F11 shows the overlay (in every
// mode, without --dev).
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/stream/InputStream.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::Pixel;
using testsupport::SendKeys;
using testsupport::WindowId;
using testsupport::XServer;

namespace {

// The file named in the log line "screenshot saved as <name>", or "".
std::string SavedName(const std::string& log) {
  const std::string kSaved = "screenshot saved as ";
  // The log keeps growing, so the search runs from the end to get the newest screenshot.
  size_t at = log.rfind(kSaved);
  if (at == std::string::npos) return "";
  at += kSaved.size();
  // With "screenshot saved as a.png\n" at the start of the log, the name begins at 20 and the
  // newline is at 25, giving the 5 characters "a.png". If there is no newline yet, the count is
  // huge and substr stops at the end of the log.
  return log.substr(at, log.find('\n', at) - at);
}

TEST(Screenshot, F10SavesTheWindowAndF11AddsTheOverlay) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // The backdrop fills the window with pure blue, so a pixel of another colour must come from
  // something drawn over it. The frame limit ends the game even if the test stops before writing
  // "quit".
  GameFolder game(R"(
    backdrop = pebble.Rect() backdrop:Move(0, 0, 640, 480) backdrop:SetColor(0, 0, 1)
    local frames = 0
    function loop() frames = frames + 1 if frames == 3 then print("ready") end
      if io.open("quit") or frames > 5000 then TriggerExit() end end)");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready")) << run.Log();
  std::string window = WindowId(x);

  ASSERT_TRUE(SendKeys(x, window, {"F10"}));
  ASSERT_TRUE(run.WaitForLog("screenshot saved as ")) << run.Log();
  std::string plain = SavedName(run.Log());
  EXPECT_EQ(plain.rfind("screenshot-", 0), 0u) << plain;
  std::unique_ptr<vesk::Image> shot(vesk::Image::Load(vesk::InputStream(game.path() + "/" + plain)));
  ASSERT_TRUE(shot) << plain;
  ASSERT_EQ(shot->GetWidth(), 640);
  ASSERT_EQ(shot->GetHeight(), 480);
  // These two points are read again after F11. Both must be blue now for the later difference to
  // be the overlay's doing.
  EXPECT_EQ(Pixel(*shot, 20, 60), 0x0000ffu);
  EXPECT_EQ(Pixel(*shot, 620, 460), 0x0000ffu);

  ASSERT_TRUE(SendKeys(x, window, {"F11", "F10"}));
  std::string with_overlay;
  // The first screenshot's line is still in the log, so the loop waits for a different name, for
  // about ten seconds at most.
  for (int i = 0; i < 100 && (with_overlay.empty() || with_overlay == plain); ++i, usleep(100 * 1000)) {
    with_overlay = SavedName(run.Log());
  }
  ASSERT_NE(with_overlay, plain) << run.Log();
  std::unique_ptr<vesk::Image> overlaid(vesk::Image::Load(vesk::InputStream(game.path() + "/" + with_overlay)));
  ASSERT_TRUE(overlaid);
  EXPECT_NE(Pixel(*overlaid, 20, 60), 0x0000ffu) << "the overlay's graph covers the corner";
  EXPECT_EQ(Pixel(*overlaid, 620, 460), 0x0000ffu) << "and nothing else";

  game.Write("quit", "");
  EXPECT_EQ(run.Finish().exit_code, 0);
}

}  // namespace
