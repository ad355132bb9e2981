// A set of keys that behaves like one key: down while any of its keys is held, pressed
// when the first goes down (a double press when that happens again within 200 ms),
// released when the last goes up. The any-key stands for every key but modifiers,
// mouse motion and derived keys.
#pragma once

#include <vector>

#include "marl/vesk/input/KeyEvent.h"
#include "marl/vesk/input/KeyState.h"

namespace vesk {

class KeySet {
 public:
  void AddKey(VeskKey key);
  // Also forgets the key as held.
  void RemoveKey(VeskKey key);
  bool IsEmpty() const { return keys_.empty(); }

  // Whether the event concerns one of the set's keys.
  bool Concerns(const KeyEvent& event) const;
  // Holds (press, repeat) or lets go of (release) the keys of the event that belong to
  // the set. Returns the set's own change: 0 none, 1 release, 2 press, 4 double press.
  int Update(const KeyEvent& event);
  // Lets go of every key; returns 1 when the set went up.
  int ReleaseAll();

  // Counts down the double-press window.
  void AdvanceTime(int dt) { state_.AccumulateFrame(dt); }
  // Clears the per-pass flags.
  void StartPass() { state_.StartFrame(); }

  bool IsDown() const { return state_.is_down; }
  const KeyState& GetState() const { return state_; }

 private:
  bool Matches(VeskKey key) const;

  std::vector<VeskKey> keys_;
  std::vector<VeskKey> held_;
  KeyState state_;
};

}  // namespace vesk
