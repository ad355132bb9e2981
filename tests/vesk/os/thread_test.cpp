/*
 * Exercises the thread wrapper, the mutex and the blocking byte ring with real threads. Worker
 * classes override Run, and the tests start them, watch shared state and join before checking
 * final values. Misuse ends the process, so it is provoked in a child. The ring tests go from
 * wrapping on one thread to a blocked writer and a long transfer between two.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "marl/vesk/os/Thread.h"
#include "tests/support/ChildProcess.h"

namespace {

class Counter : public vesk::Thread {
 public:
  // Atomic because the test reads it while Run is still counting.
  std::atomic<int> loops{0};

 protected:
  void Run() override {
    while (!IsStopRequested()) {
      loops++;
      vesk::Os::Sleep(1);
    }
  }
};

TEST(Thread, JoinOnNeverStartedThreadReturns) {
  Counter thread;
  EXPECT_FALSE(thread.IsRunning());
  thread.Join();
}

TEST(Thread, StartStopJoinAndRestart) {
  Counter thread;
  thread.RequestStop();  // cleared by Start
  thread.Start();
  EXPECT_TRUE(thread.IsRunning());
  while (thread.loops < 3) vesk::Os::Sleep(1);
  thread.RequestStop();
  thread.Join();
  EXPECT_FALSE(thread.IsRunning());
  int loops = thread.loops;
  // The counter is not reset, so going past the old total proves that Run was entered again.
  thread.Start();
  while (thread.loops < loops + 2) vesk::Os::Sleep(1);
  thread.RequestStop();
  thread.Join();
}

// Starting a running thread and deleting one must both trip the same check, which prints its
// condition and exits with 255.
TEST(Thread, MisuseIsFatal) {
  for (bool destroy : {false, true}) {
    auto child = testsupport::RunInChild([destroy] {
      auto* thread = new Counter;
      thread->Start();
      while (thread->loops == 0) vesk::Os::Sleep(1);  // inside Run before the misuse
      if (destroy) delete thread;
      else thread->Start();
    });
    ASSERT_TRUE(child.exited) << child.err;
    EXPECT_EQ(child.exit_code, 255);
    EXPECT_NE(child.out.find("\n\n!is_running_.\n"), std::string::npos) << child.out;
  }
}

TEST(Mutex, IsRecursiveAndExcludes) {
  vesk::Mutex mutex;
  mutex.Acquire();
  // With a non-recursive mutex the thread would block here on itself.
  mutex.Acquire();
  mutex.Release();
  mutex.Release();

  int shared = 0;
  class Adder : public vesk::Thread {
   public:
    Adder(vesk::Mutex* m, int* v) : m_(m), v_(v) {}
    void Run() override {
      for (int i = 0; i < 100000; ++i) {
        m_->Acquire();
        // Reading, adding and storing are separate steps; without the lock, additions would be
        // lost and the sum would fall short of 200000.
        ++*v_;
        m_->Release();
      }
    }
    vesk::Mutex* m_;
    int* v_;
  } a(&mutex, &shared), b(&mutex, &shared);
  a.Start();
  b.Start();
  a.Join();
  b.Join();
  EXPECT_EQ(shared, 200000);
}

TEST(ByteRing, HoldsItsSizeAndWraps) {
  vesk::ByteRing ring(4);
  EXPECT_EQ(ring.GetSize(), 4);
  ring.Write("abcd", 4);
  EXPECT_EQ(ring.GetBytesUsed(), 4);
  char out[4] = {};
  ring.Read(out, 3);
  EXPECT_EQ(std::string(out, 3), "abc");
  // One byte, "d", is still unread, so these three fill the ring exactly and Write does not block.
  ring.Write("efg", 3);  // crosses the end of the buffer
  EXPECT_EQ(ring.GetBytesUsed(), 4);
  ring.Read(out, 4);
  EXPECT_EQ(std::string(out, 4), "defg");
  EXPECT_EQ(ring.GetBytesUsed(), 0);
}

TEST(ByteRing, WriteBlocksUntilAReadMakesRoom) {
  vesk::ByteRing ring(4);
  ring.Write("abcd", 4);
  class Writer : public vesk::Thread {
   public:
    explicit Writer(vesk::ByteRing* r) : r_(r) {}
    void Run() override { r_->Write("e", 1); }
    vesk::ByteRing* r_;
  } writer(&ring);
  writer.Start();
  // Gives the writer time to reach its blocking Write.
  vesk::Os::Sleep(30);
  EXPECT_TRUE(writer.IsRunning()) << "the fifth byte must wait";
  char c;
  ring.Read(&c, 1);
  writer.Join();
  char rest[4];
  ring.Read(rest, 4);
  EXPECT_EQ(std::string(rest, 4), "bcde");
}

TEST(ByteRing, TwoThreadTransferIsExact) {
  const int kTotal = 4 << 20;
  vesk::ByteRing ring(1000);
  class Producer : public vesk::Thread {
   public:
    explicit Producer(vesk::ByteRing* r) : r_(r) {}
    void Run() override {
      uint8_t chunk[97];
      uint32_t n = 0;
      for (int sent = 0; sent < kTotal; sent += 97) {
        // The bytes depend on a running counter, which the reader repeats, so lost or reordered
        // data shows up as mismatches.
        for (uint8_t& b : chunk) b = static_cast<uint8_t>((n++ * 2654435761u) >> 24);
        r_->Write(chunk, 97);
      }
    }
    vesk::ByteRing* r_;
  } producer(&ring);
  producer.Start();
  uint32_t n = 0;
  int mismatches = 0;
  uint8_t chunk[61];
  // The producer sends whole chunks of 97, so 4194304 rounds up to 4194377.
  const int total = (kTotal + 96) / 97 * 97;
  for (int received = 0; received < total; received += 61) {
    // The last read is cut to 17 bytes; asking for 61 would wait for bytes that never come.
    int length = std::min(61, total - received);
    ring.Read(chunk, length);
    for (int i = 0; i < length; ++i) mismatches += chunk[i] != static_cast<uint8_t>((n++ * 2654435761u) >> 24);
  }
  producer.Join();
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(ring.GetBytesUsed(), 0);
}

}  // namespace
