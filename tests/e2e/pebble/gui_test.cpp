// The GUI group in the program: widgets driven by real clicks and keys that xdotool
// sends on an X server of the test's own, their callbacks heard through the log, the
// menu's selection seen on screen, and the errors of bad use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameHarness.h"
#include "tests/support/Screen.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::InOrder;
using testsupport::Pixel;
using testsupport::Screenshot;
using testsupport::WindowId;
using testsupport::Xdotool;
using testsupport::XServer;

namespace {

// Every callback prints one "ev ..." line. The window is 640 x 480, so script units
// are window pixels. F3 opens a yes/no dialog; End prints the widgets' state and ends.
const char kGuiGame[] = R"lua(
  print("started")
  local function show(...)
    local parts = {}
    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    print("ev " .. table.concat(parts, " "))
  end
  button = pebble.Button("Go", "F2")
  button:Move(20, 20)
  button:OnPress(function() show("press") end)
  slider = pebble.Slider{ min = 0, max = 10, value = 5, step = 1, length = 200,
                          on_change = function(v) show("slider", v) end }
  slider:Move(20, 80)
  prompt = pebble.Prompt{ text = "abc", on_change = function(t) show("change", t) end }
  prompt:OnConfirm(function(t) show("confirm", t) end)
  prompt:Move(20, 130)
  pebble.SetGuiStyle{ panel_color = { 0.9, 0.8, 0.2 } }
  menu = pebble.Menu{ items = { {label = "Alpha"}, {label = "Beta"},
                                {label = "Size", kind = "select", options = {"S", "M", "L"}} },
                      on_choose = function(i, v) show("menu", i, v) end }
  menu:Move(300, 20)
  local frames = 0
  function keypressed(name)
    if name == "F3" then
      pebble.ConfirmDialog("Sure?", function(yes) show("answer", yes) end)
      print("opened")
    end
    if name == "End" then
      print("final slider " .. slider:GetValue() .. " text " .. prompt:GetText())
      TriggerExit()
    end
  end
  function loop(dt)
    frames = frames + 1
    if frames == 10 then print("ready") end
    if frames > 4000 then TriggerExit() end
  end
)lua";

// Ends the game with End; xdotool's status is not checked, as the window may be gone
// before it is done.
ChildResult EndGame(const XServer& x, GameProcess* run) {
  Xdotool(x, {"sleep", "0.3", "key", "End"});
  return run->Finish(20000);
}

TEST(PebbleGui, WidgetsHearClicksKeysAndTyping) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(kGuiGame);
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  const std::string window = WindowId(x);
  ASSERT_FALSE(window.empty());
  EXPECT_TRUE(
      Xdotool(x, {// A click on the button, then its hot key.
                  "mousemove", "--window", "%1", "30", "30", "click", "1", "sleep", "0.2", "key", "F2",
                  // The slider's tab (at 5 of 10 in the middle of the track) dragged right.
                  "sleep", "0.2", "mousemove", "--window", "%1", "120", "87", "mousedown", "1", "sleep",
                  "0.1", "mousemove", "--window", "%1", "170", "87", "sleep", "0.1", "mousemove", "--window",
                  "%1", "190", "87", "sleep", "0.1", "mouseup", "1",
                  // A name typed into the prompt (all of its text selected on focus), confirmed.
                  "sleep", "0.2", "mousemove", "--window", "%1", "60", "140", "click", "1", "sleep", "0.2",
                  "key", "A", "n", "n", "Return",
                  // Tab moves the focus on to the menu: Down and Enter choose its second item.
                  "sleep", "0.2", "key", "Tab", "sleep", "0.2", "key", "Down", "Return",
                  // The pointer chooses the first one; then rests on the second.
                  "sleep", "0.3", "mousemove", "--window", "%1", "320", "28", "sleep", "0.2", "click", "1",
                  "sleep", "0.3", "mousemove", "--window", "%1", "320", "47", "sleep", "0.3"}));
  std::unique_ptr<vesk::Image> shot = Screenshot(x, window, game.path() + "/shot.png");
  ChildResult result = EndGame(x, &run);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(InOrder(result.err, {"ev press", "ev press", "ev slider", "ev change Ann", "ev confirm Ann",
                                   "ev menu 2 Beta", "ev menu 1 Alpha", "final slider"}))
      << result.err;
  const size_t final_line = result.err.find("final slider ");
  ASSERT_NE(final_line, std::string::npos);
  EXPECT_GE(std::stoi(result.err.substr(final_line + 13)), 8) << "the tab was dragged most of the way right";
  ASSERT_TRUE(shot);
  // The hovered item shows the menu's selection colour (blue), the one above it the
  // panel in the colour SetGuiStyle gave: at the cells' left edge, where no letter is.
  const unsigned selected = Pixel(*shot, 300, 42), plain = Pixel(*shot, 300, 23);
  EXPECT_GT(static_cast<int>(selected & 0xff), static_cast<int>(selected >> 16) + 50) << std::hex << selected;
  EXPECT_EQ(plain, 0xe6cc33u) << std::hex << plain;
}

