/*
 * Reads the mouse and keys through the current input object, which is looked up on each call and
 * may be null.
 */
#include "marl/vesk/widget/WidgetInput.h"

#include <climits>

#include "marl/vesk/input/Input.h"

namespace vesk {

// INT_MIN in both coordinates stands for a mouse that is nowhere.
void GetMousePosition(int* x, int* y) {
  Input* in = input();
  *x = in != nullptr ? in->GetMouseX() : INT_MIN;
  *y = in != nullptr ? in->GetMouseY() : INT_MIN;
}

bool IsKeyHeld(VeskKey key) { return input() != nullptr && input()->IsKeyDownNow(key); }

char GetTypedChar(VeskKey key) { return input() != nullptr ? input()->GetAsciiValue(key) : 0; }

bool IsNumLockOn() { return input() != nullptr && input()->IsNumLockSet(); }

}  // namespace vesk
