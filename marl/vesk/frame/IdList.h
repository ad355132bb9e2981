// A list whose entries keep a stable positive id until they are removed. Freed slots
// are reused, the most recently freed first; iteration follows insertion order.
#pragma once

#include <vector>

namespace vesk {

// 0 is never an entry's id and serves as the null id.
using ListId = int;

template <typename T>
class IdList {
 public:
  IdList() : slots_(1) {}

  // Appends at the end of the iteration order and returns the new entry's id.
  ListId push_back(const T& value) {
    if (free_ == 0) Grow();
    ListId id = free_;
    Slot& slot = slots_[id];
    free_ = slot.next;
    slot.value = value;
    slot.used = true;
    // Link in before the head, that is at the end of the circular order.
    slot.prev = slots_[0].prev;
    slot.next = 0;
    slots_[slot.prev].next = id;
    slots_[0].prev = id;
    ++size_;
    return id;
  }

  void erase(ListId id) {
    Slot& slot = slots_[id];
    slots_[slot.prev].next = slot.next;
    slots_[slot.next].prev = slot.prev;
    slot.value = T();
    slot.used = false;
    slot.prev = 0;
    slot.next = free_;
    free_ = id;
    --size_;
  }

  T& operator[](ListId id) { return slots_[id].value; }
  const T& operator[](ListId id) const { return slots_[id].value; }

  bool contains(ListId id) const {
    return id > 0 && id < static_cast<ListId>(slots_.size()) && slots_[id].used;
  }
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Iteration: each returns 0 past the end.
  ListId first() const { return slots_[0].next; }
  ListId last() const { return slots_[0].prev; }
  ListId next(ListId id) const { return slots_[id].next; }
  ListId prev(ListId id) const { return slots_[id].prev; }

 private:
  struct Slot {
    T value{};
    ListId prev = 0;
    ListId next = 0;
    bool used = false;
  };

  // A fresh list grows to 10 slots, otherwise to twice the entries plus the head slot.
  void Grow() {
    int old_count = static_cast<int>(slots_.size());
    int new_count = size_ == 0 ? 10 : 2 * size_ + 1;
    if (new_count <= old_count) new_count = old_count + 1;
    slots_.resize(new_count);
    // Chain the new slots so that the lowest id is handed out first.
    for (int i = new_count - 1; i >= old_count; --i) {
      slots_[i].next = free_;
      free_ = i;
    }
  }

  // Slot 0 is the head of the circular insertion-order list.
  std::vector<Slot> slots_;
  ListId free_ = 0;
  int size_ = 0;
};

}  // namespace vesk