TEST(PebbleGui, AnOpenDialogAloneTakesInputWhileTheLoopGoesOn) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // Every frame prints "tick" from the dialog's opening to its answer.
  GameFolder game(std::string(kGuiGame) + R"lua(
    local base_loop, base_keypressed, waiting = loop, keypressed, false
    function keypressed(name)
      base_keypressed(name)
      if name == "F3" then waiting = true end
      if name == "y" then waiting = false end
    end
    function loop(dt)
      base_loop(dt)
      if waiting then print("tick") end
    end
  )lua");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  EXPECT_TRUE(Xdotool(x, {// The prompt has the focus when the dialog opens.
                          "mousemove", "--window", "%1", "60", "140", "click", "1", "sleep", "0.2", "key",
                          "F3", "sleep", "0.4",
                          // A click on the button behind the dialog, its hot key, typing: none reach them.
                          "mousemove", "--window", "%1", "30", "30", "click", "1", "sleep", "0.1", "key",
                          "F2", "z", "z", "sleep", "0.4", "key", "y", "sleep", "0.3",
                          // Answered, the prompt hears typing again.
                          "key", "q"}));
  ChildResult result = EndGame(x, &run);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const size_t answer = result.err.find("ev answer true");
  ASSERT_NE(answer, std::string::npos) << result.err;
  const std::string before = result.err.substr(0, answer);
  EXPECT_EQ(before.find("ev press"), std::string::npos) << "the button heard input under the dialog";
  EXPECT_EQ(before.find("ev change"), std::string::npos) << "the prompt heard typing under the dialog";
  EXPECT_TRUE(InOrder(result.err, {"ev answer true", "ev change q"})) << result.err;
  EXPECT_TRUE(InOrder(before, {"opened", "tick", "tick"})) << "the loop stopped while the dialog was open\n"
                                                           << result.err;
}

