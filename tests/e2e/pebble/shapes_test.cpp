// The shapes of the pebble table and the sprite methods, run in the program on an X
// server of its own and checked in screenshots, pixel by pixel where the picture shows
// the behaviour: edges, colours, blends.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::WindowId;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::Pixel;
using testsupport::RunProgram;
using testsupport::Screenshot;
using testsupport::XServer;

namespace {

// Test images, made with ImageMagick: "quad" is 2 x 2, red, green / blue, yellow (no
// white, which the games' loader makes transparent); "bar" is one colour, 0x0080ff.
bool MakeImages(const GameFolder& game) {
  // The empty file is there for its folder: convert writes into data/ but does not create it.
  game.Write("data/.keep", "");
  // "lime" is full green, 0x00ff00, where "green" in ImageMagick is the darker 0x008000. Points
  // are x,y, so "point 1,0" is the right pixel of the top row. PNG32: forces RGBA output; without
  // it ImageMagick may pick a smaller format, such as a palette, for so few colours.
  const std::vector<std::vector<std::string>> commands = {
      {"convert", "-size", "2x2", "xc:red", "-fill", "lime", "-draw", "point 1,0", "-fill", "blue", "-draw",
       "point 0,1", "-fill", "yellow", "-draw", "point 1,1", "PNG32:" + game.path() + "/data/quad.png"},
      {"convert", "-size", "2x2", "xc:rgb(0,128,255)", "PNG32:" + game.path() + "/data/bar.png"},
  };
  // Stops at the first command that fails, so a host without ImageMagick ends the test at
  // ASSERT_TRUE(MakeImages(game)) and not later with wrong pixels.
  for (const auto& argv : commands) {
    if (RunProgram(argv, {}, "", 20000).exit_code != 0) return false;
  }
  return true;
}

// One pixel to check, in pixels of the screenshot from its top-left corner, not in script units:
// at a window of 1024 x 768 the script point 100,100 is listed as 160,160.
struct Expected {
  // Names the spot in the failure message; the comparison does not use it.
  const char* what;
  int x, y;
  // 0xRRGGBB, the layout that ExpectPixels takes apart and expects of Pixel() too.
  uint32_t rgb;
  int tolerance;  // per channel
};

// Uses EXPECT and not ASSERT, so one run reports each pixel and channel that is off, which helps
// to tell a shifted shape from a wrong colour.
void ExpectPixels(const vesk::Image& shot, const std::vector<Expected>& pixels) {
  for (const Expected& e : pixels) {
    uint32_t got = Pixel(shot, e.x, e.y);
    // Compares red, green and blue one by one, since on the packed number a single step in red
    // would count as 65536. For 0x80bf80 the shift by 8 gives 0xbf = 191, and a tolerance of 2
    // accepts 189 to 193.
    for (int shift : {16, 8, 0}) {
      int want = static_cast<int>((e.rgb >> shift) & 0xff), have = static_cast<int>((got >> shift) & 0xff);
      // std::hex stays set on the stream, so e.rgb is printed in hex as well; the coordinates come
      // before it and stay decimal.
      EXPECT_NEAR(have, want, e.tolerance)
          << e.what << " at " << e.x << "," << e.y << ": got " << std::hex << got << ", wanted " << e.rgb;
    }
  }
}

// Runs the scene script until it prints "ready" and takes a screenshot of its window,
// first made 1024 x 768 at the screen's corner when `is_resized` (there is no window
// manager on the server to do it), then ends the program.
std::unique_ptr<vesk::Image> ShootScene(const XServer& x, const GameFolder& game, bool is_resized,
                                        std::string* log) {
  GameProcess run(game, {x.DisplayEntry()}, {"--vsync=false"});
  // Stays null if a step below fails; the tests assert on it and print the log.
  std::unique_ptr<vesk::Image> shot;
  // Doubles as the flag for success: it stays empty without a "ready" or a window and is cleared
  // if the resize fails, and the resize and the screenshot ask for it first.
  std::string window;
  if (run.WaitForLog("ready")) window = WindowId(x);
  if (!window.empty() && is_resized) {
    ChildResult resize = RunProgram(
        {"xdotool", "windowmove", "--sync", window, "0", "0", "windowsize", "--sync", window, "1024", "768"},
        {x.DisplayEntry()}, "", 10000);
    // The exit code tells of xdotool's request only. The script prints "resized" ten frames after
    // it sees a width of 1024, so the screenshot shows a picture drawn at the new size.
    if (resize.exit_code != 0 || !run.WaitForLog("resized")) window.clear();
  }
  if (!window.empty()) shot = Screenshot(x, window, game.path() + "/shot.png");
  // The scene loop looks for this file in each frame and then calls TriggerExit(). It is written
  // after a failed step too, so the program still ends by itself and its log can be collected; the
  // loop's limit of 3000 frames is the fallback.
  game.Write("quit", "");
  ChildResult result = run.Finish(20000);
  *log = result.err;
  // EXPECT, because gtest's fatal ASSERT macros contain a plain return and compile only in
  // functions that return void.
  EXPECT_EQ(result.exit_code, 0) << result.err;
  return shot;
}

// Reports "ready" once the picture has settled, and "resized" once it has at a window
// 1024 pixels wide; runs until told to quit.
constexpr const char* kSceneLoop = R"(
    local frames, resized_at = 0, nil
    function loop(dt)
      frames = frames + 1
      if frames == 10 then print("ready") end
      if not resized_at and pebble.GetWindowSize() == 1024 then resized_at = frames end
      if resized_at and frames == resized_at + 10 then print("resized") end
      if io.open("quit") or frames > 3000 then TriggerExit() end
    end)";

