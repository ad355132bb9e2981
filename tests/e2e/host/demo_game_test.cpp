// The demo game run as it ships, with the collector forced before every frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::XServer;

namespace {

// The fallback wrapper, plus: every drawable the game makes is remembered weakly, a
// full collection runs before each call of loop, and at the fifth frame the wrapper
// logs how many of them are still alive and ends the run.
const char kCollectingWrapper[] = R"(
dofile("marl/wrap.lua")
local made = setmetatable({}, {__mode = "k"})
local total = 0
for _, name in ipairs({"Sprite_Make", "Circle_Make", "Text_Make", "Fader_Make"}) do
  local make = _G[name]
  _G[name] = function(...)
    local object = make(...)
    made[object] = true
    total = total + 1
    return object
  end
end
local wrap = generic_wrap
local frames = 0
function generic_wrap(f, n)
  if f ~= nil and f == loop then
    collectgarbage()
    frames = frames + 1
    if frames == 5 then
      local alive = 0
      for _ in pairs(made) do alive = alive + 1 end
      print(string.format("drawables alive %d of %d", alive, total))
      TriggerExit()
    end
  end
  return wrap(f, n)
end
)";

// The demo game as it ships, in a temporary folder.
void CopyDemo(GameFolder* game) {
  const std::string source = std::string(TEST_SOURCE_DIR) + "/..";
  for (const auto& entry : std::filesystem::directory_iterator(source + "/game/data")) {
    game->CopyDemoAsset("data/" + entry.path().filename().string());
  }
}

std::string DemoScript() { return testsupport::ReadFile(std::string(TEST_SOURCE_DIR) + "/../game/main.lua"); }

TEST(DemoGame, KeepsEveryDrawableThroughGarbageCollection) {
  GameFolder game(DemoScript());
  CopyDemo(&game);
  game.Write("data/wrap.lua", kCollectingWrapper);
  ChildResult run = testsupport::RunGame(game, {"--novsync"});
  ASSERT_TRUE(run.exited && run.exit_code == 0) << run.err;
  size_t at = run.err.find("] drawables alive ");
  ASSERT_NE(at, std::string::npos) << run.err;
  int alive = 0, total = 0;
  ASSERT_EQ(sscanf(run.err.c_str() + at, "] drawables alive %d of %d", &alive, &total), 2);
  EXPECT_GT(total, 0);
  EXPECT_EQ(alive, total) << "the demo lost drawables it shows to the collector";
  EXPECT_EQ(run.err.find("Obliterating text"),
            run.err.find("Obliterating text", run.err.find("] lua closing")))
      << "a text was deleted before the shutdown";
}

TEST(DemoGame, QuitsFromThePauseMenuAfterConfirming) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(DemoScript() + R"lua(
    local demo_loop, frames = loop, 0
    function loop(dt)
      frames = frames + 1
      if frames == 10 then print("demo ready") end
      demo_loop(dt)
    end
  )lua");
  CopyDemo(&game);
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("demo ready"));
  // Escape opens the pause menu with Resume chosen; Escape again resumes, and the second
  // opening goes down to Quit, which asks first: N keeps the game, then Y ends it.
  const std::vector<std::string> keys = {"Escape", "Escape", "Escape", "Down", "Return", "n", "Return", "y"};
  std::vector<std::string> argv = {"xdotool",     "search", "--sync", "--name", "^Pebbleford$",
                                   "windowfocus", "--sync", "%1",     "sleep",  "0.5"};
  for (const std::string& key : keys) argv.insert(argv.end(), {"key", key, "sleep", "0.5"});
  testsupport::RunProgram(argv, {x.DisplayEntry()}, "", 20000);
  ChildResult result = run.Finish(10000);
  EXPECT_TRUE(result.exited && result.exit_code == 0 && !result.timed_out) << result.err;
}

}  // namespace
