// Text placement, measuring and colour, and render layers in script units: run in the
// program and checked in screenshots.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::Pixel;
using testsupport::RunGame;
using testsupport::Screenshot;
using testsupport::WindowId;
using testsupport::XServer;

namespace {

// The bounding box of the pixels of one colour inside a region of the image.
struct Box {
  // Corners are inclusive. The start values are inside out, so the first pixel found sets both
  // corners: a match at 5,7 makes the box 5,7 to 5,7.
  int x1 = INT_MAX, y1 = INT_MAX, x2 = -1, y2 = -1;
  // x2 is still -1 only if nothing matched, since the regions searched start at 0 or above.
  bool Empty() const { return x2 < 0; }
};
// The region excludes x2 and y2, unlike the box returned: a search from 0 to 800 gives x2 = 799 at
// most. Only the exact colour counts, so pixels blended at the edges of glyphs are left out. The
// region must lie within the image.
Box FindColour(vesk::Image& image, unsigned colour, int x1, int y1, int x2, int y2) {
  Box box;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      if (Pixel(image, x, y) != colour) continue;
      box.x1 = std::min(box.x1, x), box.y1 = std::min(box.y1, y);
      box.x2 = std::max(box.x2, x), box.y2 = std::max(box.y2, y);
    }
  }
  return box;
}

// Reads "<label>\t<number>\t<number>" from the log.
bool LoggedPair(const std::string& log, const std::string& label, double* a, double* b) {
  // With the "] " in front and the tab behind, "wrapped" does not match the line of "unwrapped".
  size_t at = log.find("] " + label + "\t");
  if (at == std::string::npos) return false;
  // Skips the label and 3 more characters: the "] " before it and the tab after it.
  return sscanf(log.c_str() + at + label.size() + 3, "%lf\t%lf", a, b) == 2;
}

TEST(PebbleText, AnchoredColouredTextIsPlacedAndMeasuredInScriptUnits) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // The long text is hidden and only measured. `hud` is set back to "Score 12345" after the
  // shorter text, so the screenshot shows the text whose size was printed as "hud size".
  GameFolder game(R"(
    -- Core behaviour: centred at x = 10, the text may only be 20 pixels wide.
    local core = Text_Make("Score 12345") core:Move(10, 300)
    print("core size", core:GetSize())
    hud = Text_Make("Score 12345")
    hud:SetAnchor("topleft") hud:Move(10, 10) hud:SetColor(1, 0, 0)
    print("hud size", hud:GetSize())
    right = Text_Make("\1Cffffffff\1Right") right:SetAnchor("bottomright") right:Move(630, 470)
    right:SetColor(0, 0, 1)  -- markup inside the text still wins
    local long = Text_Make(string.rep("word ", 20)) long:Hide()
    long:SetWrapWidth(100) print("wrapped", long:GetSize())
    long:SetWrapWidth(0) print("unwrapped", long:GetSize())
    hud:SetText("Score 1") print("shorter", hud:GetSize())
    hud:SetText("Score 12345")
    print("errors", select(2, pcall(hud.SetAnchor, hud, "middle")), select(2, pcall(hud.SetWrapWidth, hud, -1)),
          select(2, pcall(hud.SetColor, hud, 1, 0)))
    local frames = 0
    function loop() frames = frames + 1 if frames == 5 then print("drawn") end
      if io.open("quit") or frames > 3000 then TriggerExit() end end)");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("drawn")) << run.Log();
  // The script prints the sizes while it loads and "drawn" in its fifth frame, so the log has them
  // all by now.
  std::string log = run.Log();
  double core_w = 0, core_h = 0, w = 0, h = 0, wrapped_w = 0, wrapped_h = 0, line_w = 0, line_h = 0;
  double short_w = 0, short_h = 0;
  ASSERT_TRUE(LoggedPair(log, "core size", &core_w, &core_h)) << log;
  ASSERT_TRUE(LoggedPair(log, "hud size", &w, &h)) << log;
  ASSERT_TRUE(LoggedPair(log, "wrapped", &wrapped_w, &wrapped_h)) << log;
  ASSERT_TRUE(LoggedPair(log, "unwrapped", &line_w, &line_h)) << log;
  ASSERT_TRUE(LoggedPair(log, "shorter", &short_w, &short_h)) << log;
  EXPECT_GT(core_h, 2 * h) << "the core text wraps near the edge; the anchored one keeps one line";
  EXPECT_LE(wrapped_w, 100);
  // Twenty words do not fit in 100 units and must stack up in several lines; with a width of 0 the
  // same text has to come out as one.
  EXPECT_GT(wrapped_h, 3 * line_h);
  EXPECT_GT(line_w, 300);
  EXPECT_DOUBLE_EQ(line_h, h) << "one line of the same font";
  EXPECT_LT(short_w, w) << "the size follows the text at once";
  EXPECT_NE(log.find("] errors\tText_Make:SetAnchor: bad argument #1 (unknown anchor 'middle')\t"
                     "Text_Make:SetWrapWidth: bad argument #1 (not a width '-1')\t"
                     "Text_Make:SetColor: expected 3 to 4 arguments, got 2\n"),
            std::string::npos)
      << log;

  // The program keeps drawing until the file "quit" is written below, so its window is still
  // there.
  auto shot = Screenshot(x, WindowId(x), game.path() + "/shot.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->GetWidth(), 640);
  // The red text starts at its anchor point and fits the measured size (a pixel of
  // slack for the glyphs' shadows).
  Box red = FindColour(*shot, 0xff0000u, 0, 0, 320, 240);
  // An empty box has x1 = INT_MAX and x2 = -1, which would meet some of the bounds below.
  ASSERT_FALSE(red.Empty());
  EXPECT_GE(red.x1, 10);
  EXPECT_GE(red.y1, 10);
  EXPECT_LE(red.x1, 20) << "a centred text would start left of its point";
  EXPECT_LE(red.x2, 10 + w + 1);
  EXPECT_LE(red.y2, 10 + h + 1);
  // White markup inside the blue text wins; it ends at the bottom-right anchor.
  Box white = FindColour(*shot, 0xffffffu, 320, 240, 640, 480);
  // The search covers the bottom-right quarter, which keeps the text at 10,300 out of it.
  ASSERT_FALSE(white.Empty());
  EXPECT_LE(white.x2, 630);
  EXPECT_LE(white.y2, 470);
  EXPECT_GE(white.x2, 620);
  // The text's own colour is blue, so a blue pixel here would mean that the markup did not take
  // over.
  EXPECT_TRUE(FindColour(*shot, 0x0000ffu, 320, 240, 640, 480).Empty());
  // Written before Finish(): the script ends when it finds this file, or else only after 3000
  // frames.
  game.Write("quit", "");
  EXPECT_EQ(run.Finish().exit_code, 0);
}

