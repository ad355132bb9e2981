// Keys, mouse and joysticks, for scripts. Keys are named as the game library names
// them (vesk::GetKeyName: "Escape", "A", "Left shift", "Key pad enter", "Left mouse
// button", "Joystick #1 button #3"), the case of ASCII letters ignored. Positions are
// in script units (640 x 480 whatever the window's size).
//   pebble.IsKeyDown(name)         -> held at any moment of this frame
//   pebble.WasKeyPressed(name)     -> pressed this frame (repeats not counted)
//   pebble.WasKeyReleased(name)    -> released this frame
//   pebble.GetMousePosition()      -> x, y
//   pebble.SetMouseVisible(bool)   the pointer over the focused window
//   pebble.GetJoystickCount()      -> joysticks found at start-up
//   pebble.GetJoystickAxis(j, a)   -> -1..1 (joystick and axis from 1); 0 when missing
// The key functions refuse a name no key has.
#pragma once

#include <lua.hpp>
#include <optional>
#include <string_view>
#include <tuple>

#include "marl/core/Binding.h"
#include "marl/vesk/input/Key.h"

namespace marl {
namespace pebble {

// The key a script names; nothing for a name no key that can be held has.
std::optional<vesk::VeskKey> FindScriptKey(std::string_view name);

binding::Checked<bool> IsKeyDown(std::string_view name);
binding::Checked<bool> WasKeyPressed(std::string_view name);
binding::Checked<bool> WasKeyReleased(std::string_view name);
std::tuple<float, float> GetMousePosition();
void SetMouseVisible(bool is_visible);
int GetJoystickCount();
// Positive right on the first axis, up on the second, towards the "+" key on the others.
float GetJoystickAxis(int joystick, int axis);

}  // namespace pebble

void RegisterPebbleInput(lua_State* L);
}  // namespace marl