// Integer prompts, dialogs' answers and menu items stay within both limits, and a menu's
// prompt items tell the script once, when editing ends, not on every key.
TEST(PebbleGui, IntegersKeepBothLimitsAndMenuPromptsReportOnceEditingEnds) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(R"lua(
    local function show(...) print("ev " .. table.concat({...}, " ")) end
    local n = pebble.IntegerPrompt{ value = -7, min = -10, max = -5 }
    n:SetValue(3) show("set negative", n:GetValue())
    n:Move(20, 300)
    local p = pebble.IntegerPrompt{ value = 7, min = 5, max = 10 }
    p:SetValue(1) show("set low", p:GetValue())
    p:SetValue(99) show("set high", p:GetValue())
    p:SetValue(7)
    p:OnConfirm(function(v) show("confirm", v, p:GetValue()) end)
    p:Move(20, 200)
    menu = pebble.Menu{ items = { {label = "Play"}, {label = "Name", kind = "prompt", text = "bob"},
                                  {label = "Lives", kind = "integer", value = 7, min = 5, max = 10} },
                        on_choose = function(i, v) show("menu", i, v) end }
    menu:Move(300, 20)
    local frames = 0
    function keypressed(name) if name == "End" then TriggerExit() end end
    function loop() frames = frames + 1 if frames == 10 then print("ready") end end
  )lua");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  EXPECT_TRUE(
      Xdotool(x, {// The integer prompt: its text replaced by 1, confirmed.
                  "mousemove", "--window", "%1", "40", "207", "click", "1", "sleep", "0.2", "key",
                  "BackSpace", "BackSpace", "1", "Return", "sleep", "0.2",
                  // The menu: the prompt item edited, then the integer item.
                  "key", "Tab", "sleep", "0.2", "key", "Down", "Return", "sleep", "0.1", "key", "a", "b", "c",
                  "sleep", "0.2", "key", "Return", "sleep", "0.2", "key", "Down", "Return", "sleep", "0.1",
                  "key", "BackSpace", "BackSpace", "1", "sleep", "0.2", "key", "Return", "sleep", "0.2"}));
  ChildResult result = EndGame(x, &run);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(InOrder(result.err, {"ev set negative -5\n", "ev set low 5\n", "ev set high 10\n",
                                   "ev confirm 5 5\n", "ev menu 2 ", "abc\n", "ev menu 3 5\n"}))
      << result.err;
  size_t name_reports = 0;
  for (size_t at = result.err.find("ev menu 2 "); at != std::string::npos;
       at = result.err.find("ev menu 2 ", at + 1)) {
    ++name_reports;
  }
  EXPECT_EQ(name_reports, 1u) << "the prompt item reported while it was typed in\n" << result.err;
}

// Hot keys and arrows leave the focus where it is: the arrows belong to the game until a
// slider has the focus, and a button's hot key presses it without taking the focus from
// the prompt being typed in.
TEST(PebbleGui, HotKeysAndArrowsLeaveTheFocusWhereItIs) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(std::string(kGuiGame) + R"lua(
    local base_keypressed = keypressed
    function keypressed(name)
      if name == "Right" then print("game heard Right, slider " .. slider:GetValue()) end
      base_keypressed(name)
    end
  )lua");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  EXPECT_TRUE(Xdotool(x, {// Nothing focused: the arrows are the game's.
                          "key", "Right", "Right", "sleep", "0.2",
                          // Typing in the prompt, the button's hot key, then Enter.
                          "mousemove", "--window", "%1", "60", "140", "click", "1", "sleep", "0.2", "key",
                          "x", "F2", "sleep", "0.2", "key", "y", "Return", "sleep", "0.2",
                          // A focused slider (its tab clicked) takes the arrows.
                          "mousemove", "--window", "%1", "120", "87", "click", "1", "sleep", "0.2", "key",
                          "Right", "sleep", "0.2"}));
  ChildResult result = EndGame(x, &run);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(
      InOrder(result.err, {"game heard Right, slider 5\n", "game heard Right, slider 5\n", "ev change x",
                           "ev press", "ev change xy", "ev confirm xy", "ev slider 6"}))
      << result.err;
  const size_t first_slider = result.err.find("ev slider");
  EXPECT_GT(first_slider, result.err.find("ev confirm xy")) << "an unfocused slider moved\n" << result.err;
}

