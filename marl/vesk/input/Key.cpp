/*
 * Sorts keys into classes by comparing device and index with fixed ranges, which the inline tests
 * and number getters in the header build on.
 */
#include "marl/vesk/input/Key.h"

namespace vesk {

bool VeskKey::IsKeyboardKey() const {
  return device == kDeviceKeyboard && index < kFirstMouseKeyIndex && index != kNoKey.index &&
         index != kAnyKey.index;
}

// The range 300 to 305 includes both wheel keys, so IsAnalogKey holds for the wheel as well.
bool VeskKey::IsMouseMotionKey() const {
  return device == kDeviceKeyboard && index >= kKeyMouseUp.index && index <= kKeyMouseWheelDown.index;
}

bool VeskKey::IsJoystickAxis() const { return IsJoystickKey() && index >= 0 && index <= 11; }

bool VeskKey::IsJoystickHat() const { return IsJoystickKey() && index >= 12 && index <= 27; }

bool VeskKey::IsJoystickButton() const { return IsJoystickKey() && index >= 28 && index <= 59; }

bool VeskKey::IsModifierKey() const {
  if (device == kDeviceKeyboard) return index >= kKeyLeftShift.index && index <= kKeyRightAlt.index;
  return device == kDeviceDerived && index >= kKeyEitherShift.index && index <= kKeyEitherAlt.index;
}

}  // namespace vesk
