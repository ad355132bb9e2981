// A scripted operating-system side for the input object, and a listener that writes
// down the events it hears as text ("press Left shift+Shift").
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "marl/vesk/input/DerivedKeys.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/InputSource.h"
#include "marl/vesk/input/KeyNames.h"

namespace inputtest {

using vesk::OsKeyEvent;
using vesk::VeskKey;

class FakeInputSource : public vesk::InputSource {
 public:
  // Samples queued for the next collection; the closing state event is added then.
  std::vector<OsKeyEvent> pending;
  int now = 0;
  int cursor_x = 0, cursor_y = 0;
  bool is_num_lock_set = false, is_caps_lock_set = false;
  bool is_in_focus = true;
  int window_x = 0, window_y = 0, width = 640, height = 480;
  int num_joysticks = 0;
  int refreshes = 0;
  std::vector<bool> cursor_changes;
  std::vector<std::pair<int, int>> warps;
  // Records queued for the next collection, and the number the next sample or record
  // gets: they are numbered together, as the window system's events are.
  std::vector<vesk::OsInputRecord> pending_records;
  unsigned next_sequence = 1;

  OsKeyEvent Sample(int t) const {
    OsKeyEvent sample;
    sample.timestamp = t;
    sample.sequence = next_sequence;
    sample.cursor_x = cursor_x;
    sample.cursor_y = cursor_y;
    sample.is_num_lock_set = is_num_lock_set;
    sample.is_caps_lock_set = is_caps_lock_set;
    return sample;
  }
  void Key(int t, VeskKey key, float amount) {
    OsKeyEvent sample = Sample(t);
    sample.key = key;
    sample.press_amount = amount;
    pending.push_back(sample);
    ++next_sequence;
  }
  void Text(int t, const char* text) {
    vesk::OsInputRecord record;
    record.kind = vesk::kOsRecordText;
    record.sequence = next_sequence++;
    record.timestamp = t;
    snprintf(record.text, sizeof(record.text), "%s", text);
    pending_records.push_back(record);
  }
  void Motion(int t, int dx, int dy) {
    OsKeyEvent sample = Sample(t);
    sample.mouse_dx = dx;
    sample.mouse_dy = dy;
    pending.push_back(sample);
    ++next_sequence;
  }

  std::vector<OsKeyEvent> GetInputEvents() override {
    std::vector<OsKeyEvent> events;
    events.swap(pending);
    events.push_back(Sample(now));
    ++next_sequence;
    return events;
  }
  void CollectInputRecords(std::vector<vesk::OsInputRecord>* records) override {
    records->clear();
    records->swap(pending_records);
  }
  void GetWindowPosition(int* x, int* y) override {
    *x = window_x;
    *y = window_y;
  }
  void GetWindowFocusState(bool* in_focus, bool* changed) override {
    *in_focus = is_in_focus;
    *changed = false;
  }
  void GetWindowSize(int* w, int* h) override {
    *w = width;
    *h = height;
  }
  void RefreshJoysticks() override { ++refreshes; }
  int GetNumJoysticks() override { return num_joysticks; }
  void SetMousePosition(int x, int y) override { warps.push_back({x, y}); }
  void ShowMouseCursor(bool is_shown) override { cursor_changes.push_back(is_shown); }
};

inline std::string Describe(const vesk::KeyEvent& event) {
  static const char* const kKinds[] = {"step", "release", "press", "repeat", "double"};
  std::string text = kKinds[event.kind];
  for (size_t i = 0; i < event.keys.size(); ++i)
    text += (i == 0 ? " " : "+") + vesk::GetKeyName(event.keys[i]);
  return text;
}

class Recorder : public vesk::KeyListener {
 public:
  std::vector<std::string> events;  // without the 10 ms steps
  std::vector<std::string> all;     // with them
  void OnKeyEvent(const vesk::KeyEvent& event) override {
    all.push_back(Describe(event));
    if (event.kind != vesk::kKeyEventNone) events.push_back(Describe(event));
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(events);
    all.clear();
    return taken;
  }
};

// The basic derived keys with their default bindings, and nothing allocated after them.
inline void ResetDerivedKeys() {
  if (vesk::GetNumDerivedKeys() == 0) vesk::CreateDerivedKeys();
  vesk::ClearDerivedKeys();
  vesk::ConfigureGuiKeys(true, true, false);
}

}  // namespace inputtest