// Window and script space are both 640 x 480 here, so script coordinates are pixels. Corners are
// inclusive: the rectangle from 20 to 119 is 100 pixels wide, red at x = 119 and black at 120.
TEST(PebbleShapes, ShapesAndSpriteMethodsDrawInTheirColoursAndPlaces) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // Colour parts are clamped to 0..1, with NaN taken as 0: (2, -1, 0/0) becomes plain red. That
  // rectangle also gets its corners in reverse order, 59,109 before 20,90, and must still be
  // drawn. The hidden rectangle covers the window in the default white, so a failing Hide() would
  // show at 600,400, which has to stay black.
  GameFolder game(std::string(R"(
    local filled = pebble.Rect() filled:Move(20, 20, 119, 79) filled:SetColor(1, 0, 0)
    local clamped = pebble.Rect() clamped:Move(59, 109, 20, 90) clamped:SetColor(2, -1, 0/0)
    local outline = pebble.Rect() outline:Move(140, 20, 239, 79) outline:SetColor(0, 1, 0)
    outline:SetFilled(false) outline:SetLineWidth(4)
    local line = pebble.Line() line:Move(20, 140, 300, 140) line:SetColor(0, 0, 1) line:SetLineWidth(6)
    local disc = pebble.Disc() disc:Move(400, 100, 50) disc:SetColor(1, 0, 1)
    local ring = pebble.Disc() ring:Move(540, 100, 50) ring:SetColor(0, 1, 1)
    ring:SetFilled(false) ring:SetLineWidth(10)
    local hidden = pebble.Rect() hidden:Move(0, 0, 639, 479) hidden:Hide()

    local plain = Sprite_Make("quad") plain:Move(20, 260, 99, 339)
    local white = pebble.Rect() white:Move(120, 260, 199, 339) white:SetLayer(1)
    local tinted = Sprite_Make("quad") tinted:Move(120, 260, 199, 339) tinted:SetLayer(2)
    tinted:SetColor(1, 0.5, 1, 0.5)
    local turned = Sprite_Make("quad") turned:Move(220, 260, 299, 339) turned:SetRotation(math.pi / 2)
    local swapped = Sprite_Make("quad") swapped:Move(320, 260, 399, 339) swapped:SetImage("bar")
    print("refused", select(2, pcall(swapped.SetImage, swapped, "missing")))
    local smooth = Sprite_Make("quad") smooth:Move(420, 260, 499, 339) smooth:SetSmooth(true)
    -- In the order made: a shape over a queued sprite, a sprite over a shape.
    local cover = pebble.Rect() cover:Move(380, 320, 399, 339)
    local over = Sprite_Make("bar") over:Move(390, 90, 409, 109)
    )") + kSceneLoop);
  ASSERT_TRUE(MakeImages(game));
  std::string log;
  std::unique_ptr<vesk::Image> shot = ShootScene(x, game, false, &log);
  ASSERT_TRUE(shot) << log;
  // The table below holds absolute positions, which mean nothing at another size, so a wrong size
  // ends the test here.
  ASSERT_EQ(shot->GetWidth(), 640);
  ASSERT_EQ(shot->GetHeight(), 480);
  // The script catches the refusal with pcall and prints its message, so the scene goes on. The
  // sprite must keep "bar", the image set before, which the table checks at 360,300.
  EXPECT_NE(log.find("] refused\tSprite_Make:SetImage: bad argument #1 (cannot load data/missing.png for the "
                     "name 'missing')\n"),
            std::string::npos)
      << log;
  // An outline of width 4 lies inside its rectangle (x = 140 to 143), and the ring's band of 10
  // inside its radius (x = 490 to 500). In the smooth sprite, pixel 459 has its centre 39.5 pixels
  // into 80, so the right column weighs 39.5 / 40 - 0.5 = 0.4875. Green comes from that column
  // alone: 0.4875 * 255 = 124 = 0x7c, while red comes to about 0x80 and blue to 0x40.
  ExpectPixels(*shot, {
                          {"filled rectangle, first corner", 20, 20, 0xff0000, 0},
                          {"filled rectangle, last corner", 119, 79, 0xff0000, 0},
                          {"beside the rectangle", 120, 50, 0x000000, 0},
                          {"clamped colour", 40, 100, 0xff0000, 0},
                          {"outline, left band", 143, 50, 0x00ff00, 0},
                          {"outline, inside the left band", 144, 50, 0x000000, 0},
                          {"outline, top band", 190, 23, 0x00ff00, 0},
                          {"outline, hole", 190, 50, 0x000000, 0},
                          {"outline, bottom-right corner", 239, 79, 0x00ff00, 0},
                          {"line, middle", 160, 140, 0x0000ff, 0},
                          {"line, 2 pixels off its middle", 160, 142, 0x0000ff, 0},
                          {"line, 5 pixels off its middle", 160, 145, 0x000000, 0},
                          {"line, first end's cap", 18, 140, 0x0000ff, 0},
                          {"line, last end's cap", 302, 140, 0x0000ff, 0},
                          {"beyond the line's end", 306, 140, 0x000000, 0},
                          {"disc, inside the left edge", 351, 100, 0xff00ff, 0},
                          {"disc, outside the left edge", 348, 100, 0x000000, 0},
                          {"sprite drawn over the disc", 400, 100, 0x0080ff, 0},
                          {"ring, middle", 540, 100, 0x000000, 0},
                          {"ring, band", 495, 100, 0x00ffff, 0},
                          {"ring, inside the band", 502, 100, 0x000000, 0},
                          {"ring, outside the band", 488, 100, 0x000000, 0},
                          {"plain sprite, red quarter up to its edge", 59, 299, 0xff0000, 0},
                          {"plain sprite, green quarter from its edge", 60, 299, 0x00ff00, 0},
                          {"plain sprite, blue", 40, 320, 0x0000ff, 0},
                          {"plain sprite, yellow", 80, 320, 0xffff00, 0},
                          // Half-opaque, green halved: red over white, green and blue.
                          {"tinted sprite, red", 140, 280, 0xff8080, 2},
                          {"tinted sprite, green", 180, 280, 0x80bf80, 2},
                          {"tinted sprite, blue", 140, 320, 0x8080ff, 2},
                          // A quarter turn clockwise: the left column comes to the top.
                          {"turned sprite, top-left is blue", 240, 280, 0x0000ff, 0},
                          {"turned sprite, top-right is red", 280, 280, 0xff0000, 0},
                          {"turned sprite, bottom-right is green", 280, 320, 0x00ff00, 0},
                          {"turned sprite, bottom-left is yellow", 240, 320, 0xffff00, 0},
                          {"sprite with another image, kept after a refusal", 360, 300, 0x0080ff, 0},
                          {"rectangle made after that sprite", 390, 330, 0xffffff, 0},
                          // Linear: the middle blends the four texels, about evenly.
                          {"smooth sprite, middle", 459, 299, 0x807c40, 4},
                          {"smooth sprite, near a texel centre", 440, 280, 0xff0000, 24},
                          // Its edge blends with its edge texels only, not a border.
                          {"smooth sprite, left edge", 420, 280, 0xff0000, 8},
                          {"smooth sprite, bottom edge", 440, 339, 0x0000ff, 8},
                          {"nothing under the hidden rectangle", 600, 400, 0x000000, 0},
                      });
}

