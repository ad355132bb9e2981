// A short reload soak (the full one is scripts/soak): the demo game on an X server of
// its own with F12 held, so that the scripts are shut down and started again in every
// frame for 100 frames. The program must keep running and end normally; in the
// sanitizer build that also means LeakSanitizer found nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/hostile/HostileRun.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::RunProgram;
using testsupport::XServer;

namespace {

constexpr int kReloads = 100;
const char kLoadLine[] = "soak load resident ";

int CountLoads(const std::string& log) {
  int count = 0;
  for (size_t at = log.find(kLoadLine); at != std::string::npos; at = log.find(kLoadLine, at + 1)) ++count;
  return count;
}

bool Xdotool(const XServer& x, const std::vector<std::string>& args, std::string* out = nullptr) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildResult result = RunProgram(argv, {x.DisplayEntry()}, "", 10000);
  if (out) *out = result.out.substr(0, result.out.find('\n'));
  return result.exited && result.exit_code == 0;
}

TEST(ReloadSoak, F12HeldReloadsTheDemoGameInEveryFrame) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  const std::string source = std::string(TEST_SOURCE_DIR) + "/..";
  GameFolder game(testsupport::ReadFile(source + "/game/main.lua"));
  for (const auto& entry : std::filesystem::directory_iterator(source + "/game/data")) {
    game.CopyDemoAsset("data/" + entry.path().filename().string());
  }
  game.Write("data/wrap.lua",
             testsupport::ReadFile(std::string(TEST_SOURCE_DIR) + "/e2e/hostile/soak_wrap.lua"));

  GameProcess run(game, {x.DisplayEntry()}, {"--novsync"});
  ASSERT_TRUE(run.WaitForLog(kLoadLine)) << run.Log();
  std::string window;
  ASSERT_TRUE(Xdotool(x, {"search", "--sync", "--name", "^Pebbleford$"}, &window));
  ASSERT_TRUE(Xdotool(x, {"windowfocus", "--sync", window, "keydown", "F12"}));
  // One load at start-up, then one per frame while F12 is down.
  for (int waited = 0; waited < hostile::kRunBoundMs && CountLoads(run.Log()) <= kReloads; waited += 100) {
    usleep(100000);
  }
  Xdotool(x, {"keyup", "F12"});
  game.Write("soak-quit", "");
  ChildResult result = run.Finish(hostile::kRunBoundMs);
  EXPECT_GT(CountLoads(result.err), kReloads) << result.err;
  EXPECT_TRUE(hostile::EndedCleanly(result));
  EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
}

}  // namespace
