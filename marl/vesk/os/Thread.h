// Cooperative threads, a recursive mutex and a single-producer/single-consumer byte ring.
#pragma once

#include <atomic>
#include <cstdint>

#include "marl/vesk/os/Os.h"

namespace vesk {

class Thread {
 public:
  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  // Destroying a running thread is a programming error.
  virtual ~Thread();

  void Start();
  void RequestStop() { is_stop_requested_ = true; }
  bool IsStopRequested() const { return is_stop_requested_; }
  bool IsRunning() const { return is_running_; }
  // Waits, yielding, until Run has returned.
  void Join();

 protected:
  // The body; polls IsStopRequested and returns when it is set.
  virtual void Run() = 0;

 private:
  static void Entry(void* thread);

  std::atomic<bool> is_stop_requested_{false};
  std::atomic<bool> is_running_{false};
};

class Mutex {
 public:
  Mutex() : os_mutex_(Os::NewMutex()) {}
  ~Mutex() { Os::DeleteMutex(os_mutex_); }
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void Acquire() { Os::AcquireMutex(os_mutex_); }
  void Release() { Os::ReleaseMutex(os_mutex_); }

 private:
  OsMutex* os_mutex_;
};

// Safe for one writer thread and one reader thread without a lock. A single
// transfer may not exceed GetSize() bytes.
class ByteRing {
 public:
  explicit ByteRing(int size);
  ~ByteRing();
  ByteRing(const ByteRing&) = delete;
  ByteRing& operator=(const ByteRing&) = delete;

  int GetSize() const { return capacity_ - 1; }
  int GetBytesUsed() const;
  // Both block (yielding) until there is room or data enough.
  void Write(const void* source, int length);
  void Read(void* dest, int length);

 private:
  uint8_t* data_;
  std::atomic<int> write_pos_{0};
  std::atomic<int> read_pos_{0};
  int capacity_;
};

}  // namespace vesk
