// Key identifiers: every input the engine reacts to is a key made of an index and a
// device number. Names, derived-key bindings and key states live beside this header.
#pragma once

#include <cstdint>

namespace vesk {

constexpr int kDeviceKeyboard = -1;     // keyboard and mouse
constexpr int kDeviceAnyJoystick = -2;  // the union of all joysticks
constexpr int kDeviceDerived = -3;      // keys defined in terms of other keys

constexpr int kNumKeyboardKeys = 314;
constexpr int kNumJoystickKeys = 60;

// Keyboard-device indices the classification needs.
constexpr int kFirstMouseKeyIndex = 300;
constexpr int kFirstMouseButtonIndex = 306;

struct VeskKey {
  int16_t index;
  int16_t device;

  // The default is "no key", (-2, -1).
  constexpr VeskKey() : index(-2), device(kDeviceKeyboard) {}
  constexpr VeskKey(int index_value, int device_value)
      : index(static_cast<int16_t>(index_value)), device(static_cast<int16_t>(device_value)) {}

  // Any-joystick keys count as derived: they are computed from the real joysticks.
  bool IsDerivedKey() const { return device == kDeviceDerived || device == kDeviceAnyJoystick; }
  bool IsKeyboardKey() const;
  bool IsMouseKey() const { return device == kDeviceKeyboard && index >= kFirstMouseKeyIndex; }
  // Every device but the keyboard one, so derived keys answer true as well.
  bool IsJoystickKey() const { return device != kDeviceKeyboard; }
  bool IsMouseMotionKey() const;
  bool IsJoystickAxis() const;
  bool IsJoystickAxisPos() const { return IsJoystickAxis() && index % 2 == 0; }
  bool IsJoystickAxisNeg() const { return IsJoystickAxis() && index % 2 == 1; }
  bool IsJoystickHat() const;
  bool IsJoystickHatUp() const { return IsJoystickHat() && index % 4 == 0; }
  bool IsJoystickHatRight() const { return IsJoystickHat() && index % 4 == 1; }
  bool IsJoystickHatDown() const { return IsJoystickHat() && index % 4 == 2; }
  bool IsJoystickHatLeft() const { return IsJoystickHat() && index % 4 == 3; }
  bool IsJoystickButton() const;
  bool IsAnalogKey() const { return IsMouseMotionKey() || IsJoystickAxis() || IsJoystickHat(); }
  bool IsModifierKey() const;

  int GetJoystickAxisNum() const { return index / 2; }
  int GetJoystickHatNum() const { return (index - 12) / 4; }
  int GetJoystickButtonNum() const { return index - 28; }

