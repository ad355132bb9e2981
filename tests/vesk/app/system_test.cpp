/*
 * Drives vesk::System frame by frame on a fake clock and checks its pacing, frame rate, log lines,
 * fatal errors and directory listings. FakePlatform supplies the time and records the sleeps,
 * while TestSystem replaces the window pass with one that uses up a set time and reports a set
 * swap time, so each result can be worked out to the millisecond. Tests that call SystemInit run
 * in a child process, which keeps the process-wide system and window out of the other tests.
 */
#include "marl/vesk/app/System.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/Window.h"
#include "tests/support/ChildProcess.h"

namespace {

// A clock that only moves when slept on (at most `slice` ms per sleep) or advanced.
class FakePlatform : public vesk::SystemPlatform {
 public:
  // The system counts from the time it finds when it is constructed, so the starting value doesn't
  // show: a first Think at 1007 returns 7.
  int now = 1000;
  int slice = 1000000;
  int refresh_rate = 60;
  int refresh_queries = 0;
  int dispatches = 0;
  std::vector<int> sleeps;

  int GetTime() override { return now; }
  // Records the time asked for, not the time that passed, so a repeated sleep shows how much the
  // system believed was left.
  void Sleep(int ms) override {
    sleeps.push_back(ms);
    now += std::min(ms, slice);
  }
  int GetRefreshRate() override {
    ++refresh_queries;
    return refresh_rate;
  }
  void DispatchMessages() override { ++dispatches; }
};

// The window pass takes `pass_ms` of the clock and reports a swap of `swap_ms`.
class TestSystem : public vesk::System {
 public:
  explicit TestSystem(FakePlatform* platform) : System(platform), platform_(platform) {}
  int pass_ms = 0;
  int swap_ms = 0;
  std::vector<int> dts;

 protected:
  // The returned swap time is added to the wait of the next frame, not of this one.
  int RunWindowPass(int dt) override {
    dts.push_back(dt);
    platform_->now += pass_ms;
    return swap_ms;
  }

