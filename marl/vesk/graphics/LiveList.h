// A process-wide list of live objects that each object joins at construction and
// leaves at destruction in constant time. The links live inside the objects, so the
// list allocates nothing and needs no destructor; a global list therefore stays usable
// for objects that outlive the other globals at process exit.
#pragma once

namespace vesk {

template <typename T>
class LiveList {
 public:
  // The handle an object keeps for its removal.
  class Entry {
   public:
    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    friend class LiveList;
    T* object_ = nullptr;
    Entry* prev_ = nullptr;
    Entry* next_ = nullptr;
  };

  constexpr LiveList() = default;
  LiveList(const LiveList&) = delete;
  LiveList& operator=(const LiveList&) = delete;

  void Add(Entry* entry, T* object) {
    entry->object_ = object;
    entry->prev_ = nullptr;
    entry->next_ = head_;
    if (head_ != nullptr) head_->prev_ = entry;
    head_ = entry;
  }

  void Remove(Entry* entry) {
    if (entry->prev_ != nullptr) {
      entry->prev_->next_ = entry->next_;
    } else if (head_ == entry) {
      head_ = entry->next_;
    }
    if (entry->next_ != nullptr) entry->next_->prev_ = entry->prev_;
    entry->object_ = nullptr;
    entry->prev_ = entry->next_ = nullptr;
  }

  // Calls `function(T*)` on every member; the function must not add or remove members.
  template <typename Function>
  void ForEach(Function function) const {
    for (Entry* entry = head_; entry != nullptr; entry = entry->next_) function(entry->object_);
  }

  bool Contains(const void* address) const {
    for (Entry* entry = head_; entry != nullptr; entry = entry->next_) {
      if (static_cast<const void*>(entry->object_) == address) return true;
    }
    return false;
  }

  int Count() const {
    int count = 0;
    for (Entry* entry = head_; entry != nullptr; entry = entry->next_) ++count;
    return count;
  }

 private:
  Entry* head_ = nullptr;
};

}  // namespace vesk