  static constexpr VeskKey GetJoystickUp(int device) { return VeskKey(2, device); }
  static constexpr VeskKey GetJoystickRight(int device) { return VeskKey(0, device); }
  static constexpr VeskKey GetJoystickDown(int device) { return VeskKey(3, device); }
  static constexpr VeskKey GetJoystickLeft(int device) { return VeskKey(1, device); }
  static constexpr VeskKey GetJoystickAxisPos(int axis, int device) { return VeskKey(2 * axis, device); }
  static constexpr VeskKey GetJoystickAxisNeg(int axis, int device) { return VeskKey(2 * axis + 1, device); }
  static constexpr VeskKey GetJoystickHatUp(int hat, int device) { return VeskKey(12 + 4 * hat, device); }
  static constexpr VeskKey GetJoystickHatRight(int hat, int device) { return VeskKey(13 + 4 * hat, device); }
  static constexpr VeskKey GetJoystickHatDown(int hat, int device) { return VeskKey(14 + 4 * hat, device); }
  static constexpr VeskKey GetJoystickHatLeft(int hat, int device) { return VeskKey(15 + 4 * hat, device); }
  static constexpr VeskKey GetJoystickButton(int button, int device) { return VeskKey(28 + button, device); }
  static constexpr VeskKey GetMouseButton(int button) {
    return VeskKey(kFirstMouseButtonIndex + button, kDeviceKeyboard);
  }
};

// Compared as the pair (index, device).
constexpr bool operator==(VeskKey a, VeskKey b) { return a.index == b.index && a.device == b.device; }
constexpr bool operator!=(VeskKey a, VeskKey b) { return !(a == b); }
constexpr bool operator<(VeskKey a, VeskKey b) {
  return a.index != b.index ? a.index < b.index : a.device < b.device;
}

constexpr VeskKey kNoKey(-2, kDeviceKeyboard);
constexpr VeskKey kAnyKey(-1, kDeviceKeyboard);

// Keyboard keys named in code; the indices are those of the keyboard table
// (KeyNames.cpp, OsKeyTable.cpp). Letters and digits are their ASCII characters.
constexpr VeskKey kKeyBackspace(8, kDeviceKeyboard);
constexpr VeskKey kKeyTab(9, kDeviceKeyboard);
constexpr VeskKey kKeyEnter(13, kDeviceKeyboard);
constexpr VeskKey kKeyEscape(27, kDeviceKeyboard);
constexpr VeskKey kKeyF10(138, kDeviceKeyboard);
constexpr VeskKey kKeyF11(139, kDeviceKeyboard);
constexpr VeskKey kKeyF12(140, kDeviceKeyboard);
constexpr VeskKey kKeyRight(166, kDeviceKeyboard);
constexpr VeskKey kKeyLeft(167, kDeviceKeyboard);
constexpr VeskKey kKeyUp(168, kDeviceKeyboard);
constexpr VeskKey kKeyDown(169, kDeviceKeyboard);
constexpr VeskKey kKeyPadEnter(174, kDeviceKeyboard);
constexpr VeskKey kKeyDelete(190, kDeviceKeyboard);
constexpr VeskKey kKeyHome(191, kDeviceKeyboard);
constexpr VeskKey kKeyEnd(193, kDeviceKeyboard);
constexpr VeskKey kKeyPageUp(194, kDeviceKeyboard);
constexpr VeskKey kKeyPageDown(195, kDeviceKeyboard);
// The key pad's digit keys, 0 to 9.
constexpr VeskKey KeyPad(int digit) { return VeskKey(177 + digit, kDeviceKeyboard); }

// Keyboard-device keys named by the classification.
constexpr VeskKey kKeyLeftShift(155, kDeviceKeyboard);
constexpr VeskKey kKeyRightShift(156, kDeviceKeyboard);
constexpr VeskKey kKeyLeftControl(157, kDeviceKeyboard);
constexpr VeskKey kKeyRightControl(158, kDeviceKeyboard);
constexpr VeskKey kKeyLeftAlt(159, kDeviceKeyboard);
constexpr VeskKey kKeyRightAlt(160, kDeviceKeyboard);
constexpr VeskKey kKeyMouseUp(300, kDeviceKeyboard);
constexpr VeskKey kKeyMouseRight(301, kDeviceKeyboard);
constexpr VeskKey kKeyMouseDown(302, kDeviceKeyboard);
constexpr VeskKey kKeyMouseLeft(303, kDeviceKeyboard);
constexpr VeskKey kKeyMouseWheelUp(304, kDeviceKeyboard);
constexpr VeskKey kKeyMouseWheelDown(305, kDeviceKeyboard);

// Derived keys; their indices are fixed by the order in which start-up allocates them.
constexpr VeskKey kKeyEitherShift(0, kDeviceDerived);
constexpr VeskKey kKeyEitherControl(1, kDeviceDerived);
constexpr VeskKey kKeyEitherAlt(2, kDeviceDerived);
constexpr VeskKey kGuiKeyPageUp(3, kDeviceDerived);
constexpr VeskKey kGuiKeyPageRight(4, kDeviceDerived);
constexpr VeskKey kGuiKeyPageDown(5, kDeviceDerived);
constexpr VeskKey kGuiKeyPageLeft(6, kDeviceDerived);
constexpr VeskKey kGuiKeyScrollUp(7, kDeviceDerived);
constexpr VeskKey kGuiKeyScrollRight(8, kDeviceDerived);
constexpr VeskKey kGuiKeyScrollDown(9, kDeviceDerived);
constexpr VeskKey kGuiKeyScrollLeft(10, kDeviceDerived);
constexpr VeskKey kGuiKeyUp(11, kDeviceDerived);
constexpr VeskKey kGuiKeyRight(12, kDeviceDerived);
constexpr VeskKey kGuiKeyDown(13, kDeviceDerived);
constexpr VeskKey kGuiKeyLeft(14, kDeviceDerived);
constexpr VeskKey kGuiKeyConfirm(15, kDeviceDerived);
constexpr VeskKey kGuiKeyCancel(16, kDeviceDerived);
constexpr VeskKey kGuiKeyPrimaryClick(17, kDeviceDerived);
constexpr VeskKey kGuiKeySecondaryClick(18, kDeviceDerived);
constexpr VeskKey kGuiKeySelectNext(19, kDeviceDerived);
constexpr VeskKey kGuiKeySelectPrev(20, kDeviceDerived);

// Shift, Control and Alt keep their bindings; the rest of the basic set is configurable.
constexpr int kNumFixedDerivedKeys = 3;
constexpr int kNumBasicDerivedKeys = 21;

}  // namespace vesk
