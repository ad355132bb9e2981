// The program draws a frame only when its picture changed; these runs change one thing
// at a time in a game left idle in between, and check in screenshots that the window
// shows the new picture (never a stale one): drawables moved, re-coloured, hidden,
// shown, re-texted and removed, the window unmapped and mapped again, a render layer
// registered and a script variable its render function reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::Pixel;
using testsupport::RunProgram;
using testsupport::Screenshot;
using testsupport::WindowId;
using testsupport::XServer;

namespace {

// Applies the steps up to the number in the file "step", each once, printing "applied N".
constexpr const char* kGame = R"(
  local rect = pebble.Rect() rect:Move(100, 100, 200, 200) rect:SetColor(1, 0, 0)
  local text = Text_Make("") text:Move(100, 380)
  local layer_x = 20
  function render(layer) gl.Color(0, 0, 1) gl.Rect(layer_x, 20, layer_x + 40, 60) end
  local steps = {
    function() rect:Move(300, 100, 400, 200) end,
    function() rect:SetColor(0, 1, 0) end,
    function() rect:Hide() end,
    function() rect:Show() end,
    function() text:SetText("\1S6\1M") end,
    function() rect = nil collectgarbage("collect") collectgarbage("collect") end,
    function() end,  -- the test unmaps and maps the window
    function() RegisterRenderLayer(5) end,
    function() layer_x = 500 end,
  }
  local applied, frames = 0, 0
  function loop(dt)
    frames = frames + 1
    local file = io.open("step")
    local wanted = file and tonumber(file:read("*a")) or 0
    if file then file:close() end
    while applied < wanted do
      applied = applied + 1
      steps[applied]()
      print("applied " .. applied)
    end
    if frames == 5 then print("ready") end
    if io.open("quit") or frames > 20000 then TriggerExit() end
  end
)";

bool Near(unsigned got, unsigned want) {
  for (int shift : {16, 8, 0}) {
    int a = static_cast<int>((got >> shift) & 0xff), b = static_cast<int>((want >> shift) & 0xff);
    if (a - b > 8 || b - a > 8) return false;
  }
  return true;
}

// The number of pixels brighter than dark grey in the inclusive rectangle.
int LitPixels(const vesk::Image& image, int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) lit += (Pixel(image, x, y) & 0xc0c0c0) != 0;
  }
  return lit;
}

struct Step {
  const char* what;
  // What the screenshot must show once the step is applied.
  std::function<bool(const vesk::Image&)> shows;
};

}  // namespace

TEST(IdleRedraw, EveryChangeToAnIdleGameReachesTheScreen) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(kGame);
  GameProcess run(game, {x.DisplayEntry()}, {"--vsync=false"});
  ASSERT_TRUE(run.WaitForLog("ready")) << run.Log();
  std::string window = WindowId(x);
  ASSERT_FALSE(window.empty());
  auto blank = [](const vesk::Image& shot, int x1, int y1) {
    return LitPixels(shot, x1, y1, x1 + 20, y1 + 20) == 0;
  };
  const Step steps[] = {
      {"move",
       [&](const vesk::Image& s) { return Near(Pixel(s, 350, 150), 0xff0000) && blank(s, 140, 140); }},
      {"colour", [](const vesk::Image& s) { return Near(Pixel(s, 350, 150), 0x00ff00); }},
      {"hide", [&](const vesk::Image& s) { return blank(s, 340, 140); }},
      {"show", [](const vesk::Image& s) { return Near(Pixel(s, 350, 150), 0x00ff00); }},
      {"text", [](const vesk::Image& s) { return LitPixels(s, 60, 340, 140, 420) > 50; }},
      {"remove",
       [&](const vesk::Image& s) { return blank(s, 340, 140) && LitPixels(s, 60, 340, 140, 420) > 50; }},
      {"unmap and map", [](const vesk::Image& s) { return LitPixels(s, 60, 340, 140, 420) > 50; }},
      {"render layer", [](const vesk::Image& s) { return Near(Pixel(s, 40, 40), 0x0000ff); }},
      {"variable of a render layer",
       [&](const vesk::Image& s) { return Near(Pixel(s, 520, 40), 0x0000ff) && blank(s, 30, 30); }},
  };
  int number = 0;
  for (const Step& step : steps) {
    ++number;
    game.Write("step", std::to_string(number));
    ASSERT_TRUE(run.WaitForLog("applied " + std::to_string(number))) << step.what << "\n" << run.Log();
    if (std::string(step.what) == "unmap and map") {
      auto remap = RunProgram({"xdotool", "windowunmap", "--sync", window, "windowmap", "--sync", window},
                              {x.DisplayEntry()}, "", 10000);
      ASSERT_EQ(remap.exit_code, 0) << remap.err;
    }
    // The change reaches the screen within a few frames; bounded.
    bool shown = false;
    for (int attempt = 0; attempt < 25 && !shown; ++attempt) {
      std::unique_ptr<vesk::Image> shot = Screenshot(x, window, game.path() + "/shot.png");
      shown = shot && step.shows(*shot);
      if (!shown) usleep(200 * 1000);
    }
    EXPECT_TRUE(shown) << "the screen does not show the " << step.what;
  }
  game.Write("quit", "");
  auto result = run.Finish(20000);
  EXPECT_EQ(result.exit_code, 0) << result.err;
}