 private:
  FakePlatform* platform_;
};

TEST(System, WithoutVSyncThinkNeverSleeps) {
  FakePlatform platform;
  TestSystem system(&platform);
  platform.now += 7;
  EXPECT_EQ(system.Think(), 7);
  platform.now += 23;
  EXPECT_EQ(system.Think(), 23);
  EXPECT_EQ(system.Think(), 0);
  EXPECT_TRUE(platform.sleeps.empty());
  EXPECT_EQ(platform.refresh_queries, 0);
  EXPECT_EQ(platform.dispatches, 3);
  EXPECT_EQ(system.dts, (std::vector<int>{7, 23, 0}));
  EXPECT_EQ(system.GetFrameCount(), 3);
  EXPECT_EQ(system.GetTime(), 30);
}

// At 60 Hz a frame is 1000 / 60 = 16 ms. The first is due at 1000 + 16, with no swap known yet,
// and its pass ends at 1019. The second is due at 1016 + 16 + 3 = 1035, which leaves 16 to sleep.
// The third is due at 1054 and starts waiting at 1038: asking for 16 gets 10, so 6 more are asked
// for.
TEST(System, PacesToTheRefreshRatePlusTheLastSwap) {
  FakePlatform platform;
  TestSystem system(&platform);
  system.window()->SetVSync(true);
  system.pass_ms = 3;
  system.swap_ms = 3;
  EXPECT_EQ(system.Think(), 16);
  EXPECT_EQ(platform.now, 1016 + 3);
  // The next frame starts 16 + 3 ms after the previous frame time.
  EXPECT_EQ(system.Think(), 19);
  EXPECT_EQ(platform.now, 1035 + 3);
  EXPECT_EQ(platform.sleeps, (std::vector<int>{16, 16}));
  // Sleeps that come back early are repeated for the time left.
  platform.slice = 10;
  platform.sleeps.clear();
  EXPECT_EQ(system.Think(), 19);
  EXPECT_EQ(platform.sleeps, (std::vector<int>{16, 6}));
}

// With rate 0 the frame itself takes no time. The first pass ends at 1001 and the second frame is
// due at 1000 + 3, hence the single sleep of 2.
TEST(System, UnknownRefreshRateWaitsOnlyForTheSwap) {
  FakePlatform platform;
  platform.refresh_rate = 0;
  TestSystem system(&platform);
  system.window()->SetVSync(true);
  system.pass_ms = 1;
  system.swap_ms = 3;
  EXPECT_EQ(system.Think(), 0);
  EXPECT_EQ(system.Think(), 3);
  EXPECT_EQ(platform.sleeps, (std::vector<int>{2}));
}

TEST(System, RefreshRateIsQueriedAboutOncePerSecond) {
  FakePlatform platform;
  TestSystem system(&platform);
  system.window()->SetVSync(true);
  // Each frame moves the clock by 16 ms, so 60 frames end at 960 ms, within the second of the
  // first query. The next 40 go on to 1600 ms and bring one more.
  for (int i = 0; i < 60; ++i) system.Think();
  EXPECT_EQ(platform.refresh_queries, 1);
  for (int i = 0; i < 40; ++i) system.Think();
  EXPECT_EQ(platform.refresh_queries, 2);
}

TEST(System, FrameRateRing) {
  FakePlatform platform;
  TestSystem system(&platform);
  // The clock moves before Think, so each Think sees a frame of `frame_ms`.
  auto run = [&](int frames, int frame_ms) {
    for (int i = 0; i < frames; ++i) {
      platform.now += frame_ms;
      system.Think();
    }
  };
  run(1, 10);
  EXPECT_EQ(system.GetFps(), 0);
  run(4, 10);  // 40 ms after the first sample: none taken yet
  EXPECT_EQ(system.GetFps(), 0);
  run(1, 10);  // 50 ms: the second sample averages 5 frames over 50 ms
  EXPECT_FLOAT_EQ(system.GetFps(), 100);
  run(300, 10);  // the ring has wrapped many times
  EXPECT_FLOAT_EQ(system.GetFps(), 100);
  // Slower frames: samples every 60 ms, 3 frames each. The measurement mixes both
  // rates until 19 new intervals fill the ring.
  run(30, 20);
  EXPECT_GT(system.GetFps(), 50);
  EXPECT_LT(system.GetFps(), 100);
  // The 30 slow frames before made about 10 intervals and these add 20, more than the 19 the ring
  // holds. Only slow ones are left: 3 frames in 60 ms, or 50 per second.
  run(60, 20);
  EXPECT_FLOAT_EQ(system.GetFps(), 50);
}

TEST(System, LogLinesCarryTheFrameNumberAndTime) {
  auto child = testsupport::RunInChild([] {
    // Static, so that the pointer given to SystemInit stays valid until the child exits.
    static FakePlatform platform;
    vesk::SystemInit(&platform);
    // Names the line of the VESK_LOG call, which has to stay directly below. The same goes for
    // run_line.
    int boot_line = __LINE__ + 1;
    VESK_LOG("booting %d", 1);
    for (int i = 0; i < 3; ++i) vesk::system()->Think();
    // No Think follows before the next log line, yet that line shows 1.234s: the time is read when
    // the line is written, while the frame number moves only with Think.
    platform.now += 1234;
    int run_line = __LINE__ + 1;
    VESK_LOG("running");
    vesk::system()->Think();
    printf("%d %d\n%s", boot_line, run_line, vesk::SystemLogFormatter("Deep.cpp", 12345, "wide").c_str());
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0);
  int boot_line = 0, run_line = 0;
  ASSERT_EQ(sscanf(child.out.c_str(), "%d %d", &boot_line, &run_line), 2) << child.out;
  EXPECT_NE(child.err.find(vesk::Format("[  0f   0.000s system_test.cpp:%4d] booting 1\n", boot_line)),
            std::string::npos)
      << child.err;
  EXPECT_NE(child.err.find(vesk::Format("[  3f   1.234s system_test.cpp:%4d] running\n", run_line)),
            std::string::npos)
      << child.err;
  EXPECT_NE(child.out.find("\n[  4f   1.234s   Deep.cpp:12345] wide\n"), std::string::npos) << child.out;
}

TEST(System, FatalErrorsGoToABoxTitledFatalError) {
  auto child = testsupport::RunInChild([] {
    // With this variable set, the title and text of the box are found on standard error.
    setenv("VESK_NO_DIALOGS", "1", 1);
    static FakePlatform platform;
    vesk::SystemInit(&platform);
    VESK_ASSERT(1 + 1 == 3);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  EXPECT_NE(child.err.find("Fatal Error\nAssertion failed on line #"), std::string::npos) << child.err;
  EXPECT_NE(child.err.find("1 + 1 == 3.\n"), std::string::npos) << child.err;
}

TEST(System, InitCreatesTheDerivedKeysAndTheWindowObject) {
  auto child = testsupport::RunInChild([] {
    static FakePlatform platform;
    vesk::SystemInit(&platform);
    // The window object exists as soon as the system does, but has no operating-system window yet,
    // and its Think then returns 0.
    printf("%d %d %d", vesk::window() == vesk::system()->window(), vesk::window()->IsCreated(),
           vesk::system()->window()->Think(5));
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0);
  EXPECT_EQ(child.out, "1 0 0");
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(System, ListFilesByExtension) {
  testsupport::TempDir dir;
  // "sub.png/x" makes a folder named sub.png, which must not be listed although its name fits. The
  // match is case-sensitive, and "png" and "dpng" lack the dot.
  for (const char* name :
       {"a.png", "b.PNG", "png", "c.jpg", ".hidden.png", "dpng", "sub.png/x", "x.tar.gz"}) {
    dir.Write(name, "x");
  }
  EXPECT_EQ(Sorted(vesk::System::ListFiles(dir.path(), {"png", "jpg"})),
            (std::vector<std::string>{"a.png", "c.jpg"}));
  // No extensions means no filter, but folders and names starting with a dot are still left out.
  EXPECT_EQ(Sorted(vesk::System::ListFiles(dir.path(), {})),
            (std::vector<std::string>{"a.png", "b.PNG", "c.jpg", "dpng", "png", "x.tar.gz"}));
  // The character before the extension must be a dot.
  EXPECT_TRUE(vesk::System::ListFiles(dir.path(), {"g", "ng"}).empty());
  EXPECT_EQ(vesk::System::ListFiles(dir.path() + "/", {"gz"}), std::vector<std::string>{"x.tar.gz"});
  EXPECT_EQ(vesk::System::ListFiles(dir.path(), {"tar.gz"}), std::vector<std::string>{"x.tar.gz"});
  EXPECT_TRUE(vesk::System::ListFiles(dir.path() + "/missing", {}).empty());
}

TEST(System, ListSubdirectories) {
  testsupport::TempDir dir;
  dir.Write("one/f", "x");
  dir.Write("two/f", "x");
  dir.Write(".hid/f", "x");
  dir.Write("file", "x");
  // The parent ".." is part of the result, while "." and the hidden folder are not.
  EXPECT_EQ(Sorted(vesk::System::ListSubdirectories(dir.path())),
            (std::vector<std::string>{"..", "one", "two"}));
  EXPECT_TRUE(vesk::System::ListSubdirectories(dir.path() + "/file").empty());
}

}  // namespace