// Escape answers every dialog with its cancelling answer, and a key a dialog took is not
// the game's: neither its callbacks nor pebble.WasKeyPressed hear it.
TEST(PebbleGui, EscapeCancelsDialogsAndKeysTheyTakeAreNotTheGames) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(std::string(kGuiGame) + R"lua(
    local base_keypressed, base_loop, was_open = keypressed, loop, false
    function keypressed(name)
      if name == "Escape" then print("game heard Escape") end
      if name == "F4" then pebble.MessageDialog("Hello", function() print("ev message closed") end) end
      base_keypressed(name)
    end
    function loop(dt)
      base_loop(dt)
      if pebble.WasKeyPressed("Escape") then print("loop saw Escape") end
      if pebble.IsDialogOpen() ~= was_open then
        was_open = pebble.IsDialogOpen()
        print("dialog open " .. tostring(was_open))
      end
    end
  )lua");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  EXPECT_TRUE(
      Xdotool(x, {"key",   "F3",  "sleep", "0.3",    "key",   "Escape", "sleep", "0.3",    "key",   "F4",
                  "sleep", "0.3", "key",   "Escape", "sleep", "0.3",    "key",   "Escape", "sleep", "0.3"}));
  ChildResult result = EndGame(x, &run);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(InOrder(
      result.err, {"opened", "dialog open true", "ev answer false", "dialog open false", "dialog open true",
                   "ev message closed", "dialog open false", "game heard Escape", "loop saw Escape"}))
      << result.err;
  for (const char* line : {"game heard Escape", "loop saw Escape"}) {
    const size_t first = result.err.find(line);
    EXPECT_EQ(result.err.find(line, first + 1), std::string::npos) << "a dialog's Escape reached the game\n"
                                                                   << result.err;
  }
}

// Callbacks set from a coroutine are kept, and called on the main thread even after
// the coroutine that made the widget or the dialog is collected.
TEST(PebbleGui, CallbacksFromCoroutinesOutliveThem) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(R"lua(
    local co = coroutine.create(function()
      made_in_co = pebble.Button("Co", "F5")
      made_in_co:OnPress(function() print("ev co press") end)
      pebble.ConfirmDialog("Quit?", function(yes) print("ev co answer " .. tostring(yes)) end)
    end)
    assert(coroutine.resume(co))
    co = nil
    made_in_main = pebble.Button("Main", "F6")
    made_in_main:Move(100, 0)
    coroutine.wrap(function() made_in_main:OnPress(function() print("ev main-made press") end) end)()
    collectgarbage() collectgarbage()
    local frames = 0
    function keypressed(name) if name == "End" then TriggerExit() end end
    function loop() frames = frames + 1 if frames == 10 then collectgarbage() print("ready") end end
  )lua");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  EXPECT_TRUE(
      Xdotool(x, {"key", "y", "sleep", "0.3", "key", "F5", "sleep", "0.2", "key", "F6", "sleep", "0.2"}));
  ChildResult result = EndGame(x, &run);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(InOrder(result.err, {"ev co answer true", "ev co press", "ev main-made press"})) << result.err;
  EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
}

// A menu without the focus: hovering selects, and the first click chooses.
TEST(PebbleGui, AnUnfocusedMenuFollowsThePointerAndChoosesOnTheFirstClick) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(std::string(kGuiGame) + R"lua(
    local base_loop, selection = loop, 1
    function loop(dt)
      base_loop(dt)
      if menu:GetSelection() ~= selection then
        selection = menu:GetSelection()
        print("selection " .. selection)
      end
    end
  )lua");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  EXPECT_TRUE(Xdotool(x, {"mousemove", "--window", "%1", "320", "47", "sleep", "0.3", "mousemove", "--window",
                          "%1", "320", "28", "sleep", "0.2", "click", "1", "sleep", "0.3"}));
  ChildResult result = EndGame(x, &run);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(InOrder(result.err, {"selection 2", "selection 1", "ev menu 1 Alpha"})) << result.err;
}

