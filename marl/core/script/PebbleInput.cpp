/*
 * Answers scripts' questions about keys, mouse and joysticks from the window's input object. Key
 * functions first turn the name into a key through FindScriptKey and refuse an unknown one as
 * argument 1. Presses and releases also depend on the dialog flag that CallInputHandlers sets, so
 * that must run earlier in the frame for them to be current.
 */
#include "marl/core/script/PebbleInput.h"

#include "marl/core/Services.h"
#include "marl/core/script/PebbleInputEvents.h"
#include "marl/core/script/ScriptUnits.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/KeyNames.h"

namespace marl {
namespace pebble {

namespace {

constexpr char kUnknownKeyName[] = "unknown key name";
// Axes a joystick key can name ("axis #1" to "axis #6").
constexpr int kNumJoystickAxes = 6;

}  // namespace

// Turns the library's kNoKey into an empty optional, so callers cannot query a key that does not
// exist.
std::optional<vesk::VeskKey> FindScriptKey(std::string_view name) {
  vesk::VeskKey key = vesk::FindKeyByName(name);
  if (key == vesk::kNoKey) return std::nullopt;
  return key;
}

binding::Checked<bool> IsKeyDown(std::string_view name) {
  std::optional<vesk::VeskKey> key = FindScriptKey(name);
  if (!key) return binding::Refuse<bool>(1, kUnknownKeyName);
  // Unlike the press and release queries, this ignores the dialog flag: a held key reads as down
  // even while a dialog takes the keys.
  return input()->IsKeyDownFrame(*key);
}

binding::Checked<bool> WasKeyPressed(std::string_view name) {
  std::optional<vesk::VeskKey> key = FindScriptKey(name);
  if (!key) return binding::Refuse<bool>(1, kUnknownKeyName);
  // The name is checked before the dialog flag, so a misspelt key is refused in every frame. The
  // false argument leaves out repeats.
  return !WereKeysTakenByDialog() && input()->WasKeyPressedFrame(*key, false);
}

binding::Checked<bool> WasKeyReleased(std::string_view name) {
  std::optional<vesk::VeskKey> key = FindScriptKey(name);
  if (!key) return binding::Refuse<bool>(1, kUnknownKeyName);
  return !WereKeysTakenByDialog() && input()->WasKeyReleasedFrame(*key);
}

std::tuple<float, float> GetMousePosition() {
  return {UnscaleX(static_cast<float>(input()->GetMouseX())),
          UnscaleY(static_cast<float>(input()->GetMouseY()))};
}

void SetMouseVisible(bool is_visible) { input()->ShowMouseCursor(is_visible); }

int GetJoystickCount() { return input()->GetNumJoysticks(); }

// A joystick unplugged since start-up keeps its number and reads 0 on every axis.
float GetJoystickAxis(int joystick, int axis) {
  // Scripts count from 1 and the library from 0, so both numbers are checked before 1 is
  // subtracted.
  if (joystick < 1 || joystick > input()->GetNumJoysticks() || axis < 1 || axis > kNumJoystickAxes) return 0;
  const int device = joystick - 1;
  // Each direction of an axis is a key of its own; amounts of 0 and 0.75 give -0.75.
  return input()->GetKeyPressAmountNow(vesk::VeskKey::GetJoystickAxisPos(axis - 1, device)) -
         input()->GetKeyPressAmountNow(vesk::VeskKey::GetJoystickAxisNeg(axis - 1, device));
}

}  // namespace pebble

void RegisterPebbleInput(lua_State* L) {
  binding::RegisterFunction(L, "pebble.IsKeyDown", &pebble::IsKeyDown);
  binding::RegisterFunction(L, "pebble.WasKeyPressed", &pebble::WasKeyPressed);
  binding::RegisterFunction(L, "pebble.WasKeyReleased", &pebble::WasKeyReleased);
  binding::RegisterFunction(L, "pebble.GetMousePosition", &pebble::GetMousePosition);
  binding::RegisterFunction(L, "pebble.SetMouseVisible", &pebble::SetMouseVisible);
  binding::RegisterFunction(L, "pebble.GetJoystickCount", &pebble::GetJoystickCount);
  binding::RegisterFunction(L, "pebble.GetJoystickAxis", &pebble::GetJoystickAxis);
}

}  // namespace marl
