// The input object's queries, pointer control and listeners.
#include <algorithm>

#include "marl/vesk/base/EngineLoop.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/input/DerivedKeys.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/KeyNames.h"

namespace vesk {

// Null means the key has no state at present, which happens for a joystick that is not open or a
// derived key not yet updated. The queries below test for it and answer false or 0.
const KeyState* Input::FindState(VeskKey key) const {
  switch (key.device) {
    case kDeviceKeyboard:
      VESK_ASSERT(key.index >= 0 && key.index < kNumKeyboardKeys);
      return &keyboard_states_[key.index];
    case kDeviceAnyJoystick:
      VESK_ASSERT(key.index >= 0 && key.index < kNumJoystickKeys);
      return &any_joystick_states_[key.index];
    case kDeviceDerived:
      VESK_ASSERT(key.index >= 0 && key.index < GetNumDerivedKeys());
      // A key allocated since the last update has no state yet.
      return key.index < static_cast<int>(derived_states_.size()) ? &derived_states_[key.index] : nullptr;
    // Real joysticks are numbered from 0, so the device number indexes joystick_states_ directly
    // once it is below num_joysticks_.
    default:
      VESK_ASSERT(key.device >= 0 && key.index >= 0 && key.index < kNumJoystickKeys);
      return key.device < num_joysticks_ ? &joystick_states_[key.device][key.index] : nullptr;
  }
}

FullKeyState* Input::FindFullState(VeskKey key) {
  if (key.device == kDeviceKeyboard) {
    VESK_ASSERT(key.index >= 0 && key.index < kNumKeyboardKeys);
    return &keyboard_states_[key.index];
  }
  // Derived and any-joystick keys must not get here: they hold a plain KeyState, and their
  // negative device numbers fail this assertion.
  VESK_ASSERT(key.device >= 0 && key.index >= 0 && key.index < kNumJoystickKeys);
  return key.device < num_joysticks_ ? &joystick_states_[key.device][key.index] : nullptr;
}

bool Input::IsKeyDownNow(VeskKey key) const {
  const KeyState* state = FindState(key);
  return state && state->is_down;
}

bool Input::IsKeyDownFrame(VeskKey key) const {
  const KeyState* state = FindState(key);
  return state && state->is_down_frame;
}

// A repeat sets only the wider flag, so without include_repeats a held key counts just once, on
// its first press.
bool Input::WasKeyPressedFrame(VeskKey key, bool include_repeats) const {
  const KeyState* state = FindState(key);
  return state && (include_repeats ? state->is_pressed_frame : state->is_new_press_frame);
}

bool Input::WasKeyReleasedFrame(VeskKey key) const {
  const KeyState* state = FindState(key);
  return state && state->is_released_frame;
}

float Input::GetKeyPressAmountNow(VeskKey key) const {
  const KeyState* state = FindState(key);
  return state ? state->press_amount : 0;
}

float Input::GetKeyPressAmountFrame(VeskKey key) const {
  const KeyState* state = FindState(key);
  return state ? state->frame_press_amount : 0;
}

char Input::GetAsciiValue(VeskKey key) const {
  if (!key.IsKeyboardKey() || IsKeyDownNow(kKeyEitherAlt) || IsKeyDownNow(kKeyEitherControl)) return 0;
  constexpr int kKeyPad0 = 177, kKeyPad9 = 186;
  // Pad digits have no entry in the character table, so they type only through this branch: with
  // Num Lock on, index 182 gives '5'. With it off they fall through to GetKeyCharacter and yield
  // 0.
  if (key.index >= kKeyPad0 && key.index <= kKeyPad9 && is_num_lock_set_) {
    return static_cast<char>('0' + (key.index - kKeyPad0));
  }
  bool shift = IsKeyDownNow(kKeyEitherShift);
  // Caps Lock inverts Shift for letters alone: with both active 'a' stays 'a', while '1' still
  // becomes '!'.
  if (key.index >= 'a' && key.index <= 'z' && is_caps_lock_set_) shift = !shift;
  return GetKeyCharacter(key.index, shift);
}

void Input::SetMousePosition(int x, int y) { source_->SetMousePosition(x + window_x_, y + window_y_); }

void Input::ShowMouseCursor(bool is_shown) {
  is_cursor_shown_ = is_shown;
  UpdateCursorVisibility();
}

// The pointer is hidden only if that is wanted, the window has focus and the pointer lies inside
// the client area; otherwise the user would lose it over other windows.
void Input::UpdateCursorVisibility() {
  bool shown = is_cursor_shown_;
  if (!shown) {
    bool is_in_focus = false, focus_changed = false;
    int width = 0, height = 0;
    source_->GetWindowFocusState(&is_in_focus, &focus_changed);
    source_->GetWindowSize(&width, &height);
    // The far edges are exclusive: at width 640, x = 639 is inside and 640 is outside.
    shown = !is_in_focus || mouse_x_ < 0 || mouse_y_ < 0 || mouse_x_ >= width || mouse_y_ >= height;
  }
  // The source is called only when the visibility differs from what it was last told.
  if (shown != is_os_cursor_shown_) {
    source_->ShowMouseCursor(shown);
    is_os_cursor_shown_ = shown;
  }
}

VeskKey Input::GetKeyPressedFrame(bool allow_mouse_buttons, bool allow_modifiers, bool allow_analog) const {
  for (VeskKey key : pressed_keys_frame_) {
    if (key.IsDerivedKey()) continue;
    // Motion and wheel keys are mouse keys too, but allow_analog alone decides about them, so this
    // test lets them through.
    if (!allow_mouse_buttons && key.IsMouseKey() && !key.IsAnalogKey()) continue;
    if (!allow_modifiers && key.IsModifierKey()) continue;
    if (!allow_analog && key.IsAnalogKey()) continue;
    return key;
  }
  return kNoKey;
}

VeskKey Input::WaitForKeyPress(bool allow_mouse_buttons, bool allow_modifiers, bool allow_analog) {
  // A frame runs before the first look, so that the wait starts from a fresh list of pressed keys.
  CurrentEngineLoop()->Think();
  VeskKey key;
  while ((key = GetKeyPressedFrame(allow_mouse_buttons, allow_modifiers, allow_analog)) == kNoKey) {
    // Without a window no input arrives; waiting on would never end.
    if (!window_ || !window_->IsCreated()) return kNoKey;
    CurrentEngineLoop()->Think();
  }
  return key;
}

void Input::AddListener(KeyListener* listener) {
  // Iterators of a std::list survive other insertions and removals, so the listener can keep its
  // own entry and be removed later without a search.
  listener->entry_ = listeners_.insert(listeners_.end(), listener);
  listener->input_ = this;
}

void Input::RemoveListener(KeyListener* listener) {
  // During a dispatch the entry is only emptied, so that the walk over the list stays valid.
  if (dispatch_depth_ > 0) {
    *listener->entry_ = nullptr;
  } else {
    listeners_.erase(listener->entry_);
  }
  listener->input_ = nullptr;
}

// Leaving the list here keeps the input object from calling a destroyed listener.
KeyListener::~KeyListener() { StopListening(); }

void KeyListener::StartListening() { StartListening(input()); }

void KeyListener::StartListening(Input* input) {
  // A listener belongs to one input object at a time; starting with another one has no effect
  // until it has stopped.
  if (!input_ && input) input->AddListener(this);
}

void KeyListener::StopListening() {
  if (input_) input_->RemoveListener(this);
}

namespace {
Input* gInput = nullptr;
}  // namespace

Input* input() { return gInput; }

void SetCurrentInput(Input* input) { gInput = input; }

}  // namespace vesk
