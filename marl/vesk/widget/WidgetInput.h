// What the interactive widgets read from the window's input object: the mouse
// position in window pixels, held keys and typed characters. Without an input object
// the mouse is nowhere and nothing is held.
#pragma once

#include "marl/vesk/input/Key.h"

namespace vesk {

// Time carried by a key event without keys: one step of the input grid.
constexpr int kInputStepTime = 10;

void GetMousePosition(int* x, int* y);
bool IsKeyHeld(VeskKey key);
// The character the key types now, or 0.
char GetTypedChar(VeskKey key);
bool IsNumLockOn();

}  // namespace vesk
