// Hostile scripts that must run to a normal end: heavy churn of objects, layers
// registered over and over, TriggerExit called more than once, objects made while the
// scene is drawn or the interpreter closes, constructors interrupted by finaliser
// errors, and markup no game would write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/hostile/HostileRun.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;

namespace {

ChildResult RunHostile(const GameFolder& game, const std::vector<std::string>& env = {}) {
  return testsupport::RunGame(game, {}, env, hostile::kRunBoundMs);
}

// The number logged after `label` (a line "<label> <number>"), or -1.
long LoggedNumber(const std::string& log, const std::string& label) {
  size_t at = log.find("] " + label + " ");
  if (at == std::string::npos) return -1;
  return std::stol(log.substr(at + label.size() + 3));
}

TEST(HostileScripts, TenThousandObjectsMadeAndDroppedEveryFrame) {
  // Mostly small sprites, circles and texture handles, with some texts and faders;
  // every object is dropped at once and left to the garbage collector.
  GameFolder game(R"(
    local function rss()
      local f = io.open('/proc/self/status') local s = f:read('*a') f:close()
      return tonumber(s:match('VmRSS:%s*(%d+)'))
    end
    local make = {
      function(i) local s = Sprite_Make('hero') s:Move(i % 640, 0, i % 640 + 2, 2) return s end,
      function(i) local c = Circle_Make() c:Move(i % 640, 470, 2) return c end,
      function() return Texture('hero') end,
    }
    local frames = 0
    function loop()
      frames = frames + 1
      for i = 1, 10000 do
        local o
        if i % 1000 == 0 then o = Text_Make('\1S0.5\1' .. i)
        elseif i % 1000 == 1 then o = Fader_Make()
        else o = make[i % 3 + 1](i) end
      end
      if frames == 100 or frames == 300 then print('resident kB at ' .. frames .. ' ' .. rss()) end
      if frames == 300 then TriggerExit() end
    end)");
  game.CopyDemoAsset("data/hero.png");
  // A small quarantine keeps the sanitizer build's resident size about the live data.
  ChildResult run = RunHostile(game, {"ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16"});
  ASSERT_TRUE(hostile::EndedCleanly(run));
  long at_100 = LoggedNumber(run.err, "resident kB at 100");
  long at_300 = LoggedNumber(run.err, "resident kB at 300");
  ASSERT_GT(at_100, 0) << run.err;
  ASSERT_GT(at_300, 0) << run.err;
  // Two million objects pass between the two readings: 32 MiB is 16 bytes each.
  EXPECT_LT(at_300 - at_100, 32 * 1024)
      << "resident size grew from " << at_100 << " kB to " << at_300 << " kB";
}

TEST(HostileScripts, LayersRegisteredOverAndOver) {
  // Layer 1 is registered a thousand times at load and in every frame, and a thousand
  // other layers once each: every layer exists once and draws once per frame.
  GameFolder game(R"(
    for i = 1, 1000 do RegisterRenderLayer(1) end
    for n = -500, 499 do if n ~= 1 then RegisterRenderLayer(n) end end
    local draws = {}
    function render(n) draws[n] = (draws[n] or 0) + 1 end
    local frames = 0
    function loop()
      frames = frames + 1
      for i = 1, 1000 do RegisterRenderLayer(1) end
      if frames == 20 then
        local layers, least, most = 0, math.huge, 0
        for n, count in pairs(draws) do
          layers = layers + 1 least = math.min(least, count) most = math.max(most, count)
        end
        print('layers ' .. layers) print('least draws ' .. least) print('most draws ' .. most)
        TriggerExit()
      end
    end)");
  ChildResult run = RunHostile(game);
  ASSERT_TRUE(hostile::EndedCleanly(run));
  EXPECT_EQ(LoggedNumber(run.err, "layers"), 1000) << run.err;
  EXPECT_EQ(LoggedNumber(run.err, "least draws"), 20) << run.err;
  EXPECT_EQ(LoggedNumber(run.err, "most draws"), 20) << run.err;
}

TEST(HostileScripts, TriggerExitCalledMoreThanOnce) {
  struct Case {
    const char* name;
    const char* main_lua;
    const char* last_words;  // logged after the calls, before the end
  };
  const Case cases[] = {
      {"twice at load", "TriggerExit() TriggerExit() print('after both')", "after both"},
      {"twice in loop", "function loop() TriggerExit() TriggerExit() print('after both') end", "after both"},
      {"in render, then in loop",
       "RegisterRenderLayer(1)\nfunction render() TriggerExit() print('in render') end\n"
       "function loop() TriggerExit() print('in loop') end",
       "in loop"},
      {"in every frame of a finalizer",
       "function loop()\n  local p = newproxy(true)\n  getmetatable(p).__gc = function() TriggerExit() end\n"
       "  p = nil collectgarbage() TriggerExit() print('after the finalizer')\nend",
       "after the finalizer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game(c.main_lua);
    ChildResult run = RunHostile(game);
    EXPECT_TRUE(hostile::EndedCleanly(run));
    EXPECT_TRUE(hostile::InOrder(run.err, {c.last_words, "lua closing", "exiting"})) << run.err;
  }
}

TEST(HostileScripts, ObjectsMadeWhileDrawingAndWhileClosing) {
  // The render callback adds objects and layers to the scene being drawn and runs the
  // collector, which removes others from it; finalizers make objects while the
  // interpreter closes.
  GameFolder game(R"(
    RegisterRenderLayer(0)
    local kept = {}
    function render(n)
      for i = 1, 20 do local s = Sprite_Make('hero') s:Move(i, i, i + 8, i + 8) end
      kept[#kept + 1] = Text_Make('made in render')
      if #kept > 5 then table.remove(kept, 1) end
      RegisterRenderLayer(#kept)
      collectgarbage()
    end
    local p = newproxy(true)
    getmetatable(p).__gc = function()
      late = Sprite_Make('hero') late:Move(0, 0, 8, 8)
      late_text = Text_Make('made while closing')
      RegisterRenderLayer(42)
      print('finalizer made objects')
    end
    anchor = p
    local frames = 0
    function loop() frames = frames + 1 if frames == 30 then TriggerExit() end end)");
  game.CopyDemoAsset("data/hero.png");
  ChildResult run = RunHostile(game);
  ASSERT_TRUE(hostile::EndedCleanly(run));
  EXPECT_TRUE(hostile::InOrder(run.err, {"lua closing", "finalizer made objects", "lua closed", "exiting"}))
      << run.err;
}

TEST(HostileScripts, ConstructorsInterruptedByFinalizerErrors) {
  // Userdata whose finalisers raise are dropped while texts are made under pcall: the
  // collector runs some of those finalisers inside a constructor, which must raise
  // that error as an ordinary one and leave nothing behind. In the compiled case the
  // loop that drops the userdata and makes the texts runs as a trace, and the
  // constructor is called from it.
  struct Case {
    const char* name;
    const char* first_line;
    const char* each_round;  // drops one such userdata
    const char* count;       // logged, must be above 0: the case happened
  };
  const Case cases[] = {
      {"interpreted", "jit.off()", "pcall(garbage)", "interrupted"},
      {"compiled", "jit.on()", "local p = newproxy(true) getmetatable(p).__gc = finaliser local t = {}",
       "caught"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game(std::string(c.first_line) + R"(
      local function finaliser() error('finaliser') end
      local function garbage() local p = newproxy(true) getmetatable(p).__gc = finaliser end
      local function make() return Text_Make('made') end
      interrupted, caught = 0, 0
      local function churn()
        for i = 1, 20000 do
          )" + c.each_round + R"(
          if not pcall(make) then interrupted = interrupted + 1 end
        end
      end
      local frames = 0
      function loop()
        frames = frames + 1
        for k = 1, 4 do
          local ok, message = pcall(churn)
          if not ok and tostring(message):find('finaliser') then caught = caught + 1 end
        end
        if frames == 3 then
          while not pcall(collectgarbage) do end
          print('interrupted ' .. interrupted)
          print('caught ' .. caught)
          TriggerExit()
        end
      end)");
    ChildResult run = RunHostile(game);
    ASSERT_TRUE(hostile::EndedCleanly(run));
    EXPECT_GT(LoggedNumber(run.err, c.count), 0) << "no finaliser error reached the case";
    // Every text belonged to the interpreter: none is left for the shutdown to delete.
    size_t closed = run.err.find("] lua closed\n");
    ASSERT_NE(closed, std::string::npos);
    EXPECT_EQ(run.err.find("Obliterating text", closed), std::string::npos);
  }
}

TEST(HostileScripts, FinalizerErrorsWhenATraceExitsAreScriptErrors) {
  // A compiled loop allocates while a userdata whose finaliser raises waits for the
  // collector. LuaJIT runs such finalisers when the trace exits for the collector, and
  // an error propagated from there crashed the program inside LuaJIT's unwinding; it
  // must reach the enclosing pcall instead, with its own message.
  struct Case {
    const char* name;
    const char* finaliser_body;
    const char* expected;  // in the message pcall receives
  };
  const Case cases[] = {
      {"finaliser raises", "error('finaliser')", "main.lua:2: finaliser"},
      {"finaliser calls a method that raises", "Circle_Make():Move(1)",
       "Circle_Make:Move: expected 3 arguments, got 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFolder game(std::string("jit.on()\nlocal function finaliser() ") + c.finaliser_body + R"( end
      local expected = ')" + c.expected + R"('
      local sink
      local function churn()
        local p = newproxy(true) getmetatable(p).__gc = finaliser p = nil
        for i = 1, 200000 do sink = {i} end
      end
      local caught = 0
      function loop()
        for round = 1, 20 do
          local ok, message = pcall(churn)
          if not ok and tostring(message):find(expected, 1, true) then caught = caught + 1
          elseif not ok then print('unexpected error ' .. tostring(message)) end
        end
        while not pcall(collectgarbage) do end
        print('caught ' .. caught)
        TriggerExit()
      end)");
    ChildResult run = RunHostile(game);
    ASSERT_TRUE(hostile::EndedCleanly(run));
    EXPECT_GT(LoggedNumber(run.err, "caught"), 0) << "no finaliser error reached pcall";
    EXPECT_EQ(run.err.find("unexpected error"), std::string::npos) << run.err;
  }
}

TEST(HostileScripts, FinalizerErrorsInsideGlQueriesLeaveNothingBehind) {
  // The gl queries that answer with a table hold a buffer of the answer while they
  // make it; a finaliser error raised by that allocation must not leave the buffer
  // behind (the sanitizer build reports it as a leak at exit).
  GameFolder game(R"(
    jit.off()
    local function finaliser() error('finaliser') end
    local function garbage() local p = newproxy(true) getmetatable(p).__gc = finaliser end
    local queries = {
      function() return gl.GenTextures(8) end,
      function() return gl.AreTexturesResident({1, 2, 3}) end,
      function() return gl.GetMap('MAP1_VERTEX_3', 'COEFF') end,
      function() return gl.GetPixelMap('PIXEL_MAP_I_TO_I') end,
      function() return gl.GetPolygonStipple() end,
      function() return gl.GetTexImage('TEXTURE_2D', 0, 'RGBA') end,
    }
    local interrupted = 0
    function loop()
      for _, query in ipairs(queries) do
        for i = 1, 3000 do
          pcall(garbage)
          local ok, message = pcall(query)
          if not ok and tostring(message):find('finaliser') then interrupted = interrupted + 1 end
        end
      end
      while not pcall(collectgarbage) do end
      print('interrupted ' .. interrupted)
      TriggerExit()
    end)");
  ChildResult run = RunHostile(game);
  ASSERT_TRUE(hostile::EndedCleanly(run));
  EXPECT_GT(LoggedNumber(run.err, "interrupted"), 0) << "no finaliser error reached a query";
}

TEST(HostileScripts, MarkupAbuseInTexts) {
  // Sizes far out of range, fonts at addresses that hold no font (among them a live
  // object's), unknown and unclosed tags, huge texts; every text is drawn, changed and
  // moved to places off the window.
  GameFolder game(R"(
    local sprite = Sprite_Make('hero')
    local object_address = tostring(sprite):match('0x(%x+)') or '1234'
    local abuse = {
      '\1S1000\1x', '\1S99999999999999999999\1x', '\1S1e309\1x', '\1S-1\1x', '\1S0\1x', '\1S1e-300\1x',
      '\1Snan\1x', '\1Sinf\1x', '\1S2' .. string.rep('9', 1000) .. '\1x', '\1S100\1' .. string.rep('W', 100),
      '\1F41414141\1x', '\1F4141414141414141\1x', '\1Fffffffffffffffffffff\1x', '\1F\1x', '\1F' .. object_address .. '\1x',
      '\1J1e30\1x', '\1J-5\1x', '\1J\1x', '\1Jnan\1x',
      '\1Cgggggg\1x', '\1CFFFFFF\1x', '\1C1234567\1x', '\1Cfff\1x',
      '\1/x\1', '\1/\1', '\1Z\1x', '\1S', '\1C', '\1', '\1\1\1', '\1B\1\1/B',
      string.rep('\1B\1', 10000) .. 'x', string.rep('a ', 50000), string.rep('\n', 10000), string.rep('-', 5000),
      '\0\1S2\1x\0y', '\1Cffffffff\1\1S3\1\1I\1\1U\1\1B\1mixed',
    }
    local texts = {}
    for i, t in ipairs(abuse) do texts[i] = Text_Make(t) texts[i]:Move((i * 37) % 640, (i * 53) % 480) end
    local frames = 0
    function loop()
      frames = frames + 1
      if frames == 3 then
        for i, t in ipairs(abuse) do texts[i]:SetText(abuse[#abuse + 1 - i]) end
        texts[1]:Move(0/0, 1/0) texts[2]:Move(-1e308, 1e308) texts[3]:Move(640, 480)
      end
      if frames == 10 then print('texts drawn') TriggerExit() end
    end)");
  game.CopyDemoAsset("data/hero.png");
  ChildResult run = RunHostile(game);
  ASSERT_TRUE(hostile::EndedCleanly(run));
  EXPECT_NE(run.err.find("texts drawn"), std::string::npos) << run.err;
}

}  // namespace
