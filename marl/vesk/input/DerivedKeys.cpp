/*
 * Holds the process-wide table of derived keys: a name and a list of alternative bindings for each
 * index. CreateDerivedKeys must run before anything else is allocated, because the basic keys are
 * constants whose indices have to match the order of allocation. The Bind functions all end in the
 * one that takes vectors, which checks its arguments and appends. ConfigureGuiKeys goes through
 * the same functions, while the fixed modifier keys are written straight into the table.
 */
#include "marl/vesk/input/DerivedKeys.h"

#include <utility>

#include "marl/vesk/base/Log.h"

namespace vesk {
namespace {

std::vector<std::string> gDerivedKeyNames;
// Parallel to gDerivedKeyNames: both grow in AllocateDerivedKey and shrink in ClearDerivedKeys, so
// one index serves both.
std::vector<std::vector<DerivedKeyBinding>> gDerivedKeyBindings;

constexpr VeskKey kLeftMouseButton = VeskKey::GetMouseButton(0);
constexpr VeskKey kRightMouseButton = VeskKey::GetMouseButton(1);

// Written directly: the fixed keys are out of the binding operations' reach.
void BindFixed(VeskKey derived_key, VeskKey first, VeskKey second) {
  // Two separate bindings rather than one with a modifier, so holding either key is enough.
  gDerivedKeyBindings[derived_key.index].push_back({first, {}, {}});
  gDerivedKeyBindings[derived_key.index].push_back({second, {}, {}});
}

}  // namespace

void CreateDerivedKeys() {
  // The order of these lines is the order of the indices, so a new basic key needs its constant
  // and its line in the same place. The allocation happens inside the assertion's argument, which
  // therefore has to be evaluated.
  VESK_ASSERT(kKeyEitherShift == AllocateDerivedKey("Shift"));
  VESK_ASSERT(kKeyEitherControl == AllocateDerivedKey("Control"));
  VESK_ASSERT(kKeyEitherAlt == AllocateDerivedKey("Alt"));
  VESK_ASSERT(kGuiKeyPageUp == AllocateDerivedKey("Gui page up"));
  VESK_ASSERT(kGuiKeyPageRight == AllocateDerivedKey("Gui page right"));
  VESK_ASSERT(kGuiKeyPageDown == AllocateDerivedKey("Gui page down"));
  VESK_ASSERT(kGuiKeyPageLeft == AllocateDerivedKey("Gui page left"));
  VESK_ASSERT(kGuiKeyScrollUp == AllocateDerivedKey("Gui scroll up"));
  VESK_ASSERT(kGuiKeyScrollRight == AllocateDerivedKey("Gui scroll right"));
  VESK_ASSERT(kGuiKeyScrollDown == AllocateDerivedKey("Gui scroll down"));
  VESK_ASSERT(kGuiKeyScrollLeft == AllocateDerivedKey("Gui scroll left"));
  VESK_ASSERT(kGuiKeyUp == AllocateDerivedKey("Gui up"));
  VESK_ASSERT(kGuiKeyRight == AllocateDerivedKey("Gui right"));
  VESK_ASSERT(kGuiKeyDown == AllocateDerivedKey("Gui down"));
  VESK_ASSERT(kGuiKeyLeft == AllocateDerivedKey("Gui left"));
  VESK_ASSERT(kGuiKeyConfirm == AllocateDerivedKey("Gui confirm"));
  VESK_ASSERT(kGuiKeyCancel == AllocateDerivedKey("Gui cancel"));
  VESK_ASSERT(kGuiKeyPrimaryClick == AllocateDerivedKey("Gui primary click"));
  VESK_ASSERT(kGuiKeySecondaryClick == AllocateDerivedKey("Gui secondary click"));
  VESK_ASSERT(kGuiKeySelectNext == AllocateDerivedKey("Gui select next"));
  VESK_ASSERT(kGuiKeySelectPrev == AllocateDerivedKey("Gui select prev"));
  // Ties the count to the last basic key; ClearDerivedKeys cuts the table back to this count.
  VESK_ASSERT(kGuiKeySelectPrev.index == kNumBasicDerivedKeys - 1);
  BindFixed(kKeyEitherShift, kKeyLeftShift, kKeyRightShift);
  BindFixed(kKeyEitherControl, kKeyLeftControl, kKeyRightControl);
  BindFixed(kKeyEitherAlt, kKeyLeftAlt, kKeyRightAlt);
  ConfigureGuiKeys(true, true, false);
}

VeskKey AllocateDerivedKey(const std::string& name) {
  gDerivedKeyNames.push_back(name);
  gDerivedKeyBindings.emplace_back();
  // The new key is the last entry: the first call gives index 0, and the first call after the 21
  // basic keys gives 21. Names are not checked for duplicates.
  return VeskKey(GetNumDerivedKeys() - 1, kDeviceDerived);
}

int GetNumDerivedKeys() { return static_cast<int>(gDerivedKeyNames.size()); }

const std::string& GetDerivedKeyName(int index) {
  VESK_ASSERT(index >= 0 && index < GetNumDerivedKeys());
  return gDerivedKeyNames[index];
}

// The reference lasts until the next AllocateDerivedKey, which may move the lists, and its
// contents change with binding and unbinding.
const std::vector<DerivedKeyBinding>& GetDerivedKeyBindings(int index) {
  VESK_ASSERT(index >= 0 && index < GetNumDerivedKeys());
  return gDerivedKeyBindings[index];
}

void UnbindDerivedKey(VeskKey derived_key) {
  VESK_ASSERT(derived_key.device == kDeviceDerived);
  int index = derived_key.index;
  VESK_ASSERT(index >= kNumFixedDerivedKeys && index < GetNumDerivedKeys());
  // A key with no bindings left is satisfied by nothing, so the next input update releases it if
  // it was down.
  gDerivedKeyBindings[index].clear();
}

void BindDerivedKey(VeskKey derived_key, VeskKey key) {
  BindDerivedKey(derived_key, key, std::vector<VeskKey>(), std::vector<bool>());
}

void BindDerivedKey(VeskKey derived_key, VeskKey key, VeskKey modifier, bool is_down) {
  BindDerivedKey(derived_key, key, std::vector<VeskKey>{modifier}, std::vector<bool>{is_down});
}

void BindDerivedKey(VeskKey derived_key, VeskKey key, VeskKey modifier1, VeskKey modifier2, bool is_down1,
                    bool is_down2) {
  BindDerivedKey(derived_key, key, std::vector<VeskKey>{modifier1, modifier2},
                 std::vector<bool>{is_down1, is_down2});
}

void BindDerivedKey(VeskKey derived_key, VeskKey key, const std::vector<VeskKey>& modifiers,
                    const std::vector<bool>& down) {
  VESK_ASSERT(derived_key.device == kDeviceDerived);
  int index = derived_key.index;
  VESK_ASSERT(index >= kNumFixedDerivedKeys && index < GetNumDerivedKeys());
  // Modifiers and flags are paired by position.
  VESK_ASSERT(modifiers.size() == down.size());
  for (size_t i = 0; i < modifiers.size(); ++i) {
    // A derived modifier must have a lower index than the key it modifies. The input update goes
    // through derived keys in rising order, so the modifier's state is already current when this
    // key is worked out.
    VESK_ASSERT(modifiers[i].device != kDeviceDerived || modifiers[i].index < index);
  }
  // Appends without looking for an equal binding. Bindings are alternatives, and the amounts of
  // all satisfied ones are added up, so a duplicate would count twice.
  gDerivedKeyBindings[index].push_back({key, modifiers, down});
}

void ConfigureGuiKeys(bool keyboard, bool mouse, bool joystick) {
  // Clearing first makes the call a replacement, so bindings added elsewhere to these keys are
  // lost as well. It relies on the gui keys having consecutive indices. With all three flags false
  // they stay unbound.
  for (int index = kGuiKeyPageUp.index; index <= kGuiKeySelectPrev.index; ++index) {
    UnbindDerivedKey(VeskKey(index, kDeviceDerived));
  }
  if (keyboard) {
    const std::pair<VeskKey, VeskKey> kKeyboardBindings[] = {
        {kGuiKeyPageUp, kKeyPageUp},
        {kGuiKeyPageUp, KeyPad(9)},
        {kGuiKeyPageDown, kKeyPageDown},
        {kGuiKeyPageDown, KeyPad(3)},
        {kGuiKeyUp, kKeyUp},
        {kGuiKeyUp, KeyPad(8)},
        {kGuiKeyRight, kKeyRight},
        {kGuiKeyRight, KeyPad(6)},
        {kGuiKeyDown, kKeyDown},
        {kGuiKeyDown, KeyPad(2)},
        {kGuiKeyLeft, kKeyLeft},
        {kGuiKeyLeft, KeyPad(4)},
        {kGuiKeyConfirm, kKeyEnter},
        {kGuiKeyConfirm, kKeyPadEnter},
        {kGuiKeyCancel, kKeyEscape},
    };
    for (const std::pair<VeskKey, VeskKey>& binding : kKeyboardBindings)
      BindDerivedKey(binding.first, binding.second);
    // Tab with Shift selects the previous item and Tab without it the next. Both require Alt to be
    // up, so Alt+Tab does neither.
    BindDerivedKey(kGuiKeySelectPrev, kKeyTab, kKeyEitherShift, kKeyEitherAlt, true, false);
    BindDerivedKey(kGuiKeySelectNext, kKeyTab, kKeyEitherShift, kKeyEitherAlt, false, false);
  }
  if (mouse) {
    BindDerivedKey(kGuiKeyScrollUp, kKeyMouseWheelUp);
    BindDerivedKey(kGuiKeyScrollDown, kKeyMouseWheelDown);
    BindDerivedKey(kGuiKeyPrimaryClick, kLeftMouseButton);
    BindDerivedKey(kGuiKeySecondaryClick, kRightMouseButton);
  }
  if (joystick) {
    constexpr int kAny = kDeviceAnyJoystick;
    BindDerivedKey(kGuiKeyUp, VeskKey::GetJoystickUp(kAny));
    BindDerivedKey(kGuiKeyRight, VeskKey::GetJoystickRight(kAny));
    BindDerivedKey(kGuiKeyDown, VeskKey::GetJoystickDown(kAny));
    BindDerivedKey(kGuiKeyLeft, VeskKey::GetJoystickLeft(kAny));
    BindDerivedKey(kGuiKeyConfirm, VeskKey::GetJoystickButton(0, kAny));
    // Up and left are also bound to Gui up and Gui left above, so one push of the stick holds both
    // the direction key and Gui select prev.
    for (VeskKey key : {VeskKey::GetJoystickUp(kAny), VeskKey::GetJoystickLeft(kAny),
                        VeskKey::GetJoystickAxisNeg(2, kAny), VeskKey::GetJoystickAxisNeg(3, kAny)}) {
      BindDerivedKey(kGuiKeySelectPrev, key);
    }
    for (VeskKey key : {VeskKey::GetJoystickDown(kAny), VeskKey::GetJoystickRight(kAny),
                        VeskKey::GetJoystickAxisPos(2, kAny), VeskKey::GetJoystickAxisPos(3, kAny)}) {
      BindDerivedKey(kGuiKeySelectNext, key);
    }
  }
}

void ClearDerivedKeys() {
  // Without this return, resize would add empty entries when fewer than the basic keys exist.
  // Indices freed below are given out again by later allocations.
  if (GetNumDerivedKeys() <= kNumBasicDerivedKeys) return;
  gDerivedKeyNames.resize(kNumBasicDerivedKeys);
  gDerivedKeyBindings.resize(kNumBasicDerivedKeys);
}

}  // namespace vesk
