// The input object: turns the operating system's raw samples into key states and key
// events once per window pass, replaying them on a 10 ms grid so that repeats, double
// presses, delayed releases and mouse-motion keys behave the same at any frame rate.
#pragma once

#include <array>
#include <list>
#include <vector>

#include "marl/vesk/input/InputHost.h"
#include "marl/vesk/input/InputSource.h"
#include "marl/vesk/input/Key.h"
#include "marl/vesk/input/KeyEvent.h"
#include "marl/vesk/input/KeyState.h"

namespace vesk {

class Input;

// Receives every key event the input object generates, after the window, from the
// first one dispatched after it starts listening.
class KeyListener {
 public:
  KeyListener() = default;
  KeyListener(const KeyListener&) = delete;
  KeyListener& operator=(const KeyListener&) = delete;
  virtual ~KeyListener();

  virtual void OnKeyEvent(const KeyEvent& event) = 0;

  // With the window's input object; each does nothing when already done.
  void StartListening();
  void StartListening(Input* input);
  void StopListening();
  bool IsListening() const { return input_ != nullptr; }

 private:
  friend class Input;
  Input* input_ = nullptr;
  std::list<KeyListener*>::iterator entry_;
};

class Input {
 public:
  // The window receives the key events first; it may be null (listeners only). The
  // operating-system source (not owned) is the default; without one, the input object
  // sees a window that is not open and moves no pointer.
  explicit Input(InputHost* window, InputSource* os_source = nullptr);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Replaces the operating-system side (not owned); null restores the default.
  void SetSource(InputSource* source);

  // The per-frame update; with reset, everything is released and the samples of the
  // pass are ignored.
  void Think(bool reset, int dt);

  // Key queries. A key of a joystick that is not open has no state: false or 0.
  bool IsKeyDownNow(VeskKey key) const;
  bool IsKeyDownFrame(VeskKey key) const;
  bool WasKeyPressedFrame(VeskKey key, bool include_repeats) const;
  bool WasKeyReleasedFrame(VeskKey key) const;
  float GetKeyPressAmountNow(VeskKey key) const;
  float GetKeyPressAmountFrame(VeskKey key) const;
  // The character the key types now, or 0.
  char GetAsciiValue(VeskKey key) const;

  int GetMouseX() const { return mouse_x_; }
  int GetMouseY() const { return mouse_y_; }
  bool IsNumLockSet() const { return is_num_lock_set_; }
  bool IsCapsLockSet() const { return is_caps_lock_set_; }
  int GetNumJoysticks() const { return num_joysticks_; }
  const std::vector<VeskKey>& GetDownKeysFrame() const { return down_keys_frame_; }
  const std::vector<VeskKey>& GetPressedKeysFrame() const { return pressed_keys_frame_; }
  // The text, pointer and wheel records that came with this frame's samples, oldest
  // first; none when the update was a reset.
  const std::vector<OsInputRecord>& GetInputRecordsFrame() const { return records_frame_; }
  // While a key event is dispatched: the sequence number (OsKeyEvent::sequence) of the
  // sample it comes from. Events of the timed steps (repeats, delayed releases) carry
  // the number of the sample that follows them, and so sort before it.
  unsigned GetEventSequence() const { return event_sequence_; }

  // Client coordinates.
  void SetMousePosition(int x, int y);
  // The wanted pointer visibility while the pointer is over the focused window.
  void ShowMouseCursor(bool is_shown);

  // The first key pressed this frame that is not derived and, unless allowed, not a
  // mouse button, a modifier or an analog key; kNoKey if none.
  VeskKey GetKeyPressedFrame(bool allow_mouse_buttons, bool allow_modifiers, bool allow_analog) const;
  // Runs engine frames until GetKeyPressedFrame finds a key. Returns kNoKey if the
  // window closes while waiting.
  VeskKey WaitForKeyPress(bool allow_mouse_buttons, bool allow_modifiers, bool allow_analog);

 private:
  friend class KeyListener;

  const KeyState* FindState(VeskKey key) const;
  KeyState* FindState(VeskKey key) {
    return const_cast<KeyState*>(static_cast<const Input*>(this)->FindState(key));
  }
  FullKeyState* FindFullState(VeskKey key);
  template <typename Visit>
  void ForEachState(Visit visit);

  void UpdateCursorVisibility();
  void RefreshJoysticksIfDue(int dt, bool* reset);
  void ReleaseAll();
  void RunGridStep();
  void ApplySample(VeskKey key, float amount);
  void OnKeyChange(VeskKey key, int kind);
  // Updates a derived or any-joystick key from the keys it is built from; adds it to
  // `released` when it went up.
  void UpdateDerivedKey(VeskKey key, std::vector<VeskKey>* released);
  void UpdateAllDerivedKeys(std::vector<VeskKey>* released);
  bool IsBindingSatisfied(int derived_index, size_t binding) const;
  bool IsTriggeredBy(VeskKey key, const std::vector<VeskKey>& pressed) const;
  void Dispatch(const KeyEvent& event);

  void AddListener(KeyListener* listener);
  void RemoveListener(KeyListener* listener);

  InputHost* window_;
  InputSource* os_source_;
  InputSource* source_;
  // Storage for each update's samples, kept so that a quiet frame allocates nothing.
  std::vector<OsKeyEvent> os_events_buffer_;
  std::vector<OsInputRecord> records_frame_;
  unsigned event_sequence_ = 0;
  int last_event_time_ = 0;
  bool has_event_time_ = false;
  int window_x_ = -1, window_y_ = -1;
  bool is_num_lock_set_ = false, is_caps_lock_set_ = false;
  float mouse_sensitivity_ = 1.0f;
  int mouse_x_ = 0, mouse_y_ = 0;
  int mouse_dx_ = 0, mouse_dy_ = 0;
  bool is_cursor_shown_ = true;
  bool is_os_cursor_shown_ = true;
  int num_joysticks_ = 0;
  int joystick_refresh_timer_ = 250;
  bool is_joystick_refresh_due_ = true;
  // Entries of listeners that stopped during a dispatch are nulled and swept after it;
  // listeners that start during a dispatch are appended and hear only later events.
  std::list<KeyListener*> listeners_;
  int dispatch_depth_ = 0;
  std::vector<VeskKey> down_keys_frame_;
  std::vector<VeskKey> pressed_keys_frame_;
  std::array<FullKeyState, kNumKeyboardKeys> keyboard_states_;
  std::vector<std::vector<FullKeyState>> joystick_states_;
  std::array<KeyState, kNumJoystickKeys> any_joystick_states_;
  std::vector<KeyState> derived_states_;
};

// The window's input object; null while there is no window. The window's
// SetCurrentWindow keeps it in step with window().
Input* input();
void SetCurrentInput(Input* input);

}  // namespace vesk
