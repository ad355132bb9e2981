/*
 * Turns raw press amounts into press, double-press, repeat and release events, and keeps the
 * per-frame flags and mean amount beside them. Samples enter through OnOsSample, elapsed time
 * through Think, and both change the held state through SetIsDown. Think also finishes releases
 * that OnOsSample postponed. StartFrame opens a new frame and leaves the held state and running
 * timers alone.
 */
#include "marl/vesk/input/KeyState.h"

#include "marl/vesk/base/Log.h"
#include "marl/vesk/input/KeyEvent.h"

namespace vesk {

// Suppressing events affects presses only: a silent press neither sets the press flags nor arms
// the double-press timer, while a release is still reported.
int KeyState::SetIsDown(bool down, bool generate_events) {
  if (down == is_down) return kKeyEventNone;
  is_down = down;
  is_down_frame |= down;
  if (!down) {
    is_released_frame = true;
    return kKeyEventRelease;
  }
  if (!generate_events) return kKeyEventNone;
  is_pressed_frame = true;
  is_new_press_frame = true;
  // Clearing the timer stops a third quick press from pairing with the second: presses at 0, 100
  // and 180 ms give press, double press, press.
  if (double_press_timer > 0) {
    double_press_timer = 0;
    return kKeyEventDoublePress;
  }
  double_press_timer = kDoublePressTime;
  return kKeyEventPress;
}

int KeyState::ForceRelease() {
  press_amount = 0;
  return SetIsDown(false, true);
}

void KeyState::AccumulateFrame(int dt) {
  // Nothing to weigh when no time has passed at all.
  if (frame_time + dt > 0) {
    // A mean of 1 over 10 ms followed by 30 ms at 0 gives (10 * 1 + 30 * 0) / 40 = 0.25.
    frame_press_amount = (frame_time * frame_press_amount + dt * press_amount) / (frame_time + dt);
  }
  frame_time += dt;
  if (double_press_timer > 0) double_press_timer -= dt;
}

void KeyState::StartFrame() {
  frame_press_amount = press_amount;
  frame_time = 0;
  is_down_frame = is_down;
  is_pressed_frame = false;
  is_new_press_frame = false;
  is_released_frame = false;
}

void KeyState::MarkEvent(int kind) {
  if (kind == kKeyEventPress || kind == kKeyEventDoublePress) {
    is_new_press_frame = true;
    is_pressed_frame = true;
  } else if (kind == kKeyEventRepeat) {
    is_pressed_frame = true;
  } else {
    VESK_ASSERT(false);
  }
}

int FullKeyState::OnOsSample(float amount) {
  last_os_amount = amount;
  if (amount > 0) {
    press_amount = amount;
    release_countdown = release_delay;
    if (is_down) return is_sample_repeat ? kKeyEventRepeat : kKeyEventNone;
    repeat_timer = kRepeatDelay;
    return SetIsDown(true, true);
  }
  if (!is_down) return kKeyEventNone;
  if (release_delay != 0) {
    // The release comes from Think once the delay has run out.
    if (!is_sample_repeat) press_amount = 0;
    return kKeyEventNone;
  }
  press_amount = 0;
  return SetIsDown(false, true);
}

int FullKeyState::Think(int dt) {
  if (dt == 0) return kKeyEventNone;
  // Runs before any release below, so the elapsed time is weighed with the amount that held during
  // it.
  AccumulateFrame(dt);
  if (!is_down) return kKeyEventNone;
  if (last_os_amount == 0) {
    release_countdown -= dt;
    if (release_countdown <= 0) {
      press_amount = 0;
      return SetIsDown(false, true);
    }
  }
  if (is_sample_repeat) return kKeyEventNone;
  repeat_timer -= dt;
  if (repeat_timer > 0) return kKeyEventNone;
  MarkEvent(kKeyEventRepeat);
  // Adding keeps the overshoot: 5 ms left and a dt of 20 give -15, then 45 until the next repeat.
  // One call yields at most one repeat.
  repeat_timer += kRepeatInterval;
  return kKeyEventRepeat;
}

}  // namespace vesk
