// Per-key state and its rules for press, release, double press and auto-repeat.
#pragma once

namespace vesk {

constexpr int kDoublePressTime = 200;  // ms in which a second press is a double press
constexpr int kRepeatDelay = 500;      // ms from a press to its first repeat
constexpr int kRepeatInterval = 60;    // ms between later repeats

// The basic form, kept for derived and any-joystick keys. Operations return a key
// event kind (0 nothing, 1 release, 2 press, 3 repeat, 4 double press).
struct KeyState {
  float press_amount = 0;        // 1 for a held button, the analog value, or the sum for derived keys
  float frame_press_amount = 0;  // time-weighted mean over the current frame
  bool is_down = false;
  bool is_down_frame = false;       // held at any moment of the current frame
  int frame_time = 0;               // ms accounted in the current frame
  int double_press_timer = 0;       // ms left in which a press counts as a double press
  bool is_pressed_frame = false;    // press, repeat or double press this frame
  bool is_new_press_frame = false;  // press or double press this frame
  bool is_released_frame = false;

  int SetIsDown(bool down, bool generate_events);
  int ForceRelease();
  void AccumulateFrame(int dt);
  void StartFrame();
  void MarkEvent(int kind);
};

// The full form, kept for keyboard-device keys and the keys of each joystick, which
// are fed by operating-system samples.
struct FullKeyState : KeyState {
  float last_os_amount = 0;
  int release_countdown = 0;      // ms left before a key whose samples went to 0 is released
  int release_delay = 0;          // value of release_countdown on each positive sample; 0 releases at once
  bool is_sample_repeat = false;  // repeats come from positive samples instead of the timer
  int repeat_timer = 0;           // ms until the next timed repeat

  int OnOsSample(float amount);
  int Think(int dt);
};

}  // namespace vesk
