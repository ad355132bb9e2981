// The program run on small game folders: start-up, the frame loop, shutdown and every
// way a script can end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::HasCrashDump;
using testsupport::InOrder;
using testsupport::RunGame;

namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(HostRun, BootsRunsAndShutsDownCleanly) {
  // The print after TriggerExit shows that the call returns and the running frame goes on to its
  // end; the exit follows later.
  GameFolder game(R"(
    frames = 0
    function loop(dt)
      frames = frames + 1
      if frames == 1 then print("first dt", dt) end
      if frames == 3 then TriggerExit() print("still running after TriggerExit") end
    end)");
  ChildResult run = RunGame(game);
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(InOrder(
      run.err, {"first dt\t", "still running after TriggerExit", "lua closing", "lua closed", "exiting"}))
      << run.err;
  // The first dt spans boot's end to the end of the first pass: never 0.
  size_t at = run.err.find("first dt\t");
  ASSERT_NE(at, std::string::npos);
  // "first dt" and its tab are 9 characters, so the number starts at at + 9. std::stoi reads just
  // the leading integer, which means a value such as 0.5 would count as 0 and fail.
  EXPECT_GT(std::stoi(run.err.substr(at + 9)), 0) << run.err;
  EXPECT_EQ(run.out, "") << "print writes to the log, not to standard output";
}

TEST(HostRun, PrintFormatsLikeLua) {
  GameFolder game(R"(
    print(1, nil, "x", true, 2.5)
    print()
    TriggerExit())");
  ChildResult run = RunGame(game);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The "] " that ends the log prefix and the closing newline pin both ends of the message, so a
  // stray separator or a missing argument fails the check.
  EXPECT_TRUE(Contains(run.err, "] 1\tnil\tx\ttrue\t2.5\n")) << run.err;
  EXPECT_TRUE(Contains(run.err, "] \n")) << "print() logs an empty message: " << run.err;
}

TEST(HostRun, PrintKeepsItsArgumentsInOrderAtAnyLength) {
  // The first argument ends around the size of Lua's string buffer (8192 bytes).
  const int kLengths[] = {1, 8191, 8192, 8193, 16383, 16384, 16385};
  // Generates three calls per length: the long string first with one and then two arguments after
  // it, and the long string in the middle. The lengths sit on and around one and two buffers. With
  // 8191, for example, the string and its tab fill exactly 8192 bytes, and 'b' starts the next
  // buffer.
  std::string lua;
  for (int n : kLengths) {
    lua += "print(string.rep('a', " + std::to_string(n) + "), 'b')\n";
    lua += "print(string.rep('a', " + std::to_string(n) + "), 'b', 'c')\n";
    lua += "print('b', string.rep('a', " + std::to_string(n) + "), 'c')\n";
  }
  GameFolder game(lua + "TriggerExit()");
  ChildResult run = RunGame(game);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (int n : kLengths) {
    // The checks below have no message of their own, so the trace tells which length failed.
    SCOPED_TRACE(n);
    const std::string text(static_cast<size_t>(n), 'a');
    EXPECT_TRUE(Contains(run.err, "] " + text + "\tb\n"));
    EXPECT_TRUE(Contains(run.err, "] " + text + "\tb\tc\n"));
    EXPECT_TRUE(Contains(run.err, "] b\t" + text + "\tc\n"));
  }
}

TEST(HostRun, WrapperFallsBackAndGameWrapperIsPreferred) {
  // A failing game wrapper is not reported: the fallback runs instead.
  GameFolder broken("print('main ran') TriggerExit()");
  broken.Write("data/wrap.lua", "error('broken wrapper')");
  ChildResult run = RunGame(broken);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Contains(run.err, "main ran")) << run.err;
  EXPECT_FALSE(Contains(run.err, "broken wrapper")) << run.err;

  // A working game wrapper is used, and its generic_wrap receives every call.
  GameFolder custom("function loop(dt) TriggerExit() end");
  // Both functions log before doing their work. The expected lines therefore show that the host
  // loads main.lua through core__loadfile and then passes loop to generic_wrap, where f(n) reaches
  // TriggerExit.
  custom.Write("data/wrap.lua", R"(
    function core__loadfile(name) print("custom load " .. name) dofile(name) end
    function generic_wrap(f, n) print("custom wrap") f(n) end)");
  run = RunGame(custom);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(InOrder(run.err, {"custom load main.lua", "custom wrap"})) << run.err;
}