TEST(PebbleText, RenderLayerInScriptUnitsAtAnotherWindowSize) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // SetWindowSize makes the scale 800 / 640 = 600 / 480 = 1.25. Layer 3 is registered twice, first
  // in the core form and then in script units, and the second call must win.
  GameFolder game(R"(
    local function quad(x1, y1, x2, y2)
      gl.Begin("QUADS") gl.Vertex(x1, y1) gl.Vertex(x2, y1) gl.Vertex(x2, y2) gl.Vertex(x1, y2) gl.End()
    end
    pebble.RegisterRenderLayer(1)             -- script units
    pebble.RegisterRenderLayer(2, "window")   -- pixels, as the core form
    RegisterRenderLayer(3) pebble.RegisterRenderLayer(3, "script")  -- a core layer switched
    function render(n)
      gl.Disable("TEXTURE_2D")
      if n == 1 then gl.Color(0, 1, 0) quad(320, 240, 640, 480) end
      if n == 2 then gl.Color(0, 0, 1) quad(0, 0, 100, 100) end
      if n == 3 then gl.LoadIdentity() gl.Color(1, 0, 0) quad(600, 0, 640, 40) end
    end
    print("errors", select(2, pcall(pebble.RegisterRenderLayer, 4, "pixels")))
    pebble.SetWindowSize(800, 600)
    local frames = 0
    function loop() frames = frames + 1 if frames == 10 then print("drawn", pebble.GetWindowSize()) end
      if io.open("quit") or frames > 3000 then TriggerExit() end end)");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("drawn")) << run.Log();
  EXPECT_NE(run.Log().find("] drawn\t800\t600\n"), std::string::npos) << run.Log();
  EXPECT_NE(run.Log().find("] errors\tpebble.RegisterRenderLayer: bad argument #2 (unknown units 'pixels')\n"),
            std::string::npos)
      << run.Log();
  auto shot = Screenshot(x, WindowId(x), game.path() + "/shot.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->GetWidth(), 800);
  // Script (320, 240)-(640, 480) is the bottom-right quarter of the window.
  Box green = FindColour(*shot, 0x00ff00u, 0, 0, 800, 600);
  // 320 * 1.25 = 400 and 240 * 1.25 = 300. The far edges reach 800 and 600, so the last pixels are
  // 799 and 599.
  EXPECT_EQ(green.x1, 400);
  EXPECT_EQ(green.y1, 300);
  EXPECT_EQ(green.x2, 799);
  EXPECT_EQ(green.y2, 599);
  Box blue = FindColour(*shot, 0x0000ffu, 0, 0, 800, 600);
  // The quad reaches 100 without scaling; in script units its edge would lie at 125 and x2 would
  // be 124.
  EXPECT_EQ(blue.x2, 99) << "the window layer stays in pixels";
  EXPECT_EQ(blue.y2, 99);
  // A model-view reset keeps the script units: they sit on the projection.
  Box red = FindColour(*shot, 0xff0000u, 0, 0, 800, 600);
  // 600 * 1.25 = 750, and 40 * 1.25 = 50 makes row 49 the last. Had LoadIdentity() dropped the
  // scale, the quad would start at x = 600.
  EXPECT_EQ(red.x1, 750);
  EXPECT_EQ(red.y2, 49);
  game.Write("quit", "");
  EXPECT_EQ(run.Finish().exit_code, 0);
}

}  // namespace
