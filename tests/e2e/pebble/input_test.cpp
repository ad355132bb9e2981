// The input group in the program: keys by the library's names, the input callbacks
// fed by real key presses, typing and clicks that xdotool sends to the window on an X
// server of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::HasCrashDump;
using testsupport::InOrder;
using testsupport::XServer;
using testsupport::Xdotool;

namespace {

// Every callback writes one "ev ..." line; `loop` writes what the key functions say in
// the frames where a callback ran. Keys of the watch list are checked by name each
// frame. The End key ends the game, so that every event sent before it is heard.
const char kEventLogger[] = R"lua(
  local frames, heard = 0, false
  local function show(...)
    local parts = {}
    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    print("ev " .. table.concat(parts, " "))
    heard = true
  end
  function keypressed(name, is_repeat)
    show("keypressed", name, is_repeat)
    if name == "End" then TriggerExit() end
  end
  function keyreleased(name) show("keyreleased", name) end
  function textinput(text) show("textinput", text) end
  function mousepressed(x, y, button) show("mousepressed", x, y, button) end
  function mousereleased(x, y, button) show("mousereleased", x, y, button) end
  function mousemoved(x, y) show("mousemoved", x, y) end
  function wheelmoved(dx, dy) show("wheelmoved", dx, dy) end
  local watched = { "Escape", "tab", "Left shift", "F1", "Key pad enter", "a", "Down", "Left mouse button" }
  local width, height = pebble.GetWindowSize()
  function loop(dt)
    frames = frames + 1
    if frames == 10 then print("ready") end
    local w, h = pebble.GetWindowSize()
    if w ~= width or h ~= height then
      width, height = w, h
      print("size", w, h)
    end
    if frames > 4000 then TriggerExit() end
    if not heard then return end
    heard = false
    local pressed, released = {}, {}
    for _, name in ipairs(watched) do
      if pebble.WasKeyPressed(name) then pressed[#pressed + 1] = name end
      if pebble.WasKeyReleased(name) then released[#released + 1] = name end
      -- A key released this frame was held in it.
      if pebble.WasKeyReleased(name) and not pebble.IsKeyDown(name) then released[#released] = name .. " never held" end
    end
    print("ev loop pressed: " .. table.concat(pressed, ",") .. " released: " .. table.concat(released, ","),
          "at", pebble.GetMousePosition())
    -- Long frames after the start, so that fast presses share a frame.
    if slow then
      local t = pebble.GetTime()
      while pebble.GetTime() - t < 0.1 do end
    end
  end
)lua";

// Presses a key that ends the program. xdotool's status is not checked: the window may
// be gone before xdotool is done with it; the program's end shows the key arrived.
void PressEndingKey(const XServer& x, const char* key) { Xdotool(x, {"sleep", "0.3", "key", key}); }

// Runs the logger (after `prelude`) until the End key, with xdotool sending
// `commands` and then End (apart: "type" takes every argument after it as text).
ChildResult RunDriven(const XServer& x, const std::string& prelude,
                      const std::vector<std::string>& commands) {
  GameFolder game(prelude + kEventLogger);
  GameProcess run(game, {x.DisplayEntry()});
  if (!run.WaitForLog("ready")) return run.Finish(1000);
  EXPECT_TRUE(Xdotool(x, commands));
  PressEndingKey(x, "End");
  return run.Finish(20000);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PebbleInput, KeysByFullNameAndEveryFastPress) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  ChildResult run =
      RunDriven(x, "slow = true\n", {"key",      "--delay", "150", "Escape", "Tab",  "shift", "F1",
                                     "KP_Enter", "keydown", "a",   "sleep",  "0.8",  "keyup", "a",
                                     "key",      "--delay", "12",  "Down",   "Down", "Down"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Each press and release is heard before the loop of the frame whose key state
  // shows it.
  for (const char* key : {"Escape", "Tab", "Left shift", "F1", "Key pad enter"}) {
    std::string watched = std::string(key) == "Tab" ? "tab" : key;
    EXPECT_TRUE(InOrder(run.err, {std::string("ev keypressed ") + key + " false", "pressed: " + watched}))
        << key << "\n"
        << run.err;
    EXPECT_TRUE(InOrder(run.err, {std::string("ev keypressed ") + key + " false",
                                  std::string("ev keyreleased ") + key, "released: " + watched}))
        << key << "\n"
        << run.err;
  }
  EXPECT_TRUE(InOrder(run.err, {"ev keypressed Escape", "ev keypressed Tab", "ev keypressed Left shift",
                                "ev keypressed F1", "ev keypressed Key pad enter", "ev keypressed A false",
                                "ev keypressed A true", "ev keyreleased A", "ev keypressed Down false",
                                "ev keyreleased Down", "ev keypressed Down false", "ev keyreleased Down",
                                "ev keypressed Down false", "ev keyreleased Down", "ev keypressed End"}))
      << run.err;
  // Three presses 12 ms apart in frames of 100 ms: every one is heard.
  EXPECT_EQ(Count(run.err, "ev keypressed Down"), 3u) << run.err;
  EXPECT_EQ(Count(run.err, "ev keyreleased Down"), 3u) << run.err;
  EXPECT_EQ(Count(run.err, " never held"), 0u) << run.err;
  EXPECT_EQ(Count(run.err, "ev textinput"), Count(run.err, "ev textinput a")) << "only the a types";
}

TEST(PebbleInput, TypedTextArrivesAfterItsKeyPress) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // ASCII only: xdotool types a character missing from the keymap by binding it to a
  // spare key and unbinding it right after the release, and SDL looks the key up when it
  // handles the event, so on a loaded machine such a character can come out as nothing.
  // Text beyond ASCII is covered where SDL's event is made (tests/vesk/os).
  ChildResult run = RunDriven(x, "", {"type", "--delay", "60", "Hi !"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(InOrder(run.err, {"ev keypressed Left shift false", "ev keypressed H false", "ev textinput H\n",
                                "ev keyreleased H", "ev keypressed I false", "ev textinput i\n",
                                "ev keypressed Space bar false", "ev textinput  \n", "ev textinput !\n",
                                "ev keypressed End"}))
      << run.err;
  EXPECT_EQ(Count(run.err, "ev textinput"), 4u) << run.err;
}

TEST(PebbleInput, MouseInScriptUnitsOnALargerWindow) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // The window made 800 x 600 (a pixel is 0.8 script units); the pointer is placed in
  // the window's own pixels.
  auto move = [](const char* px, const char* py) {
    return std::vector<std::string>{"mousemove", "--window", "%1", px, py, "sleep", "0.2"};
  };
  auto click = [](const char* button) { return std::vector<std::string>{"click", button, "sleep", "0.2"}; };
  std::vector<std::string> commands = {"windowsize", "--sync", "%1", "800", "600", "sleep", "0.3"};
  for (const std::vector<std::string>& step :
       {move("400", "300"), move("200", "150"), click("1"), move("625", "500"), click("3"), click("2"),
        click("4"), click("5")}) {
    commands.insert(commands.end(), step.begin(), step.end());
  }
  ChildResult run = RunDriven(x, "", commands);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // pebble.GetMousePosition, written by `loop` after "at", agrees in the same frame.
  EXPECT_TRUE(InOrder(
      run.err,
      {"size\t800\t600", "ev mousemoved 320 240", "at\t320\t240", "ev mousemoved 160 120", "at\t160\t120",
       "ev mousepressed 160 120 1", "ev mousereleased 160 120 1", "ev mousemoved 500 400",
       "ev mousepressed 500 400 2", "ev mousereleased 500 400 2", "ev mousepressed 500 400 3",
       "ev mousereleased 500 400 3", "ev wheelmoved 0 1", "ev wheelmoved 0 -1", "at\t500\t400"}))
      << run.err;
  // The button is a key too, pressed in the frame of its callback.
  EXPECT_TRUE(InOrder(run.err, {"ev mousepressed 160 120 1", "pressed: Left mouse button"})) << run.err;
  EXPECT_EQ(Count(run.err, "ev keypressed Left mouse"), 0u) << run.err;
  EXPECT_EQ(Count(run.err, "ev wheelmoved"), 2u) << run.err;
}

TEST(PebbleInput, ErrorInACallbackEndsTheProgramAsOneInLoop) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(R"(function keypressed(name, is_repeat)
  error("boom in keypressed " .. name)
end
local frames = 0
function loop(dt)
  frames = frames + 1
  if frames == 10 then print("ready") end
  if frames > 4000 then TriggerExit() end
end)");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready")) << run.Log();
  PressEndingKey(x, "x");
  ChildResult result = run.Finish(20000);
  ASSERT_TRUE(result.exited) << result.err;
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_TRUE(InOrder(result.err, {"Error at ", " - 0", "main.lua:2: boom in keypressed X"})) << result.err;
  EXPECT_TRUE(HasCrashDump(game.path()));
}

TEST(PebbleInput, JoystickQueriesWithoutJoysticks) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(R"(
    local frames = 0
    function loop(dt)
      frames = frames + 1
      if frames == 3 then
        print("count", pebble.GetJoystickCount())
        print("axes", pebble.GetJoystickAxis(1, 1), pebble.GetJoystickAxis(0, 1), pebble.GetJoystickAxis(-5, 99),
              pebble.GetJoystickAxis(2 ^ 40, 2), pebble.GetJoystickAxis(1, 0 / 0))
        print("buttons", pebble.IsKeyDown("Joystick #1 button #3"), pebble.WasKeyPressed("joystick button #1"),
              pebble.WasKeyReleased("Joystick #4 axis #5 -"))
        pebble.SetMouseVisible(false)
        pebble.SetMouseVisible(true)
        print("pointer", pebble.GetMousePosition())
        TriggerExit()
      end
    end)");
  ChildResult run = testsupport::RunGame(game, {}, {x.DisplayEntry()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* line : {"] count\t0\n", "] axes\t0\t0\t0\t0\t0\n", "] buttons\tfalse\tfalse\tfalse\n"}) {
    EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
  }
  EXPECT_NE(run.err.find("] pointer\t"), std::string::npos) << run.err;
}

}  // namespace