TEST(HostRun, BothWrappersFailingEndsWithTheSecondError) {
  GameFolder game("TriggerExit()");
  game.Write("data/wrap.lua", "error('first wrapper')");
  // Replaces the fallback in this game folder, so neither wrapper can load. main.lua would end
  // with status 0 if it ran, which sets it apart from the status 1 expected here.
  game.Write("marl/wrap.lua", "error('second wrapper')");
  ChildResult run = RunGame(game);
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_TRUE(InOrder(run.err, {"Error at ", "ScriptHost.cpp", " - 0", "second wrapper"})) << run.err;
  EXPECT_FALSE(Contains(run.err, "first wrapper")) << run.err;
  EXPECT_TRUE(HasCrashDump(game.path()));
}

TEST(HostRun, ScriptErrorsEndTheProgramThroughTheCrashHandler) {
  struct Case {
    // Also selects the special wrapper in the loop below, so renaming the "no core__loadfile" case
    // means changing that comparison too.
    const char* name;
    const char* main_lua;
    std::vector<std::string> expected;  // in this order on standard error
  };
  // The order of the expected parts matters. Most cases log "Error at" before the Lua message,
  // while the render case expects the Lua message first.
  const Case cases[] = {
      {"at load", "local x = nil\nx.field = 1", {"Error at ", " - 0", "main.lua:2:"}},
      {"syntax", "function loop(", {"Error at ", " - 0", "main.lua:1:"}},
      {"in loop",
       "function loop(dt)\n  error('boom in loop')\nend",
       {"Error at ", " - 0", "main.lua:2: boom in loop"}},
      {"in render",
       "RegisterRenderLayer(1)\nfunction render(n)\n  error('boom in render ' .. n)\nend",
       {"main.lua:3: boom in render 1", "Error at ", " - 0"}},
      {"bad print",
       "print(setmetatable({}, {__tostring = function() return {} end}))",
       {"Error at ", "'tostring' must return a string to 'print'"}},
      {"missing texture", "Sprite_Make('nothing')", {"Error at ", " - img", "nothing"}},
      {"missing sound", "PlaySound('silence')", {"Error at ", " - 0", "silence"}},
      {"empty key name", "function loop() IsKeyDownFrame('') end", {"Error at ", " - id.size() > 0"}},
      {"wrong argument",
       "Sprite_Make(1)",
       {"Error at ", "Sprite_Make: bad argument #1 (string expected, got number)"}},
      {"no core__loadfile", "TriggerExit()", {"Error at ", " - 0", "attempt to call a nil value"}},
  };
  for (const Case& c : cases) {
    GameFolder game(c.main_lua);
    // This wrapper loads without an error, so the host does not turn to the fallback. Calling the
    // core__loadfile it never defined then gives the nil error. Without this file the script's
    // TriggerExit would end the run with status 0 and fail the case.
    if (std::string(c.name) == "no core__loadfile")
      game.Write("data/wrap.lua", "function generic_wrap() end");
    ChildResult run = RunGame(game);
    ASSERT_TRUE(run.exited) << c.name << run.err;
    EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
    EXPECT_TRUE(InOrder(run.err, c.expected)) << c.name << "\n" << run.err;
    EXPECT_TRUE(HasCrashDump(game.path())) << c.name;
  }
}

