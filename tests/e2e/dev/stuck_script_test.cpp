// The stuck-script guard in the program: an endless loop, interpreted or compiled by
// LuaJIT, in loop, render or main.lua at load. In development mode it ends on the error
// screen with the process alive and a save reloads the game; without it the program
// ends through the crash path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::HasCrashDump;
using testsupport::InOrder;
using testsupport::Pixel;
using testsupport::Screenshot;
using testsupport::WindowId;
using testsupport::XServer;

namespace {

// The objects made first must be gone after the reload (closed with the interpreter,
// or left behind with the program a restart replaced) or the sanitizer build reports
// them.
const char kScene[] = "scene = {Text_Make('before'), Circle_Make()} ";

struct StuckCase {
  const char* name;
  const char* main_lua;  // after kScene, on its first line
  const char* position;  // "main.lua:<line>" of the loop
  const char* call;      // the call the message names
  bool traceback;        // interpreted code has one
};

// The JIT compiles a plain numeric loop after a few dozen turns; jit.off() keeps the
// same loop in the interpreter, where the hook runs.
const std::vector<StuckCase>& Cases() {
  static const std::vector<StuckCase> cases = {
      {"compiled loop in loop",
       "local n = 0\nfunction loop()\n  n = n + 1\n  if n == 3 then\n    local x = 0\n    while true do x = "
       "x + 1 end\n"
       "  end\nend",
       "main.lua:6", "in loop", false},
      {"interpreted loop in loop",
       "jit.off()\nlocal n = 0\nfunction loop()\n  n = n + 1\n  if n == 3 then\n    local x = 0\n"
       "    while true do x = x + 1 end\n  end\nend",
       "main.lua:7", "in loop", true},
      {"interpreted loop that catches the error",
       "jit.off()\nfunction loop()\n  while true do\n    pcall(function() while true do end end)\n  end\nend",
       "main.lua:4", "in loop", true},
      {"compiled loop in render",
       "RegisterRenderLayer(2)\nfunction render()\n  local x = 0\n  while true do x = x + 1 end\nend",
       "main.lua:4", "in render", false},
      {"compiled loop at load", "\nlocal x = 0\nwhile true do x = x + 1 end", "main.lua:3", "in main.lua",
       false},
      {"interpreted loop at load", "jit.off()\nlocal x = 0\nwhile true do x = x + 1 end", "main.lua:3",
       "in main.lua", true},
  };
  return cases;
}

std::string Message(const StuckCase& c) {
  return std::string(c.position) + ": script stuck for more than 1 s " + c.call;
}

constexpr unsigned kErrorTitle = 0xff7070;  // "Script error"

bool ScreenShowsErrorTitle(const XServer& x, const std::string& window, const std::string& path) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    auto shot = Screenshot(x, window, path);
    for (int y = 0; shot && y < shot->GetHeight(); ++y) {
      for (int x_pos = 0; x_pos < shot->GetWidth(); ++x_pos) {
        if (Pixel(*shot, x_pos, y) == kErrorTitle) return true;
      }
    }
    usleep(100 * 1000);
  }
  return false;
}

// Saves a main.lua that runs a few frames and ends: development mode reloads it. True
// once the new game runs.
bool SaveAFixAndWaitForTheGame(const GameFolder& game, GameProcess* run) {
  game.Write("main.lua",
             "local n = 0 function loop() n = n + 1 if n == 3 then print('running again') end "
             "if n == 5 then TriggerExit() end end");
  return run->WaitForLog("running again");
}

TEST(StuckScript, InDevelopmentModeShowsTheErrorScreenAndASaveRunsTheGameAgain) {
  for (const StuckCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    XServer x;
    ASSERT_TRUE(x.IsRunning());
    GameFolder game(std::string(kScene) + c.main_lua);
    GameProcess run(game, {x.DisplayEntry()}, {"--dev", "--stuck_limit_dev=1"});
    ASSERT_TRUE(run.WaitForLog("script error (development mode: the game is paused)")) << run.Log();
    const std::string log = run.Log();
    EXPECT_TRUE(InOrder(log, {"stuck script: ", Message(c)})) << log;
    EXPECT_EQ(log.find("stack traceback:") != std::string::npos, c.traceback) << log;
    std::string window = WindowId(x);
    EXPECT_TRUE(ScreenShowsErrorTitle(x, window, game.path() + "/shot.png")) << "no error screen";

    ASSERT_TRUE(SaveAFixAndWaitForTheGame(game, &run)) << run.Log();
    ChildResult result = run.Finish();
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_FALSE(HasCrashDump(game.path())) << result.err;
  }
}

// Every "pid N" line a script printed, as N.
std::vector<std::string> PrintedPids(const std::string& log) {
  std::vector<std::string> pids;
  for (size_t at = log.find("] pid "); at != std::string::npos; at = log.find("] pid ", at + 1)) {
    size_t start = at + 6;
    pids.push_back(log.substr(start, log.find('\n', start) - start));
  }
  return pids;
}

