// The program on an X server of its own, driven by real key presses (xdotool) and
// checked in screenshots of its window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "marl/vesk/graphics/Image.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Screenshot.h"

using testsupport::ChildResult;
using testsupport::FindGameWindow;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::PixelRgb;
using testsupport::RunProgram;
using testsupport::Screenshot;
using testsupport::XServer;

namespace {

// Focuses the window and waits for that to take effect before typing, since xdotool's key command
// without a window argument types into whatever has the focus. The names in keys are X keysyms
// such as Left or Return, not the names the scripts use. The result is true only when xdotool
// exits with status 0.
bool SendKeys(const XServer& x, const std::string& window, const std::vector<std::string>& keys) {
  std::vector<std::string> argv = {"xdotool", "windowfocus", "--sync", window, "key", "--delay", "120"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  return RunProgram(argv, {x.DisplayEntry()}, "", 10000).exit_code == 0;
}

TEST(HostInteractive, KeysQueriedByName) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // The script marks a label in seen the first time its key is reported, so a key held over
  // several frames logs one line. It stops once the five labels are seen or after 1500 frames. The
  // second way out also calls TriggerExit, so a clean exit alone does not prove that the keys
  // arrived.
  GameFolder game(R"(
    local wanted = { a = "a", arrow_left = "arrow_left", enter = "enter", space = " ", digit = "7" }
    local seen, frames = {}, 0
    function loop(dt)
      frames = frames + 1
      if frames == 5 then print("ready") end
      for label, name in pairs(wanted) do
        if not seen[label] and WasKeyPressed_Frame(name) then seen[label] = true print("pressed " .. label) end
      end
      if IsKeyDownFrame("Enter") then print("upper-case Enter names key 69, never pressed") end
      local all = true
      for label in pairs(wanted) do all = all and seen[label] end
      if all or frames > 1500 then TriggerExit() end
    end)");
  GameProcess run(game, {x.DisplayEntry()});
  // The line comes from the fifth frame, so loop is already polling the keys when the first one is
  // sent. A key pressed earlier could be missed, as the script asks about presses frame by frame.
  ASSERT_TRUE(run.WaitForLog("ready")) << run.Log();
  std::string window = FindGameWindow(x);
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(SendKeys(x, window, {"a", "Left", "Return", "space", "7"}));
  ChildResult result = run.Finish(20000);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // These are the script's labels, not its key names: the space key is queried as " " but logged
  // as "pressed space".
  for (const char* label : {"a", "arrow_left", "enter", "space", "digit"}) {
    EXPECT_NE(result.err.find(std::string("pressed ") + label), std::string::npos) << label << "\n" << result.err;
  }
  EXPECT_EQ(result.err.find("upper-case Enter"), std::string::npos) << result.err;
}

TEST(HostInteractive, F12ReloadsScriptsKeepsCachesDropsLayers) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // The script counts its own loads through loads.txt, because no Lua variable is expected to
  // survive the reload. Each load appends one "x" and takes the file's length as its number: "x"
  // gives 1, and "xx" after F12 gives 2. The image is deleted and layer 7 registered in load 1
  // alone, so whatever load 2 still has of them was kept by the host.
  GameFolder game(R"(
    local log = io.open("loads.txt", "a") log:write("x") log:close()
    local file = io.open("loads.txt") local loads = #file:read("*a") file:close()
    print("load " .. loads)
    sprite = Sprite_Make("hero")  -- the file is gone after the first load: served from the cache
    sprite:Move(0, 0, 64, 64)
    if loads == 1 then
      os.remove("data/hero.png")
      RegisterRenderLayer(7)
      leftover = "from the first load"
    end
    local rendered = false
    function render(n)
      if not rendered then print("render layer " .. n .. " in load " .. loads) rendered = true end
    end
    local frames = 0
    function loop(dt)
      frames = frames + 1
      if loads == 1 and frames == 5 then print("ready for F12") end
      if loads >= 2 and frames == 10 then print("globals kept: " .. tostring(leftover)) TriggerExit() end
      if frames > 1500 then TriggerExit() end
    end)");
  game.CopyDemoAsset("data/hero.png");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready for F12")) << run.Log();
  // F12 goes out only after frame 5 of the first load, which leaves that load time to draw layer 7
  // before the scripts are run again.
  ASSERT_TRUE(SendKeys(x, FindGameWindow(x), {"F12"}));
  ChildResult result = run.Finish(20000);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Needed beside the status check: if F12 did nothing, the first load would still end through
  // TriggerExit after 1500 frames.
  EXPECT_NE(result.err.find("load 2"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("render layer 7 in load 1"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("render layer 7 in load 2"), std::string::npos) << "the old layer must be gone";
  EXPECT_NE(result.err.find("globals kept: nil"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("lua closing"), std::string::npos);
}

TEST(HostInteractive, ScreenshotShowsSpritesTextFaderAndLayers) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // hero.png faces right: its beak (orange-red) is near the right edge, its tail side
  // on the left is the body colour.
  GameFolder game(R"(
    local bg = Sprite_Make("background") bg:Move(0, 0, 640, 480) bg:SetLayer(-1)
    local normal = Sprite_Make("hero") normal:Move(0, 0, 320, 320)
    local mirrored = Sprite_Make("hero") mirrored:Move(640, 0, 320, 320)
    local under = Sprite_Make("pebble") under:Move(0, 320, 320, 480) under:SetLayer(3)
    local over = Sprite_Make("hero") over:Move(0, 320, 320, 480) over:SetLayer(2)
    over:SetLayer(4)  -- re-layered above the pebble
    local text = Text_Make("\1S4\1MMMM") text:Move(480, 400)
    local fader = Fader_Make() fader:SetLayer(10)
    local frames, phase = 0, 1
    function loop(dt)
      frames = frames + 1
      if phase == 1 and frames == 5 then print("scene ready") end
      local go = io.open("fade")
      if phase == 1 and go then go:close() fader:SetOpacity(0.5) phase = 2 frames = 0 end
      if phase == 2 and frames == 5 then print("faded") end
      if io.open("quit") or frames > 3000 then TriggerExit() end
    end)");
  // The assets must be in place before the process starts, since the script makes its sprites
  // while it loads.
  for (const char* asset : {"data/background.png", "data/hero.png", "data/pebble.png"}) game.CopyDemoAsset(asset);
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("scene ready")) << run.Log();
  std::string window = FindGameWindow(x);
  auto shot = Screenshot(x, window, game.path() + "/shot1.png");
  ASSERT_TRUE(shot) << "no screenshot";
  ASSERT_EQ(shot->GetWidth(), 640);
  ASSERT_EQ(shot->GetHeight(), 480);

  // The hero is 64 x 64 drawn at 320 x 320: image pixel (58, 24) (the beak) lands at
  // about (290, 120); mirrored it lands at (640 - 290, 120).
  unsigned beak = PixelRgb(*shot, 292, 122);
  // With a width of 640, the mirror image of column x is column 639 - x. Column 292 therefore
  // pairs with 347, which is 640 - 293.
  unsigned mirrored_beak = PixelRgb(*shot, 640 - 293, 122);
  EXPECT_EQ(beak, mirrored_beak) << std::hex << beak << " " << mirrored_beak;
  // The equality above would also hold if both points showed the same wrong colour, so the beak's
  // own colour is checked too.
  EXPECT_EQ(beak, 0xd05010u) << std::hex << beak;
  // Left-right mirror everywhere, pixel for pixel (nearest magnification, 5x scale).
  int mismatches = 0;
  // At 5x scale an image pixel covers a 5 x 5 block. Starting at 2 and stepping by 5 samples the
  // centre of each block, away from its edges: 2, 7, up to 317, which makes 64 x 64 samples. The
  // inner x hides the XServer within the loop.
  for (int y = 2; y < 318; y += 5) {
    for (int x = 2; x < 318; x += 5) mismatches += PixelRgb(*shot, x, y) != PixelRgb(*shot, 639 - x, y);
  }
  EXPECT_LE(mismatches, 2) << "the mirrored sprite must be the exact mirror image";
  // Layer order: the hero re-layered to 4 covers the pebble at 3.
  EXPECT_EQ(PixelRgb(*shot, 140, 400), 0xe0a020u) << std::hex << PixelRgb(*shot, 140, 400);

  // The text is centred on (480, 400): its white glyph pixels balance around that point.
  long sum_x = 0, sum_y = 0, count = 0;
  // The box reaches about 150 pixels to either side of x = 480 and 70 above and below y = 400, so
  // it does not pull the average to one side. It starts at 330 to stay clear of the sprites, which
  // end at x = 320.
  for (int y = 330; y < 470; ++y) {
    for (int x = 330; x < 630; ++x) {
      if (PixelRgb(*shot, x, y) == 0xffffffu) sum_x += x, sum_y += y, ++count;
    }
  }
  // This has to stop the test rather than just record a failure, because count is the divisor in
  // the next two checks.
  ASSERT_GT(count, 100);
  EXPECT_NEAR(static_cast<double>(sum_x) / count, 480.0, 6.0);
  EXPECT_NEAR(static_cast<double>(sum_y) / count, 400.0, 12.0);

  unsigned before = PixelRgb(*shot, 140, 400);
  // The script looks for this file on every frame of phase 1. It logs "faded" five frames after
  // setting the opacity, so the second screenshot is not taken from the frame in which the fader
  // changed.
  game.Write("fade", "");
  ASSERT_TRUE(run.WaitForLog("faded")) << run.Log();
  auto faded = Screenshot(x, window, game.path() + "/shot2.png");
  ASSERT_TRUE(faded);
  unsigned after = PixelRgb(*faded, 140, 400);
  // Compares red, green and blue separately. The pixel was expected to be 0xe0a020 before the
  // fade, so 224, 160 and 32 should become about 112, 80 and 16.
  for (int shift : {16, 8, 0}) {
    int was = (before >> shift) & 0xff, now = (after >> shift) & 0xff;
    EXPECT_NEAR(now, was / 2, 2) << "half-opaque black halves every channel";
  }
  game.Write("quit", "");
  ChildResult result = run.Finish(20000);
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

}  // namespace