TEST(HostRun, LogReaderThatExitsEndsNeitherTheGameNorTheCrashDump) {
  // As `pebbleford 2>&1 | head -c 1`: the reader is gone after the first byte, and the
  // game keeps logging every frame after that.
  struct Case {
    const char* name;
    // Lua code spliced in after "if frames == 30 then", so it must be complete statements. The
    // text added behind it closes first the if and then the function.
    const char* ending;
    int exit_code;
    bool dump;
  };
  const Case cases[] = {
      {"clean exit", "TriggerExit()", 0, false},
      {"script error", "error('boom')", 1, true},
  };
  for (const Case& c : cases) {
    std::string main_lua = R"(
      local frames = 0
      function loop(dt)
        frames = frames + 1
        print("frame " .. frames)
        if frames == 30 then )";
    GameFolder game(main_lua + c.ending + " end\n      end");
    std::vector<std::string> env = testsupport::HeadlessEnvironment();
    // Points temporary files at the game folder, which is where HasCrashDump looks below.
    env.push_back("TMPDIR=" + game.path());
    // The order of the redirections matters: 2>&1 first sends standard error into the pipe, then
    // standard output alone goes to /dev/null. The script exits with PIPESTATUS[0], the game's own
    // status, because the pipeline's normal result would be that of head. PIPESTATUS needs bash,
    // not a plain sh. The program's path arrives as $0.
    ChildResult run = testsupport::RunProgram(
        {"bash", "-c", R"("$0" 2>&1 >/dev/null | head -c 1 >/dev/null; exit "${PIPESTATUS[0]}")",
         std::string(PROJECT_BINARY_DIR) + "/pebbleford"},
        env, game.path(), 30000);
    // This is about bash, not the game. If a signal killed the game, bash would still exit
    // normally and pass it on as 128 plus the signal number.
    ASSERT_TRUE(run.exited) << c.name << run.err;
    EXPECT_EQ(run.exit_code, c.exit_code) << c.name << " (141 is death by SIGPIPE)";
    EXPECT_EQ(HasCrashDump(game.path()), c.dump) << c.name;
  }
}

TEST(HostRun, LoopMayBeMissing) {
  // A wrapper that ignores its first argument still runs when main.lua has no loop.
  GameFolder game("print('no loop here')");
  // The global count starts as nil, so the calls give 1, 2 and 3, and the third ends the run.
  // Nothing else in this game calls TriggerExit, so status 0 means generic_wrap was called
  // repeatedly without a loop function.
  game.Write("data/wrap.lua", R"(
    function core__loadfile(name) dofile(name) end
    function generic_wrap(f, n) count = (count or 0) + 1 if count == 3 then TriggerExit() end end)");
  ChildResult run = RunGame(game);
  EXPECT_EQ(run.exit_code, 0) << run.err;
}

// The command line is answered before the window opens: no crash dump, no report.
TEST(HostRun, CommandLineIsAnsweredBeforeTheWindowOpens) {
  struct Case {
    // Must not be empty: args[0] labels the failure messages below.
    std::vector<std::string> args;
    int status;
    std::vector<std::string> out;  // in this order on standard output
    std::string err;               // the one line on standard error
  };
  // Requests for information end with 0 and leave standard error empty; mistakes end with 2 and
  // one line there. The --frobnicate case puts a valid flag first, so the message has to name the
  // flag that is wrong and not simply the first one.
  const Case cases[] = {
      {{"--help"},
       0,
       {"usage: pebbleford", "--dev, --nodev", "(default: false)", "--stuck_limit=<number>", "(default: 30)"},
       ""},
      {{"--dev", "-h"}, 0, {"usage: pebbleford"}, ""},
      {{"--version"}, 0, {"pebbleford 1.0\n"}, ""},
      {{"--verbose"}, 2, {}, "pebbleford: unknown flag '--verbose'; try --help\n"},
      {{"--dev", "--frobnicate=1"}, 2, {}, "pebbleford: unknown flag '--frobnicate=1'; try --help\n"},
      {{"--vsync=maybe"}, 2, {}, "pebbleford: flag '--vsync=maybe' takes true or false; try --help\n"},
      {{"--stuck_limit"},
       2,
       {},
       "pebbleford: flag '--stuck_limit' needs a value (--stuck_limit=<number>); try --help\n"},
      {{"--stuck_limit=soon"}, 2, {}, "pebbleford: flag '--stuck_limit=soon' needs a number; try --help\n"},
      {{"game.pebble"},
       2,
       {},
       "pebbleford: unexpected argument 'game.pebble' (flags start with --); try --help\n"},
  };
  for (const Case& c : cases) {
    GameFolder game("print('the game ran') TriggerExit()");
    ChildResult run = RunGame(game, c.args);
    ASSERT_TRUE(run.exited) << c.args[0] << run.err;
    EXPECT_EQ(run.exit_code, c.status) << c.args[0] << "\n" << run.err;
    EXPECT_TRUE(InOrder(run.out, c.out)) << c.args[0] << "\n" << run.out;
    // Compares the whole of standard error, so even one ordinary log line from a game that had
    // started would fail the case.
    EXPECT_EQ(run.err, c.err) << c.args[0];
    EXPECT_FALSE(Contains(run.out + run.err, "the game ran")) << c.args[0];
    EXPECT_FALSE(HasCrashDump(game.path())) << c.args[0];
  }
}

}  // namespace
