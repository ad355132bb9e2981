/*
 * Folds many keys into one KeyState. held_ lists the matching keys now down, without duplicates,
 * and the state is down exactly while that list is not empty, so changes to held_ are followed by
 * SetIsDown.
 */
#include "marl/vesk/widget/KeySet.h"

#include <algorithm>

namespace vesk {

namespace {

bool Has(const std::vector<VeskKey>& keys, VeskKey key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Drop(std::vector<VeskKey>* keys, VeskKey key) {
  keys->erase(std::remove(keys->begin(), keys->end(), key), keys->end());
}

}  // namespace

void KeySet::AddKey(VeskKey key) {
  if (!Has(keys_, key)) keys_.push_back(key);
}

void KeySet::RemoveKey(VeskKey key) {
  Drop(&keys_, key);
  // Held keys the set no longer matches are let go of as well.
  std::vector<VeskKey> still_held;
  // Removing the any-key also lets go of held keys that were matched only through it.
  for (VeskKey held : held_) {
    if (Matches(held)) still_held.push_back(held);
  }
  held_.swap(still_held);
  state_.SetIsDown(!held_.empty(), true);
}

bool KeySet::Matches(VeskKey key) const {
  if (Has(keys_, key)) return true;
  return Has(keys_, kAnyKey) && !key.IsModifierKey() && !key.IsMouseMotionKey() && !key.IsDerivedKey();
}

bool KeySet::Concerns(const KeyEvent& event) const {
  return std::any_of(event.keys.begin(), event.keys.end(), [this](VeskKey key) { return Matches(key); });
}

int KeySet::Update(const KeyEvent& event) {
  for (VeskKey key : event.keys) {
    if (!Matches(key)) continue;
    // Key repeats must not add a key twice. With A and B held, releasing A leaves the set down;
    // releasing B then sends it up.
    if (event.IsPress() && !Has(held_, key)) held_.push_back(key);
    if (event.IsRelease()) Drop(&held_, key);
  }
  return state_.SetIsDown(!held_.empty(), true);
}

int KeySet::ReleaseAll() {
  held_.clear();
  return state_.SetIsDown(false, true);
}

}  // namespace vesk
