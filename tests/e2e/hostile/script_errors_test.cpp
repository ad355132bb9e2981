// Hostile scripts that must end the program through the host error path: status 1,
// the "Error at" line, a crash dump, and the reason in the log. Cases the host tests
// already cover (an error at load, in loop, in render, a missing sound or texture at
// load) are not repeated here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/hostile/HostileRun.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;

namespace {

// A wrapper that hands every call on, as the fallback does, for cases that replace it.
const char kPlainLoader[] = "function core__loadfile(name) dofile(name) end\n";

// One row of the table: a game to run and what its log must show. Rows are filled by position with
// braces, so a new or moved field means changing every row.
struct ErrorCase {
  // Goes into the failure trace. All rows run inside a single test, so this is what tells a reader
  // which script failed.
  const char* name;
  // Text of main.lua, empty in the rows where data/wrap.lua alone causes the failure. Where the
  // expected message holds a line number, the \n escapes decide it: in "error raised by a
  // finalizer" two of them come before the error call, hence main.lua:3. Adjacent C++ literals
  // join without a line break, so wrapping a long literal does not shift the count.
  const char* main_lua;
  std::vector<std::pair<std::string, std::string>> files;  // extra files of the game folder
  // The order depends on where the script fails. A Lua error raised at load or in loop is listed
  // after "Error at ", one raised while a layer is rendered before it. The piece starting with " -
  // " varies too: " - img" for textures, " - id.size() > 0" for the empty key name, " - 0" for the
  // rest.
  std::vector<std::string> expected;                       // in this order, after the status checks
};

// Builds the table on the first call and hands out the same one afterwards, so the reference stays
// good for the whole test.
const std::vector<ErrorCase>& ErrorCases() {
  // Backslashes pass through two languages. '\\200' here reaches Lua as \200, a single byte of
  // decimal value 200, while the same spelling in an expected string is four literal characters,
  // because the message shows the byte escaped. A single backslash would make C++ read the digits
  // as octal. The row recursing through print asks for no reason text, so it holds whether or not
  // a stack overflow message is logged.
  static const std::vector<ErrorCase> cases = {
      // The wrapper.
      {"generic_wrap raises",
       "",
       {{"data/wrap.lua",
         std::string(kPlainLoader) + "function generic_wrap(f, n)\n  error('wrapper refuses')\nend"}},
       {"Error at ", " - 0", "data/wrap.lua:3: wrapper refuses"}},
      {"generic_wrap is not a function",
       "",
       {{"data/wrap.lua", std::string(kPlainLoader) + "generic_wrap = 42"}},
       {"Error at ", " - 0", "attempt to call a number value"}},
      {"core__loadfile raises a table",
       "",
       {{"data/wrap.lua", "function core__loadfile() error({}) end function generic_wrap() end"}},
       {"Error at ", " - 0", "(error object is a table value)"}},
      {"generic_wrap fails for one render layer",
       "RegisterRenderLayer(4) RegisterRenderLayer(5)",
       {{"data/wrap.lua", std::string(kPlainLoader) +
                              "function generic_wrap(f, n)\n  if n == 5 then error('layer five') end\nend"}},
       {"data/wrap.lua:3: layer five", "Error at ", "Drawables.cpp", " - 0"}},
      {"error without a value",
       "function loop() error() end",
       {},
       {"Error at ", " - 0", "(error object is a nil value)"}},
      {"error after TriggerExit in the same call",
       "function loop() TriggerExit() error('late') end",
       {},
       {"Error at ", " - 0", "main.lua:1: late"}},
      // Unbounded recursion: in Lua it overflows the Lua stack; through library
      // functions that call back into Lua it overflows the C stack, which the crash
      // handler catches as a segmentation fault.
      {"recursion at load",
       "local function f() return 1 + f() end\nf()",
       {},
       {"Error at ", " - 0", "stack overflow"}},
      {"recursion in loop",
       "local function f() return 1 + f() end\nfunction loop() f() end",
       {},
       {"Error at ", " - 0", "stack overflow"}},
      {"recursion in render",
       "RegisterRenderLayer(0)\nlocal function f() return 1 + f() end\nfunction render() f() end",
       {},
       {"stack overflow", "Error at ", " - 0"}},
      {"recursion in a coroutine",
       "local co = coroutine.wrap(function() local function g() return 1 + g() end g() end)\nfunction loop() "
       "co() end",
       {},
       {"Error at ", " - 0", "stack overflow"}},
      {"recursion through string.gsub",
       "local function f() return (string.gsub('a', 'a', f)) end\nfunction loop() f() end",
       {},
       {"Error at ", "Crash.cpp:", " - 0"}},
      {"recursion through print and __tostring",
       "local o = setmetatable({}, {__tostring = function(s) print(s) return 'x' end})\nfunction loop() "
       "print(o) end",
       {},
       {"Error at ", " - 0"}},
      // print and tostring.
      {"tostring returns a table in loop",
       "local o = setmetatable({}, {__tostring = function() return {} end})\nfunction loop() print('x', o) "
       "end",
       {},
       {"Error at ", " - 0", "'tostring' must return a string to 'print'"}},
      {"tostring returns nil in render",
       "RegisterRenderLayer(1)\nlocal o = setmetatable({}, {__tostring = function() end})\nfunction render() "
       "print(o) end",
       {},
       {"'tostring' must return a string to 'print'", "Error at ", " - 0"}},
      {"tostring removed",
       "tostring = nil\nprint(1)",
       {},
       {"Error at ", " - 0", "attempt to call a nil value"}},
      // Wrong arguments outside a protected call reach the host.
      {"wrong argument count in loop",
       "function loop() Circle_Make():Move(1) end",
       {},
       {"Error at ", " - 0", "Circle_Make:Move: expected 3 arguments, got 1"}},
      {"method called with a dot in render",
       "local s = Sprite_Make('hero')\nRegisterRenderLayer(0)\nfunction render() s.Hide() end",
       {},
       {"Sprite_Make:Hide: called without its object", "Error at ", " - 0"}},
      {"gl constant unknown in render",
       "RegisterRenderLayer(2)\nfunction render() gl.Begin('NOTHING') end",
       {},
       {"incorrect string argument to function 'gl.Begin'", "Error at ", " - 0"}},
      {"error raised by a finalizer",
       "function loop()\n  local p = newproxy(true)\n  getmetatable(p).__gc = function() error('boom in gc') "
       "end\n"
       "  p = nil\n  collectgarbage()\nend",
       {},
       {"Error at ", " - 0", "main.lua:3: boom in gc"}},
      {"error raised by a finalizer while a compiled loop allocates",
       "local sink\nfunction loop()\n  local p = newproxy(true)\n  getmetatable(p).__gc = function() error('boom "
       "on a trace') end\n  p = nil\n  for i = 1, 1000000 do sink = {i} end\nend",
       {},
       {"Error at ", " - 0", "main.lua:4: boom on a trace"}},
      // Assets.
      {"missing texture through Texture in loop",
       "function loop() Texture('absent') end",
       {},
       {"Error at ", " - img", "absent"}},
      {"texture file that is no image",
       "Sprite_Make('junk')",
       {{"data/junk.png", "not an image at all"}},
       {"Error at ", " - img", "junk"}},
      {"missing sound in render",
       "RegisterRenderLayer(1)\nfunction render() PlaySound('absent') end",
       {},
       {"Error at ", " - 0", "absent"}},
      {"sound files that do not decode",
       "function loop() PlaySound('noise') end",
       {{"data/noise.ogg", "OggS but not really"}, {"data/noise.wav", "RIFF0000WAVEjunk"}},
       {"Error at ", " - 0", "noise"}},
      {"key name beyond the keyboard for IsKeyDownFrame",
       "function loop() IsKeyDownFrame('\\200') end",
       {},
       {"Error at ", " - 0", "main.lua:1: IsKeyDownFrame: bad argument #1 (unknown key name '\\200')"}},
      {"key name beyond the keyboard for WasKeyPressed_Frame",
       "function loop() WasKeyPressed_Frame('\\255') end",
       {},
       {"Error at ", " - 0", "main.lua:1: WasKeyPressed_Frame: bad argument #1 (unknown key name '\\255')"}},
      {"empty key name for WasKeyPressed_Frame",
       "function loop() WasKeyPressed_Frame('') end",
       {},
       {"Error at ", " - id.size() > 0"}},
  };
  return cases;
}

// Each script is meant to bring its program down, one of them by a segmentation fault, so every
// row gets a run of its own and the test reads only the result.
TEST(HostileScripts, EndThroughTheHostErrorPath) {
  for (const ErrorCase& c : ErrorCases()) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so that a data/wrap.lua or a broken asset written for one script is
    // not carried into the next.
    GameFolder game(c.main_lua);
    // Copied for every row, though only the one calling Sprite_Make('hero') uses it: there the
    // sprite must load for the script to get as far as render.
    game.CopyDemoAsset("data/hero.png");
    for (const auto& file : c.files) game.Write(file.first, file.second);
    // The time bound matters because only one of these scripts calls TriggerExit: one whose error
    // went unnoticed would have nothing to make it stop.
    ChildResult run = testsupport::RunGame(game, {}, {}, hostile::kRunBoundMs);
    // A failed expectation does not leave the loop, so one bad row still lets the remaining
    // scripts run.
    EXPECT_TRUE(hostile::EndedInHostError(run, game, c.expected));
  }
}

}  // namespace
