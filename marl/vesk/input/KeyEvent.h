// One input event: the keys concerned (the pressed key first, then the derived and
// any-joystick keys it triggered) and what happened to them.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "marl/vesk/input/Key.h"

namespace vesk {

// Kinds of key events, also returned by the key-state operations.
constexpr int kKeyEventNone = 0;  // nothing; with no keys it marks one 10 ms step
constexpr int kKeyEventRelease = 1;
constexpr int kKeyEventPress = 2;
constexpr int kKeyEventRepeat = 3;
constexpr int kKeyEventDoublePress = 4;

struct KeyEvent {
  std::vector<VeskKey> keys;
  int kind = kKeyEventNone;

  KeyEvent() = default;
  KeyEvent(int kind_value, std::vector<VeskKey> keys_value) : keys(std::move(keys_value)), kind(kind_value) {}

  bool IsRelease() const { return kind == kKeyEventRelease; }
  bool IsPress() const {
    return kind == kKeyEventPress || kind == kKeyEventRepeat || kind == kKeyEventDoublePress;
  }
  bool IsNonRepeatPress() const { return kind == kKeyEventPress || kind == kKeyEventDoublePress; }
  bool IsDoublePress() const { return kind == kKeyEventDoublePress; }
  bool Contains(VeskKey key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
};

}  // namespace vesk
