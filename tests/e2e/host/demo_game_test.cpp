// The demo game run as it ships, with the collector forced before every frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;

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

TEST(DemoGame, KeepsEveryDrawableThroughGarbageCollection) {
  const std::string source = std::string(TEST_SOURCE_DIR) + "/..";
  GameFolder game(testsupport::ReadFile(source + "/game/main.lua"));
  for (const auto& entry : std::filesystem::directory_iterator(source + "/game/data")) {
    game.CopyDemoAsset("data/" + entry.path().filename().string());
  }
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

}  // namespace
