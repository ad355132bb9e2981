// The development mode (--dev) in the program: script errors show the error screen and
// pause the game, saved files reload, Escape quits from the error screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::HasCrashDump;
using testsupport::Pixel;
using testsupport::RunProgram;
using testsupport::Screenshot;
using testsupport::SendKeys;
using testsupport::WindowId;
using testsupport::XServer;

namespace {

// True when some pixel of the image has exactly this colour.
bool Shows(vesk::Image& image, unsigned colour) {
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (Pixel(image, x, y) == colour) return true;
    }
  }
  return false;
}

constexpr unsigned kErrorTitle = 0xff7070;  // "Script error"

// Screenshots until one shows the colour, for at most about two seconds: the frame
// that shows a change may still be on its way to the screen.
bool ScreenShows(const XServer& x, const std::string& window, const std::string& path, unsigned colour) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto shot = Screenshot(x, window, path);
    if (shot && Shows(*shot, colour)) return true;
    usleep(100 * 1000);
  }
  return false;
}

// The error screen is up; Escape ends the program normally, not through the crash path.
void ExpectErrorScreenThenEscapeQuits(const XServer& x, const GameFolder& game, GameProcess* run) {
  std::string window = WindowId(x);
  EXPECT_TRUE(ScreenShows(x, window, game.path() + "/shot.png", kErrorTitle)) << "no error screen";
  ASSERT_TRUE(SendKeys(x, window, {"Escape"}));
  ChildResult result = run->Finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err.find("Error at"), std::string::npos) << "not the crash path: " << result.err;
  EXPECT_FALSE(HasCrashDump(game.path()));
}

TEST(DevMode, EveryKindOfScriptErrorShowsTheErrorScreenAndEscapeQuits) {
  struct Case {
    const char* name;
    const char* main_lua;
    const char* wrapper;  // both wrappers (the fallback serves when the game's fails), or null
    const char* message;
  };
  const Case cases[] = {
      {"syntax error", "function loop(dt) if then end", nullptr, "main.lua:1: unexpected symbol near 'then'"},
      {"error in loop", "local n = 0 function loop() n = n + 1 if n == 3 then error('loop failed') end end",
       nullptr, "main.lua:1: loop failed"},
      {"error in render", "RegisterRenderLayer(2) function render(n) local t = nil print(t.x) end", nullptr,
       "attempt to index local 't'"},
      {"error in the wrapper", "function loop() end", "error('wrapper failed')",
       "wrap.lua:1: wrapper failed"},
      // Outside development mode these end the program; here they are the script's errors.
      {"missing image", "local s = Sprite_Make('absent')", nullptr,
       "main.lua:1: Sprite_Make: bad argument #1 (cannot load data/absent.png for the name 'absent')"},
      {"missing sound", "function loop() PlaySound('boom') end", nullptr,
       "main.lua:1: PlaySound: bad argument #1 (cannot load data/boom.ogg or data/boom.wav for the name "
       "'boom')"},
      {"bad gl argument", "function loop() gl.Begin(12345) end", nullptr,
       "main.lua:1: incorrect string argument to function 'gl.Begin' (called with 12345)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XServer x;
    ASSERT_TRUE(x.IsRunning());
    GameFolder game(c.main_lua);
    if (c.wrapper) {
      game.Write("data/wrap.lua", c.wrapper);
      game.Write("marl/wrap.lua", c.wrapper);
    }
    GameProcess run(game, {x.DisplayEntry()}, {"--dev"});
    ASSERT_TRUE(run.WaitForLog("script error (development mode: the game is paused)")) << run.Log();
    EXPECT_NE(run.Log().find(c.message), std::string::npos) << run.Log();
    EXPECT_NE(run.Log().find("stack traceback:"), std::string::npos) << "the runtime adds a traceback";
    ExpectErrorScreenThenEscapeQuits(x, game, &run);
  }
}

// A folder without a wrapper is most likely no game folder: the error screen says where
// the wrapper was looked for and how to make a game folder.
TEST(DevMode, MissingWrapperShowsWhereItWasLookedFor) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game("function loop() end");
  ASSERT_TRUE(std::filesystem::remove(game.path() + "/marl/wrap.lua"));
  GameProcess run(game, {x.DisplayEntry()}, {"--dev"});
  ASSERT_TRUE(run.WaitForLog("make a game folder with: pebbleford --new mygame")) << run.Log();
  EXPECT_TRUE(testsupport::InOrder(
      run.Log(), {"script error (development mode: the game is paused)", "cannot open marl/wrap.lua",
                  "looked for data/wrap.lua or marl/wrap.lua in the game folder " +
                      std::filesystem::canonical(game.path()).string()}))
      << run.Log();
  ExpectErrorScreenThenEscapeQuits(x, game, &run);
}

TEST(DevMode, SavedScriptsAndPicturesReloadTheGame) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  const std::string game_lua = R"(
    picture = Sprite_Make("picture") picture:Move(0, 0, 640, 480)
    print("loaded VERSION")
    local frames = 0
    function loop()
      frames = frames + 1
      if frames == 3 then print("running VERSION") end
      if io.open("quit") then TriggerExit() end
    end)";
  auto version = [&](const std::string& v) {
    std::string text = game_lua;
    for (size_t at; (at = text.find("VERSION")) != std::string::npos;) text.replace(at, 7, v);
    return text;
  };
  GameFolder game("function loop( end");  // starts broken
  game.Write("data/.folder", "");
  auto paint = [&](const char* colour) {
    return RunProgram({"convert", "-size", "8x8", std::string("xc:") + colour,
                       "PNG24:" + game.path() + "/data/picture.png"})
               .exit_code == 0;
  };
  ASSERT_TRUE(paint("#ff0000"));
  GameProcess run(game, {x.DisplayEntry()}, {"--dev"});
  ASSERT_TRUE(run.WaitForLog("script error")) << run.Log();

  game.Write("main.lua", version("one"));  // fixed: the game starts without a restart
  ASSERT_TRUE(run.WaitForLog("running one")) << run.Log();
  std::string window = WindowId(x);
  EXPECT_TRUE(ScreenShows(x, window, game.path() + "/red.png", 0xff0000u));

  ASSERT_TRUE(paint("#00ff00"));  // a new picture under data/: shown after the reload
  // The picture's save reloads the scripts too; the next save waits for that load.
  bool reloaded = false;
  for (int i = 0; i < 200 && !reloaded; ++i, usleep(100 * 1000)) {
    reloaded = testsupport::InOrder(run.Log(), {"data/picture.png reloaded", "running one"});
  }
  ASSERT_TRUE(reloaded) << run.Log();
  game.Write("main.lua", version("two"));
  ASSERT_TRUE(run.WaitForLog("running two")) << run.Log();
  EXPECT_TRUE(ScreenShows(x, window, game.path() + "/green.png", 0x00ff00u));

  // Files that are neither scripts nor assets (saved games, screenshots) do not reload.
  game.Write("save.txt", "level 3");
  game.Write("quit", "");
  ChildResult result = run.Finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err.find("loaded three"), std::string::npos);
  size_t loads = 0;
  for (size_t at = 0; (at = result.err.find("] loaded ", at)) != std::string::npos; ++at) ++loads;
  EXPECT_EQ(loads, 3u) << "one reload per save (the script twice, the picture once): " << result.err;
}

}  // namespace
