// The input update: samples replayed on a 10 ms grid into key states and key events.
#include "marl/vesk/input/Input.h"

#include <algorithm>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/input/DerivedKeys.h"

namespace vesk {
namespace {

constexpr int kGridStep = 10;                  // ms
constexpr int kJoystickRefreshInterval = 249;  // ms after which a due refresh runs
constexpr float kJoystickDeadZone = 0.2f;
// Mouse-motion key amount per device unit of motion within one step, at sensitivity 1.
constexpr float kMouseMotionScale = 3.0f / 10.0f;

constexpr int kMouseMotionReleaseDelay = 100;
constexpr int kMouseWheelReleaseDelay = 150;

bool IsPressKind(int kind) {
  return kind == kKeyEventPress || kind == kKeyEventRepeat || kind == kKeyEventDoublePress;
}

// The source of an input object without a window's: a window that is not open, as
// the window's own source reports before its OS window exists; pointer changes go
// nowhere.
class NoWindowSource : public InputSource {
 public:
  // One default event rather than none: Think asserts that there is at least one and reads the
  // last on a reset.
  std::vector<OsKeyEvent> GetInputEvents() override { return std::vector<OsKeyEvent>(1); }
  void GetWindowPosition(int* x, int* y) override { *x = *y = 0; }
  void GetWindowFocusState(bool* is_in_focus, bool* focus_changed) override {
    *is_in_focus = *focus_changed = false;
  }
  void GetWindowSize(int* width, int* height) override { *width = *height = 0; }
  void RefreshJoysticks() override {}
  int GetNumJoysticks() override { return 0; }
  void SetMousePosition(int, int) override {}
  void ShowMouseCursor(bool) override {}
};

NoWindowSource gNoWindowSource;

}  // namespace

// A null os_source falls back to the shared NoWindowSource, so os_source_ is never null. source_
// is initialised from os_source_, which must therefore be declared before it.
Input::Input(InputHost* window, InputSource* os_source)
    : window_(window), os_source_(os_source ? os_source : &gNoWindowSource), source_(os_source_) {
  for (VeskKey key : {kKeyMouseUp, kKeyMouseRight, kKeyMouseDown, kKeyMouseLeft}) {
    keyboard_states_[key.index].release_delay = kMouseMotionReleaseDelay;
    keyboard_states_[key.index].is_sample_repeat = false;
  }
  for (VeskKey key : {kKeyMouseWheelUp, kKeyMouseWheelDown}) {
    keyboard_states_[key.index].release_delay = kMouseWheelReleaseDelay;
    keyboard_states_[key.index].is_sample_repeat = true;
  }
}

Input::~Input() {
  for (KeyListener* listener : listeners_) {
    // Listeners may outlive the input, so their back pointers are cleared. Entries can be null
    // when a listener has stopped during a dispatch.
    if (listener) listener->input_ = nullptr;
  }
}

void Input::SetSource(InputSource* source) { source_ = source ? source : os_source_; }

// Devices in their fixed order: derived, any joystick, keyboard, then each joystick.
template <typename Visit>
void Input::ForEachState(Visit visit) {
  // The third argument of visit is null for derived and any-joystick keys, whose state is computed
  // from other keys. For keyboard and joystick keys it is the same object as the second.
  for (size_t i = 0; i < derived_states_.size(); ++i) {
    visit(VeskKey(static_cast<int>(i), kDeviceDerived), &derived_states_[i], nullptr);
  }
  for (int i = 0; i < kNumJoystickKeys; ++i)
    visit(VeskKey(i, kDeviceAnyJoystick), &any_joystick_states_[i], nullptr);
  for (int i = 0; i < kNumKeyboardKeys; ++i) {
    visit(VeskKey(i, kDeviceKeyboard), &keyboard_states_[i], &keyboard_states_[i]);
  }
  for (size_t device = 0; device < joystick_states_.size(); ++device) {
    for (int i = 0; i < kNumJoystickKeys; ++i) {
      FullKeyState* state = &joystick_states_[device][i];
      visit(VeskKey(i, static_cast<int>(device)), state, state);
    }
  }
}

// One update: bring derived keys up to date, fetch the samples, then either reset to the last
// sample or replay them all in order, and finally collect the keys that were down. The replay
// alternates grid steps with samples, so handlers see events in time order however long the frame
// was.
void Input::Think(bool reset, int dt) {
  // Derived keys may have been allocated or cleared since the last update.
  derived_states_.resize(GetNumDerivedKeys());
  std::vector<VeskKey> released;
  // Catches bindings changed between updates. Keys that lost their binding are reported as
  // released; keys that became held change state without a press event.
  UpdateAllDerivedKeys(&released);
  if (!released.empty()) Dispatch(KeyEvent(kKeyEventRelease, released));
  UpdateCursorVisibility();
  RefreshJoysticksIfDue(dt, &reset);

  // The list's storage is kept from frame to frame. Taken out of the member while in
  // use, so that an update run from inside a key handler cannot change it.
  std::vector<OsKeyEvent> os_events;
  os_events.swap(os_events_buffer_);
  if (source_ == os_source_) {
    os_source_->CollectInputEvents(&os_events);
  } else {
    os_events = source_->GetInputEvents();
  }
  source_->CollectInputRecords(&records_frame_);
  source_->GetWindowPosition(&window_x_, &window_y_);
  int n = static_cast<int>(os_events.size());
  VESK_ASSERT(n > 0);
  // A reset keeps only the last sample's lock states, cursor and time. The samples themselves are
  // not replayed, and held keys are released.
  if (reset) {
    const OsKeyEvent& last = os_events[n - 1];
    is_num_lock_set_ = last.is_num_lock_set;
    is_caps_lock_set_ = last.is_caps_lock_set;
    mouse_x_ = last.cursor_x - window_x_;
    mouse_y_ = last.cursor_y - window_y_;
    event_sequence_ = last.sequence;
    records_frame_.clear();
    ReleaseAll();
    // The replay resumes from now rather than stepping through the time spent reset.
    last_event_time_ = last.timestamp;
    has_event_time_ = true;
  }

  down_keys_frame_.clear();
  pressed_keys_frame_.clear();
  ForEachState([](VeskKey, KeyState* state, FullKeyState*) { state->StartFrame(); });

  for (int i = 0; i < n && !reset; ++i) {
    int t = os_events[i].timestamp;
    int t_prev = i > 0 ? os_events[i - 1].timestamp : last_event_time_;
    if (!has_event_time_) {
      // The very first sample has no predecessor, so no time passes before it.
      t_prev = last_event_time_ = t;
      has_event_time_ = true;
    }
    // Rounds up to the next multiple of 10. From 23 to a sample at 47 the steps at 30 and 40 run,
    // then the sample is applied. A step that falls exactly on a sample's time waits for the next
    // sample: from 50 to 65 the steps at 50 and 60 run.
    int g = (t_prev + kGridStep - 1) / kGridStep * kGridStep;
    if (t >= last_event_time_) last_event_time_ = t;
    event_sequence_ = os_events[i].sequence;
    for (; g < t; g += kGridStep) RunGridStep();

    is_num_lock_set_ = os_events[i].is_num_lock_set;
    is_caps_lock_set_ = os_events[i].is_caps_lock_set;
    mouse_x_ = os_events[i].cursor_x - window_x_;
    mouse_y_ = os_events[i].cursor_y - window_y_;
    // Motion is only added up here; the next grid step turns it into key amounts. What remains
    // after the last sample carries over to the next update.
    if (os_events[i].key == kNoKey) {
      mouse_dx_ += os_events[i].mouse_dx;
      mouse_dy_ += os_events[i].mouse_dy;
    } else {
      VESK_ASSERT(!os_events[i].key.IsDerivedKey());
      ApplySample(os_events[i].key, os_events[i].press_amount);
    }
  }

  ForEachState([this](VeskKey key, KeyState* state, FullKeyState*) {
    if (state->is_down_frame) down_keys_frame_.push_back(key);
  });
  // Hands the storage back for the next update.
  os_events_buffer_.swap(os_events);
}

void Input::RefreshJoysticksIfDue(int dt, bool* reset) {
  // The call that takes the timer past the limit still returns: with the timer at 240 and dt 16 it
  // becomes 256, and the following call does the refresh.
  if (joystick_refresh_timer_ <= kJoystickRefreshInterval) {
    joystick_refresh_timer_ += dt;
    return;
  }
  // Only construction makes a refresh due: joysticks are counted at the first update.
  if (!is_joystick_refresh_due_) return;
  source_->RefreshJoysticks();
  int n = source_->GetNumJoysticks();
  if (n != num_joysticks_) {
    *reset = true;
    num_joysticks_ = n;
    // Drops the key states of all joysticks, even when one was merely added. The reset set above
    // keeps this update from replaying samples on top of the fresh states.
    joystick_states_.assign(n, std::vector<FullKeyState>(kNumJoystickKeys));
  }
  joystick_refresh_timer_ = 0;
  is_joystick_refresh_due_ = false;
}

void Input::ReleaseAll() {
  ForEachState([this](VeskKey key, KeyState*, FullKeyState* full) {
    // Only keys with a state of their own are forced up. Derived and any-joystick keys follow
    // through OnKeyChange.
    if (full && full->ForceRelease() == kKeyEventRelease) OnKeyChange(key, kKeyEventRelease);
  });
}

void Input::RunGridStep() {
  // Any-joystick and derived keys just accumulate time. The others may produce an event from the
  // passing of time alone, which is passed on like one from a sample.
  ForEachState([this](VeskKey key, KeyState* state, FullKeyState* full) {
    if (!full) {
      state->AccumulateFrame(kGridStep);
      return;
    }
    int kind = full->Think(kGridStep);
    if (kind != kKeyEventNone) OnKeyChange(key, kind);
  });
  // At sensitivity 1, a motion of 20 to the right gives Mouse right 6 and Mouse left -6, which
  // ApplySample raises to 0. A step without motion samples all four keys at 0.
  float m = mouse_sensitivity_ * kMouseMotionScale;
  ApplySample(kKeyMouseUp, -mouse_dy_ * m);
  ApplySample(kKeyMouseRight, mouse_dx_ * m);
  ApplySample(kKeyMouseDown, mouse_dy_ * m);
  ApplySample(kKeyMouseLeft, -mouse_dx_ * m);
  // Cleared so that no motion is counted in two steps.
  mouse_dx_ = mouse_dy_ = 0;
  // A default event goes out at each step, whether or not a key changed, so listeners can follow
  // the 10 ms grid.
  Dispatch(KeyEvent());
}

void Input::ApplySample(VeskKey key, float amount) {
  FullKeyState* state = FindFullState(key);
  if (!state) return;
  // Stretches the range above the dead zone back to 0..1: 0.2 becomes 0, 0.6 becomes 0.5 and 1
  // stays 1. Below it the result is negative and is raised to 0 further down.
  if (key.IsJoystickAxis()) amount = (amount - kJoystickDeadZone) / (1 - kJoystickDeadZone);
  float previous = state->press_amount;
  amount = std::max(amount, 0.0f);
  int kind = state->OnOsSample(amount);
  // A changed amount still refreshes the derived keys' amounts.
  if (kind == kKeyEventNone && amount == previous) return;
  OnKeyChange(key, kind);
}

// Spreads one key's change to the keys computed from it. Releases are gathered into a single event
// and sent before the press event.
void Input::OnKeyChange(VeskKey key, int kind) {
  std::vector<VeskKey> released;
  if (kind == kKeyEventRelease) released.push_back(key);
  // Any-joystick keys come before derived ones, which may be bound to them.
  if (key.device >= 0) UpdateDerivedKey(VeskKey(key.index, kDeviceAnyJoystick), &released);
  for (int i = 0; i < static_cast<int>(derived_states_.size()); ++i) {
    UpdateDerivedKey(VeskKey(i, kDeviceDerived), &released);
  }
  if (!released.empty()) Dispatch(KeyEvent(kKeyEventRelease, released));
  if (!IsPressKind(kind)) return;

  // The list grows as keys join, so a press can pass along a chain: button 0 of a joystick adds
  // the any-joystick button 0, which in turn adds Gui confirm when joystick bindings are on. The
  // order of the two loops below matters for this.
  std::vector<VeskKey> pressed = {key};
  auto join = [&](VeskKey candidate, KeyState* state) {
    if (state->is_down && IsTriggeredBy(candidate, pressed)) {
      pressed.push_back(candidate);
      state->MarkEvent(kind);
    }
  };
  for (int i = 0; i < kNumJoystickKeys; ++i) join(VeskKey(i, kDeviceAnyJoystick), &any_joystick_states_[i]);
  for (int i = 0; i < static_cast<int>(derived_states_.size()); ++i) {
    join(VeskKey(i, kDeviceDerived), &derived_states_[i]);
  }
  Dispatch(KeyEvent(kind, pressed));
}

void Input::UpdateAllDerivedKeys(std::vector<VeskKey>* released) {
  for (int i = 0; i < kNumJoystickKeys; ++i) UpdateDerivedKey(VeskKey(i, kDeviceAnyJoystick), released);
  for (int i = 0; i < static_cast<int>(derived_states_.size()); ++i) {
    UpdateDerivedKey(VeskKey(i, kDeviceDerived), released);
  }
}

void Input::UpdateDerivedKey(VeskKey key, std::vector<VeskKey>* released) {
  KeyState* state = FindState(key);
  if (!state) return;
  float amount = 0;
  bool held = false;
  if (key.device == kDeviceAnyJoystick) {
    // Amounts are summed over the joysticks, so 0.5 on one and 0.25 on another give 0.75, and the
    // sum can pass 1.
    for (const std::vector<FullKeyState>& joystick : joystick_states_)
      amount += joystick[key.index].press_amount;
    held = amount > 0;
  } else {
    const std::vector<DerivedKeyBinding>& bindings = GetDerivedKeyBindings(key.index);
    for (size_t b = 0; b < bindings.size(); ++b) {
      if (!IsBindingSatisfied(key.index, b)) continue;
      // Held follows from the binding, not from the amount, so a key still down with amount 0
      // keeps its derived key down.
      held = true;
      amount += GetKeyPressAmountNow(bindings[b].key);
    }
  }
  state->press_amount = amount;
  if (held != state->is_down) {
    state->SetIsDown(held, false);
    // Presses are not reported here; OnKeyChange decides which newly held keys join the press
    // event.
    if (!held) released->push_back(key);
  }
}

bool Input::IsBindingSatisfied(int derived_index, size_t binding) const {
  const DerivedKeyBinding& b = GetDerivedKeyBindings(derived_index)[binding];
  if (!IsKeyDownNow(b.key)) return false;
  for (size_t i = 0; i < b.modifiers.size(); ++i) {
    // One modifier in the wrong state is enough to fail. A binding without modifiers depends on
    // its key alone.
    if (IsKeyDownNow(b.modifiers[i]) != b.is_down[i]) return false;
  }
  return true;
}

bool Input::IsTriggeredBy(VeskKey key, const std::vector<VeskKey>& pressed) const {
  for (VeskKey p : pressed) {
    if (key.device == kDeviceAnyJoystick) {
      if (p.device >= 0 && p.index == key.index) return true;
      continue;
    }
    const std::vector<DerivedKeyBinding>& bindings = GetDerivedKeyBindings(key.index);
    for (size_t b = 0; b < bindings.size(); ++b) {
      // Only the binding's own key triggers a press, not its modifiers. Pressing Shift while Tab
      // is held releases Gui select next and puts Gui select prev down, but Gui select prev gets
      // no press event.
      if (bindings[b].key == p && IsBindingSatisfied(key.index, b)) return true;
    }
  }
  return false;
}

void Input::Dispatch(const KeyEvent& event) {
  if (event.IsPress())
    pressed_keys_frame_.insert(pressed_keys_frame_.end(), event.keys.begin(), event.keys.end());
  // The window hears the event before the listeners do.
  if (window_) window_->OnKeyEvent(event, mouse_x_, mouse_y_);
  ++dispatch_depth_;
  // Only the listeners there when the dispatch starts hear the event: one that stops
  // and starts again in its handler is appended and must not hear the same event
  // again. Entries are only nulled during a dispatch, so the walk stays valid.
  const size_t num_listeners = listeners_.size();
  auto entry = listeners_.begin();
  for (size_t i = 0; i < num_listeners; ++i, ++entry) {
    if (*entry) (*entry)->OnKeyEvent(event);
  }
  // A handler may cause another dispatch. Only the outermost removes the nulled entries, since an
  // outer walk may still stand on one of them.
  if (--dispatch_depth_ == 0) listeners_.remove(nullptr);
}

}  // namespace vesk
