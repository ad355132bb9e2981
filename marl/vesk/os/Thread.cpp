/*
 * Runs a thread object's body on a detached thread, and passes bytes between two threads through a
 * ring, with atomics and yielding in place of locks. Each side of the ring moves only its own
 * position and reads the other's to learn how much room or data there is.
 */
#include "marl/vesk/os/Thread.h"

#include <cstdlib>
#include <cstring>

#include "marl/vesk/base/Log.h"

namespace vesk {

Thread::~Thread() { VESK_ASSERT(!is_running_); }

void Thread::Start() {
  VESK_ASSERT(!is_running_);
  is_stop_requested_ = false;
  // Set before the launch, so a Join right after Start waits.
  is_running_ = true;
  Os::StartThread(&Thread::Entry, this);
}

void Thread::Entry(void* thread) {
  Thread* self = static_cast<Thread*>(thread);
  self->Run();
  // Must stay the last use of self: once Join sees false, the owner may destroy the object.
  self->is_running_ = false;
}

void Thread::Join() {
  while (is_running_) Os::Sleep(0);
}

// The spare byte keeps a full ring distinct from an empty one, where both positions are equal.
ByteRing::ByteRing(int size) : capacity_(size + 1) {
  VESK_ASSERT(size >= 0);
  data_ = static_cast<uint8_t*>(malloc(static_cast<size_t>(capacity_)));
  VESK_ASSERT(data_ != 0);
}

ByteRing::~ByteRing() { free(data_); }

int ByteRing::GetBytesUsed() const {
  // With capacity 9, write 2 and read 7, this gives 4.
  return (write_pos_.load(std::memory_order_acquire) + capacity_ - read_pos_.load(std::memory_order_acquire)) %
         capacity_;
}

void ByteRing::Write(const void* source, int length) {
  VESK_ASSERT(length >= 0 && length <= GetSize());
  while (GetSize() - GetBytesUsed() < length) Os::Sleep(0);
  const uint8_t* bytes = static_cast<const uint8_t*>(source);
  int position = write_pos_.load(std::memory_order_relaxed);
  int first = length < capacity_ - position ? length : capacity_ - position;
  memcpy(data_ + position, bytes, static_cast<size_t>(first));
  memcpy(data_, bytes + first, static_cast<size_t>(length - first));
  // Release order makes the copied bytes visible before the new position.
  write_pos_.store((position + length) % capacity_, std::memory_order_release);
}

void ByteRing::Read(void* dest, int length) {
  VESK_ASSERT(length >= 0 && length <= GetSize());
  while (GetBytesUsed() < length) Os::Sleep(0);
  uint8_t* bytes = static_cast<uint8_t*>(dest);
  int position = read_pos_.load(std::memory_order_relaxed);
  int first = length < capacity_ - position ? length : capacity_ - position;
  memcpy(bytes, data_ + position, static_cast<size_t>(first));
  memcpy(bytes + first, data_, static_cast<size_t>(length - first));
  read_pos_.store((position + length) % capacity_, std::memory_order_release);
}

}  // namespace vesk
