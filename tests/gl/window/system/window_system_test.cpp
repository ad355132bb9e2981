/*
 * Runs the whole program system in a child process per test and judges it from outside, by the
 * exit code and the text it leaves on standard output. RunSystem brings up the system and a 320 x
 * 240 window before the test's body runs; the body acts, prints its findings, and the parent
 * compares them. The pacing test starts its child itself, because it must hand SystemInit a clock
 * of its own. Checks inside a body therefore have to travel through printf, not through gtest
 * macros.
 */
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <functional>

#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/KeyNames.h"
#include "marl/vesk/os/OsSdl.h"
#include "tests/gl/window/WindowTestSupport.h"
#include "tests/support/ChildProcess.h"

// Every test here runs the whole system in a child process; the test process itself
// never opens the display, so that no child shares its connection.
namespace {

using vesk::OsKeyEvent;
using vesk::VeskKey;

using ChildBody = std::function<void()>;

testsupport::ChildResult RunSystem(const ChildBody& body) {
  return testsupport::RunInChild(
      [&body] {
        // Set ahead of SystemInit so that the variable is there during start-up; the last argument
        // replaces an inherited value.
        setenv("VESK_NO_DIALOGS", "1", 1);
        vesk::SystemInit();
        // Code 3 tells a failed window creation apart from a body that ran and printed something
        // unexpected.
        if (!vesk::window()->Create(320, 240, false, vesk::VeskWindowSettings())) _exit(3);
        body();
      },
      20000);
}

TEST(WindowClose, TheCloseButtonDestroysTheWindow) {
  REQUIRE_DISPLAY();
  auto child = RunSystem([] {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event has to carry the id of the real window, or it would not be matched to it.
    event.window.windowID = vesk::window()->GetOsData()->window_id;
    SDL_PushEvent(&event);
    vesk::system()->Think();
    printf("created %d", vesk::window()->IsCreated());
  });
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.exit_code, 0);
  EXPECT_EQ(child.out, "created 0");
}

// raise() returns only after the signal was handled, so the request is already pending when the
// loop starts. The first pass must then close the window, which gives a count of 1; the limit of
// 500 keeps a missed signal from looping on.
TEST(WindowClose, TerminationSignalEndsTheLoopInOrder) {
  REQUIRE_DISPLAY();
  auto child = RunSystem([] {
    raise(SIGTERM);
    int frames = 0;
    while (vesk::window()->IsCreated() && frames < 500) {
      vesk::system()->Think();
      ++frames;
    }
    printf("ended after %d", frames);
  });
  // A child killed by the signal's default action has not exited, and the message then names the
  // signal.
  ASSERT_TRUE(child.exited) << child.signal;
  EXPECT_EQ(child.exit_code, 0);
  EXPECT_EQ(child.out, "ended after 1");
}

// Hands out one key press at the given collection, timestamps on the system clock.
class ScriptedSource : public vesk::OsInputSource {
 public:
  ScriptedSource(int press_at, VeskKey key) : OsInputSource(vesk::window()), press_at_(press_at), key_(key) {}
  int collections = 0;
  std::vector<OsKeyEvent> GetInputEvents() override {
    std::vector<OsKeyEvent> events(1);
    events[0].timestamp = vesk::system()->GetTime();
    // Collections count from 1: with press_at 4 the first three calls return one event and the
    // fourth returns two.
    if (++collections == press_at_) {
      OsKeyEvent press = events[0];
      press.key = key_;
      press.press_amount = 1;
      // The press goes in front, so the event without a key stays last, as in the samples of the
      // Os layer.
      events.insert(events.begin(), press);
    }
    return events;
  }

 private:
  int press_at_;
  VeskKey key_;
};

TEST(WaitForKeyPress, RunsFramesUntilAKeyIsPressed) {
  REQUIRE_DISPLAY();
  auto child = RunSystem([] {
    ScriptedSource source(4, VeskKey('k', -1));
    vesk::input()->SetSource(&source);
    VeskKey key = vesk::input()->WaitForKeyPress(false, false, false);
    printf("%s after %d frames", vesk::GetKeyName(key).c_str(), vesk::system()->GetFrameCount());
    // The source lives on this stack frame, so it is detached before it goes away.
    vesk::input()->SetSource(nullptr);
  });
  ASSERT_TRUE(child.exited) << child.err;
  // A press at the fourth collection and a count of four frames mean one collection per frame.
  EXPECT_EQ(child.out, "K after 4 frames");
}

// Closes its window at its third pass.
class ClosingFrame : public vesk::VeskFrame {
 public:
  void Render() const override {}
  void Think(int) override {
    if (++thinks_ == 3) GetWindow()->Destroy();
  }

 private:
  int thinks_ = 0;
};

TEST(WaitForKeyPress, GivesUpWhenTheWindowCloses) {
  REQUIRE_DISPLAY();
  auto child = RunSystem([] {
    // Collection 1000 lies far beyond the three frames expected, so only the closing window can
    // end the wait.
    ScriptedSource source(1000, VeskKey('k', -1));
    vesk::input()->SetSource(&source);
    vesk::window()->AddFrame(new ClosingFrame, 0);
    VeskKey key = vesk::input()->WaitForKeyPress(true, true, true);
    printf("%s after %d frames", vesk::GetKeyName(key).c_str(), vesk::system()->GetFrameCount());
    vesk::input()->SetSource(nullptr);
  });
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.out, "None after 3 frames");
}

// A clock that moves only when slept on, so that every wait of the loop shows.
class SleepCountingClock : public vesk::SystemPlatform {
 public:
  int now = 1000;
  int sleeps = 0;
  int GetTime() override { return now; }
  void Sleep(int ms) override {
    ++sleeps;
    now += ms;
  }
  // At 60 Hz a frame lasts 1000 / 60 = 16 whole milliseconds, the dt expected of the idle pass.
  int GetRefreshRate() override { return 60; }
};

TEST(IdlePacing, WithoutVSyncOnlyAPassThatDrewNothingWaitsForTheNextFrame) {
  REQUIRE_DISPLAY();
  auto child = testsupport::RunInChild(
      [] {
        setenv("VESK_NO_DIALOGS", "1", 1);
        // Static, because the system is given the clock's address and may use it after this body
        // returns.
        static SleepCountingClock clock;
        vesk::SystemInit(&clock);
        if (!vesk::window()->Create(320, 240, false, vesk::VeskWindowSettings())) _exit(3);
        vesk::system()->Think();
        // A new window gets a few window events before it is quiet.
        for (int pass = 0; pass < 50 && vesk::window()->WasPassDrawn(); ++pass) {
          vesk::Os::Sleep(5);
          vesk::system()->Think();
        }
        // Read after the settling loop, so that only the sleeps of the next pass are counted.
        int before = clock.sleeps;
        int idle_dt = vesk::system()->Think();
        int idle_sleeps = clock.sleeps - before;
        vesk::MarkRedraw();
        vesk::system()->Think();
        // Marked again so that the measured pass has something to draw too, after a pass that
        // drew.
        vesk::MarkRedraw();
        before = clock.sleeps;
        vesk::system()->Think();
        // The idle wait may be split into several sleeps, so its count is reduced to 0 or 1; after
        // a drawn pass the exact count must be 0.
        printf("after a quiet pass: %d sleeps, dt %d; after a drawn pass: %d sleeps", idle_sleeps > 0 ? 1 : 0,
               idle_dt, clock.sleeps - before);
      },
      20000);
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.out, "after a quiet pass: 1 sleeps, dt 16; after a drawn pass: 0 sleeps");
}

}  // namespace