// In a window of 1024 x 768 the script space is scaled by 1.6.
TEST(PebbleShapes, ShapesAndSpritesScaleWithTheWindow) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // Positions are in script units and stay as they are when the window grows: 1024 / 640 and 768 /
  // 480 both give 1.6, so the shapes keep their proportions.
  GameFolder game(std::string(R"(
    local rect = pebble.Rect() rect:Move(100, 100, 199, 149) rect:SetColor(1, 0, 0)
    local disc = pebble.Disc() disc:Move(400, 300, 50) disc:SetColor(0, 1, 0)
    local line = pebble.Line() line:Move(100, 300, 300, 300) line:SetColor(0, 0, 1) line:SetLineWidth(5)
    local turned = Sprite_Make("quad") turned:Move(500, 100, 579, 179) turned:SetRotation(-math.pi / 2)
    )") + kSceneLoop);
  ASSERT_TRUE(MakeImages(game));
  std::string log;
  // The program starts at its own size and is resized while it runs, so the scene has to follow a
  // change of size, not just a large window at start-up.
  std::unique_ptr<vesk::Image> shot = ShootScene(x, game, true, &log);
  ASSERT_TRUE(shot) << log;
  ASSERT_EQ(shot->GetWidth(), 1024);
  ASSERT_EQ(shot->GetHeight(), 768);
  // The rectangle's far corner is scaled as a point: 199 * 1.6 = 318.4, so pixel 318 is the last
  // red one and 319 is black, where an edge at 200 would reach 320. The line's width scales too, 5
  // * 1.6 = 8, so it spans y = 476.5 to 484.5: 477 is blue, 486 black. The anticlockwise turn
  // brings the sprite's right column, green and yellow, to the top.
  ExpectPixels(*shot, {
                          // Corners at 160 and 318.4, 160 and 238.4.
                          {"rectangle, first corner", 160, 160, 0xff0000, 0},
                          {"rectangle, last corner", 318, 238, 0xff0000, 0},
                          {"beside the rectangle", 319, 200, 0x000000, 0},
                          {"below the rectangle", 200, 239, 0x000000, 0},
                          // Centre (640, 480), radius 80.
                          {"disc, inside the left edge", 562, 480, 0x00ff00, 0},
                          {"disc, outside the left edge", 558, 480, 0x000000, 0},
                          {"disc, inside the bottom edge", 640, 558, 0x00ff00, 0},
                          {"disc, outside the bottom edge", 640, 561, 0x000000, 0},
                          // Along y = 480.5, 8 pixels wide, from x = 160 to 480.
                          {"line, 3 pixels off its middle", 250, 477, 0x0000ff, 0},
                          {"line, 6 pixels off its middle", 250, 486, 0x000000, 0},
                          // 128 pixels square from (800, 160); a quarter turn anticlockwise.
                          {"turned sprite, top-left is green", 830, 190, 0x00ff00, 0},
                          {"turned sprite, top-right is yellow", 895, 190, 0xffff00, 0},
                          {"turned sprite, bottom-left is red", 830, 255, 0xff0000, 0},
                          {"turned sprite, bottom-right is blue", 895, 255, 0x0000ff, 0},
                      });
}

}  // namespace