TEST(StuckScript, CompiledLoopsStopAgainAndAgainInTheSameProcess) {
  // The program runs itself again to leave a compiled loop: the process stays the same,
  // the error it carries over is not seen twice, and after a fix the game runs.
  const char kPrintPid[] = "print('pid ' .. io.open('/proc/self/stat'):read('*n'))\n";
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(std::string(kPrintPid) +
                  "local n = 0\nfunction loop()\n  n = n + 1\n  if n == 3 then\n    local x = 0\n"
                  "    while true do x = x + 1 end\n  end\nend");
  GameProcess run(game, {x.DisplayEntry()}, {"--dev", "--stuck_limit_dev=1"});
  ASSERT_TRUE(run.WaitForLog("main.lua:7: script stuck for more than 1 s in loop")) << run.Log();

  game.Write("main.lua", std::string(kPrintPid) + "local x = 0\nwhile true do x = x + 1 end");
  ASSERT_TRUE(run.WaitForLog("main.lua:3: script stuck for more than 1 s in main.lua")) << run.Log();

  game.Write("main.lua",
             std::string(kPrintPid) +
                 "print('carried ' .. tostring(os.getenv('PEBBLEFORD_STUCK_ERROR')))\n"
                 "local n = 0 function loop() n = n + 1 if n == 3 then print('running again') end "
                 "if n == 5 then TriggerExit() end end");
  ASSERT_TRUE(run.WaitForLog("running again")) << run.Log();
  ChildResult result = run.Finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(InOrder(result.err,
                      {"stopped in compiled code, restarting the program", "main.lua:7: script stuck",
                       "restarting the program", "main.lua:3: script stuck", "carried nil", "running again"}))
      << result.err;
  const std::string pid = std::to_string(run.pid());
  // Printed by the first load, the second (stuck at load) and the fixed one.
  EXPECT_EQ(PrintedPids(result.err), std::vector<std::string>(3, pid)) << result.err;
  EXPECT_FALSE(HasCrashDump(game.path())) << result.err;
}

TEST(StuckScript, WithoutDevelopmentModeEndsThroughTheCrashPath) {
  for (const StuckCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    GameFolder game(std::string(kScene) + c.main_lua);
    game.Write("marl/settings", "stuck_limit=1\n");  // the settings file sets it as the command line does
    ChildResult run = testsupport::RunGame(game, {}, {}, 60000);
    EXPECT_TRUE(run.exited && run.exit_code == 1) << run.err;
    EXPECT_TRUE(InOrder(run.err, {"stuck script: ", "Error at ", " - 0", Message(c)})) << run.err;
    EXPECT_TRUE(HasCrashDump(game.path())) << run.err;
  }
}

// Finalisers run with hooks off, so no hook stops one; the interpreter's closing runs
// them all. In development mode the program restarts on the error screen; without it
// the closing ends through the crash path instead of hanging.
TEST(StuckScript, FinalisersThatNeverReturnEndOnTheErrorScreenOrTheCrashPath) {
  struct Case {
    const char* name;
    const char* main_lua;
  };
  const Case cases[] = {
      {"at closing",
       "keep = newproxy(true)\ngetmetatable(keep).__gc = function() while true do end end\n"
       "local n = 0\nfunction loop() n = n + 1 if n == 3 then TriggerExit() end end"},
      {"over a C function, collected in loop",
       "local n = 0\nfunction loop()\n  n = n + 1\n  if n == 3 then\n"
       "    local p = newproxy(true)\n    getmetatable(p).__gc = function() while true do os.clock() end "
       "end\n"
       "    p = nil\n    collectgarbage() collectgarbage()\n  end\nend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XServer x;
    ASSERT_TRUE(x.IsRunning());
    GameFolder game(c.main_lua);
    GameProcess run(game, {x.DisplayEntry()}, {"--dev", "--stuck_limit_dev=1"});
    ASSERT_TRUE(run.WaitForLog("script error (development mode: the game is paused)")) << run.Log();
    EXPECT_NE(run.Log().find("script stuck for more than 1 s"), std::string::npos) << run.Log();
    ASSERT_TRUE(SaveAFixAndWaitForTheGame(game, &run)) << run.Log();
    ChildResult result = run.Finish();
    EXPECT_EQ(result.exit_code, 0) << result.err;

    GameFolder plain(c.main_lua);
    plain.Write("marl/settings", "stuck_limit=1\n");
    ChildResult ended = testsupport::RunGame(plain, {}, {x.DisplayEntry()}, 60000);
    EXPECT_TRUE(ended.exited && ended.exit_code == 1) << ended.err;
    EXPECT_TRUE(InOrder(ended.err, {"stuck script: ", "Error at ", "script stuck for more than 1 s"}))
        << ended.err;
  }
}

TEST(StuckScript, ALimitOfZeroTurnsTheGuardOff) {
  // A loop that ends on its own after about two seconds: with the guard off it runs to
  // its end, which a limit of one second would not allow.
  GameFolder game(
      "function loop() local t = os.clock() while os.clock() - t < 2 do end print('loop returned') "
      "TriggerExit() end");
  ChildResult run = testsupport::RunGame(game, {"--stuck_limit=0"}, {}, 60000);
  EXPECT_TRUE(run.exited && run.exit_code == 0) << run.err;
  EXPECT_NE(run.err.find("loop returned"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("stuck script"), std::string::npos) << run.err;
}

}  // namespace
