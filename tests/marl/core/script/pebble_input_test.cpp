// The input group's argument checks and key-name errors, on a bare Lua state: the
// refusals happen before any input object is needed.
#include <gtest/gtest.h>

#include <string>

#include "marl/core/script/PebbleInput.h"

namespace {

// Each test gets a fresh interpreter, with the global table pebble made before RegisterPebbleInput
// runs. The scripts below reach the functions through that table.
class PebbleInputTest : public ::testing::Test {
 protected:
  PebbleInputTest() : L(luaL_newstate()) {
    luaL_openlibs(L);
    lua_newtable(L);
    lua_setglobal(L, "pebble");
    marl::RegisterPebbleInput(L);
  }
  ~PebbleInputTest() override { lua_close(L); }

  // The error message of running `code`, without the chunk's position; "" when it ran.
  std::string ErrorOf(const std::string& code) {
    // The chunk is loaded under the name "=t", which Lua shows as "t", so an error raised on its
    // only line starts with this text.
    const char kPosition[] = "t:1: ";
    // A chunk that does not compile and one that fails while running both leave their message on
    // top of the stack, so one path below handles both.
    if (luaL_loadbuffer(L, code.data(), code.size(), "=t") == 0 && lua_pcall(L, 0, 0, 0) == 0) return "";
    // The text is copied before the pop, because Lua's pointer is only good while the value is on
    // the stack.
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    // sizeof counts the terminating zero, so the cut is 5 characters. A message with no position
    // in front comes back whole.
    return message.rfind(kPosition, 0) == 0 ? message.substr(sizeof(kPosition) - 1) : message;
  }

  lua_State* L;
};

TEST_F(PebbleInputTest, WrongArgumentsAndUnknownKeyNamesRaiseErrorsNamingTheFunction) {
  struct Case {
    const char* code;
    const char* error;
  };
  // The doubled backslashes leave the escapes for Lua to decode, so the function gets raw bytes.
  // The message must spell them as three decimal digits: a zero byte comes back as \000, since a
  // raw one would cut the text off in ErrorOf. An explicit nil counts as an argument, as
  // GetJoystickCount(nil) shows.
  const Case cases[] = {
      {"pebble.IsKeyDown('Escpe')", "pebble.IsKeyDown: bad argument #1 (unknown key name 'Escpe')"},
      {"pebble.WasKeyPressed('')", "pebble.WasKeyPressed: bad argument #1 (unknown key name '')"},
      {"pebble.WasKeyReleased('None')", "pebble.WasKeyReleased: bad argument #1 (unknown key name 'None')"},
      {"pebble.IsKeyDown('Any')", "pebble.IsKeyDown: bad argument #1 (unknown key name 'Any')"},
      {"pebble.IsKeyDown('\\195\\137scape')",
       "pebble.IsKeyDown: bad argument #1 (unknown key name '\\195\\137scape')"},
      {"pebble.IsKeyDown('Esc\\0ape')", "pebble.IsKeyDown: bad argument #1 (unknown key name 'Esc\\000ape')"},
      {"pebble.IsKeyDown('Joystick #0 button #1')",
       "pebble.IsKeyDown: bad argument #1 (unknown key name 'Joystick #0 button #1')"},
      {"pebble.IsKeyDown(27)", "pebble.IsKeyDown: bad argument #1 (string expected, got number)"},
      {"pebble.IsKeyDown()", "pebble.IsKeyDown: expected 1 argument, got 0"},
      {"pebble.WasKeyPressed('A', 'B')", "pebble.WasKeyPressed: expected 1 argument, got 2"},
      {"pebble.GetMousePosition(1)", "pebble.GetMousePosition: expected 0 arguments, got 1"},
      {"pebble.SetMouseVisible('yes')",
       "pebble.SetMouseVisible: bad argument #1 (boolean expected, got string)"},
      {"pebble.GetJoystickCount(nil)", "pebble.GetJoystickCount: expected 0 arguments, got 1"},
      {"pebble.GetJoystickAxis(1)", "pebble.GetJoystickAxis: expected 2 arguments, got 1"},
      {"pebble.GetJoystickAxis(1, 'x')",
       "pebble.GetJoystickAxis: bad argument #2 (number expected, got string)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.code), c.error) << c.code;
}

TEST(PebbleInputKeys, ScriptNamesAreTheLibrarysNames) {
  struct Case {
    const char* name;
    vesk::VeskKey key;
  };
  // Names count joysticks, buttons and axes from one, the key functions from zero: "Joystick #1
  // button #3" is button 2 of joystick 0. Upper and lower case are alike, as "joystick #2 LEFT"
  // shows.
  const Case cases[] = {
      {"Escape", vesk::VeskKey(27, -1)},
      {"Tab", vesk::VeskKey(9, -1)},
      {"Left shift", vesk::kKeyLeftShift},
      {"F1", vesk::VeskKey(129, -1)},
      {"Key pad enter", vesk::VeskKey(174, -1)},
      {"a", vesk::VeskKey('a', -1)},
      {"space bar", vesk::VeskKey(' ', -1)},
      {"Left mouse button", vesk::VeskKey::GetMouseButton(0)},
      {"Joystick #1 button #3", vesk::VeskKey::GetJoystickButton(2, 0)},
      {"Joystick axis #3 +", vesk::VeskKey::GetJoystickAxisPos(2, vesk::kDeviceAnyJoystick)},
      {"joystick #2 LEFT", vesk::VeskKey::GetJoystickLeft(1)},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::pebble::FindScriptKey(c.name), c.key) << c.name;
  // The whole name has to match, so the trailing space in "enter " is enough to refuse it.
  for (const char* unknown : {"", "None", "Any", "Escpe", "arrow_left", "enter ",
                              // the stick's first two axes are named by direction
                              "Joystick axis #1 +"}) {
    EXPECT_FALSE(marl::pebble::FindScriptKey(unknown).has_value()) << unknown;
  }
}

}  // namespace
