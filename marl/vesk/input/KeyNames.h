// Key names and the characters keyboard keys type.
#pragma once

#include <string>
#include <string_view>

#include "marl/vesk/input/Key.h"

namespace vesk {

// The key's name: "A", "Left shift", "Joystick #2 button #3", a derived key's allocated
// name. Keyboard keys without a name give "".
std::string GetKeyName(VeskKey key);

// The key that GetKeyName calls `name`, ignoring the case of ASCII letters ("escape",
// "joystick #2 button #3", a derived key's allocated name); kNoKey when no key that can
// be held has that name ("None", "Any", "", anything else).
VeskKey FindKeyByName(std::string_view name);

// The character a keyboard-device index types with or without Shift, or 0. Letters are
// not adjusted for Caps Lock here and key pad digits type nothing (Num Lock is the
// input object's business).
char GetKeyCharacter(int index, bool is_shifted);

}  // namespace vesk