TEST(PebbleGui, BadUseIsAScriptErrorNamingTheFunction) {
  struct Case {
    const char* code;
    const char* error;
  };
  const Case cases[] = {
      {"pebble.Button(5)", "pebble.Button: bad argument #1 (string expected, got number)"},
      {"pebble.Button('Go', 'Escpe')", "pebble.Button: bad argument #2 (unknown key name 'Escpe')"},
      {"pebble.Button('Go'):OnPress(1)",
       "pebble.Button:OnPress: bad argument #1 (function expected, got number)"},
      {"pebble.Slider('x')", "pebble.Slider: bad argument #1 (table expected, got string)"},
      {"pebble.Slider{min = 2, max = 1}",
       "pebble.Slider: bad argument #1 (min must not exceed max in field 'max')"},
      {"pebble.Slider{step = 0}",
       "pebble.Slider: bad argument #1 (step must be above 0 and at most a millionth of the range in field "
       "'step')"},
      {"pebble.Slider{min = 'a'}", "pebble.Slider: bad argument #1 (number expected for field 'min')"},
      {"pebble.Prompt{on_confirm = 3}",
       "pebble.Prompt: bad argument #1 (function expected for field 'on_confirm')"},
      {"pebble.IntegerPrompt{min = 5, max = 1}",
       "pebble.IntegerPrompt: bad argument #1 (min must not exceed max in field 'max')"},
      {"pebble.Menu{}", "pebble.Menu: bad argument #1 (table of items expected for field 'items')"},
      {"pebble.Menu{items = {}}",
       "pebble.Menu: bad argument #1 (a menu needs at least one item in field 'items')"},
      {"pebble.Menu{items = {{kind = 'choice'}}}",
       "pebble.Menu: bad argument #1 (string expected for field 'label')"},
      {"pebble.Menu{items = {{label = 'x', kind = 'radio'}}}",
       "pebble.Menu: bad argument #1 (unknown item kind 'radio')"},
      {"pebble.Menu{items = {{label = 'k', kind = 'key', value = 'Spcae'}}}",
       "pebble.Menu: bad argument #1 (unknown key name 'Spcae')"},
      {"pebble.Menu{items = {{label = 'n', kind = 'integer', min = 5, max = 1}}}",
       "pebble.Menu: bad argument #1 (min must not exceed max in field 'max')"},
      {"pebble.Menu{items = {{label = 's', kind = 'select', options = {}}}}",
       "pebble.Menu: bad argument #1 (a select item needs strings in field 'options')"},
      {"pebble.Menu{items = {{label = 'a'}}}:SetSelection(2)",
       "pebble.Menu:SetSelection: bad argument #1 (no item '2')"},
      {"pebble.ConfirmDialog('q')", "pebble.ConfirmDialog: expected 2 arguments, got 1"},
      {"pebble.InputDialog('q', 'a', 'b')",
       "pebble.InputDialog: bad argument #3 (function expected, got string)"},
      {"pebble.IntegerDialog('q', 1, 5, 1, print)",
       "pebble.IntegerDialog: bad argument #4 (max below min '1')"},
      {"pebble.SetGuiStyle{font_size = -1}",
       "pebble.SetGuiStyle: bad argument #1 (number above 0 and up to 480 expected for field 'font_size')"},
      {"pebble.SetGuiStyle{text_color = 'red'}",
       "pebble.SetGuiStyle: bad argument #1 (table expected for field 'text_color')"},
      // Sizes beyond a limit name the limit.
      {"pebble.Slider{length = 1e9}",
       "pebble.Slider: bad argument #1 (length must be above 0 and at most 100000 in field 'length')"},
      {"pebble.Slider{max = math.huge}",
       "pebble.Slider: bad argument #1 (finite number expected for field 'max')"},
      {"pebble.Prompt{max_length = 1e9}",
       "pebble.Prompt: bad argument #1 (max_length must be from 1 to 1000000 in field 'max_length')"},
      {"pebble.Prompt{width = 1e9}",
       "pebble.Prompt: bad argument #1 (width must be above 0 and at most 64000 in field 'width')"},
      {"pebble.Menu{items = {{label = 'a'}}, height = -1}",
       "pebble.Menu: bad argument #1 (height must be from 0 to 100000 in field 'height')"},
      // The label's text is quoted only in part.
      {"pebble.Button(string.rep('a', 4097))",
       "pebble.Button: bad argument #1 (label longer than 4096 bytes '"
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa')"},
      {"pebble.Menu{items = {{label = string.rep('a', 4097)}}}",
       "pebble.Menu: bad argument #1 (label longer than 4096 bytes in field 'label')"},
      // A misspelt field is named, with the ones the function knows.
      {"pebble.Slider{ on_chnage = print }",
       "pebble.Slider: bad argument #1 (unknown field, expected one of min, max, value, step, vertical, "
       "length, "
       "on_change, got 'on_chnage')"},
      {"pebble.SetGuiStyle{ bogus = 1 }",
       "pebble.SetGuiStyle: bad argument #1 (unknown field, expected one of font_size, text_color, "
       "panel_color, "
       "got 'bogus')"},
      {"pebble.Prompt{ 'abc' }",
       "pebble.Prompt: bad argument #1 (unknown field, expected one of text, max_length, width, on_change, "
       "on_confirm, got '[1]')"},
      {"pebble.Menu{items = {{label = 'a', txt = 'b'}}}",
       "pebble.Menu: bad argument #1 (unknown field, expected one of label, kind, got 'txt')"},
      {"pebble.Menu{items = {{label = 'a'}}, on_chose = print}",
       "pebble.Menu: bad argument #1 (unknown field, expected one of items, width, height, on_choose, got "
       "'on_chose')"},
  };
  std::string script =
      "local function try(code)\n"
      "  local ok, message = pcall(loadstring(code, '=try'))\n"
      "  print('got ' .. (ok and 'no error' or tostring(message):gsub('^[^:]*:%d+: ', '')))\n"
      "end\n";
  for (const Case& c : cases) script += "try([==[" + std::string(c.code) + "]==])\n";
  script += "TriggerExit()\nfunction loop() end\n";
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  GameFolder game(script);
  ChildResult result = testsupport::RunGame(game, {}, {x.DisplayEntry()});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(std::string("got ") + c.error + "\n");
  EXPECT_TRUE(InOrder(result.err, expected)) << result.err;
}

TEST(PebbleGui, CallbacksMayDropWidgetsReloadDropsTheRestAndErrorsEndTheGame) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // F6 and F8 press two buttons in one frame (F5 stalls the game while they are sent):
  // the first one's callback drops and collects both, so the second's never runs. Then
  // a dialog is open when F12 reloads.
  GameFolder game(std::string(kGuiGame) + R"lua(
    first, second = pebble.Button("First", "F6"), pebble.Button("Second", "F8")
    first:OnPress(function()
      first, second = nil, nil
      collectgarbage() collectgarbage()
      print("first ran")
    end)
    second:OnPress(function() print("second ran") end)
    function keypressed(name)
      if name == "F7" then pebble.MessageDialog("Waiting") end
      if name == "F5" then
        local t = pebble.GetTime()
        while pebble.GetTime() - t < 0.6 do end
      end
    end
    button:OnPress(function() error("boom in a callback") end)
  )lua");
  GameProcess run(game, {x.DisplayEntry()});
  ASSERT_TRUE(run.WaitForLog("ready"));
  EXPECT_TRUE(Xdotool(x, {"sleep", "0.2", "key", "F5", "sleep", "0.1", "key", "F6", "F8", "sleep", "0.8",
                          "key", "F7", "sleep", "0.3", "key", "F12"}));
  // The new game gets its own widgets; its button's callback fails.
  if (run.WaitForLog("lua closed")) {
    EXPECT_TRUE(Xdotool(x, {"sleep", "0.5", "key", "F2"}));
  }
  ChildResult result = run.Finish(20000);
  EXPECT_TRUE(InOrder(result.err, {"started", "first ran", "lua closed", "started", "boom in a callback"}))
      << result.err;
  EXPECT_EQ(result.err.find("second ran"), std::string::npos) << "a dropped widget's callback ran";
  EXPECT_NE(result.exit_code, 0) << "a callback's error ends the game as one in loop does";
  EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
}

}  // namespace
