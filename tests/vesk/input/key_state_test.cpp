/*
 * Drives the state of a single key through presses, repeats and releases and checks which event
 * kinds come out. OnOsSample feeds in how hard the key is pressed, and Think moves time forward in
 * milliseconds; both return the kind of event they caused, or kKeyEventNone. The tests supply all
 * the time themselves, so results do not depend on a real clock. Timers run only through Think,
 * which is why two samples in a row count as simultaneous.
 */
#include <gtest/gtest.h>

#include "marl/vesk/input/KeyEvent.h"
#include "marl/vesk/input/KeyState.h"
#include "tests/support/ChildProcess.h"

namespace {

using vesk::FullKeyState;
using vesk::KeyState;

// Advances a key by `ms` in 10 ms steps and returns the kinds that came out.
std::vector<int> Advance(FullKeyState* state, int ms) {
  std::vector<int> kinds;
  // A duration that is not a multiple of 10 is rounded up: 45 runs five steps, or 50 ms. An empty
  // result means that nothing but kKeyEventNone came out.
  for (int t = 0; t < ms; t += 10) {
    int kind = state->Think(10);
    if (kind != vesk::kKeyEventNone) kinds.push_back(kind);
  }
  return kinds;
}

TEST(KeyState, SetIsDownKinds) {
  KeyState state;
  EXPECT_EQ(state.SetIsDown(false, true), vesk::kKeyEventNone);
  // Without generated events the key still goes down, and its later release is reported. This
  // silent press opens no double press window either, or the press further down would come out as
  // a double press.
  EXPECT_EQ(state.SetIsDown(true, false), vesk::kKeyEventNone);
  EXPECT_TRUE(state.is_down);
  EXPECT_TRUE(state.is_down_frame);
  EXPECT_FALSE(state.is_pressed_frame);  // no press flags without generated events
  EXPECT_EQ(state.SetIsDown(false, true), vesk::kKeyEventRelease);
  EXPECT_TRUE(state.is_released_frame);
  EXPECT_EQ(state.SetIsDown(true, true), vesk::kKeyEventPress);
  EXPECT_TRUE(state.is_pressed_frame);
  EXPECT_TRUE(state.is_new_press_frame);
  EXPECT_EQ(state.double_press_timer, 200);
  EXPECT_EQ(state.SetIsDown(true, true), vesk::kKeyEventNone);
}

// The window is 200 ms from press to press, not from release to press. A gap of 190 leaves 10 ms
// on the timer and still counts, while at exactly 200 it has run out.
TEST(KeyState, DoublePressWindow) {
  struct Case {
    int gap_ms;
    int second_kind;
  };
  const Case cases[] = {{150, vesk::kKeyEventDoublePress},
                        {190, vesk::kKeyEventDoublePress},
                        {200, vesk::kKeyEventPress},
                        {250, vesk::kKeyEventPress}};
  for (const Case& c : cases) {
    FullKeyState state;
    EXPECT_EQ(state.OnOsSample(1), vesk::kKeyEventPress);
    Advance(&state, 50);
    EXPECT_EQ(state.OnOsSample(0), vesk::kKeyEventRelease);
    // The first 50 ms of the gap were spent holding the key.
    Advance(&state, c.gap_ms - 50);
    EXPECT_EQ(state.OnOsSample(1), c.second_kind) << c.gap_ms;
    // A double press uses up the window: a third quick press is a plain press again.
    if (c.second_kind == vesk::kKeyEventDoublePress) {
      state.OnOsSample(0);
      EXPECT_EQ(state.OnOsSample(1), vesk::kKeyEventPress);
    }
  }
}

// The first repeat comes after 500 ms and the next ones every 60 ms: 500 + 8 * 60 = 980 is the
// last within a second. A hold of 600 ms therefore gives two, at 500 and 560.
TEST(KeyState, HeldKeyRepeatsAfterDelayThenAtInterval) {
  FullKeyState state;
  ASSERT_EQ(state.OnOsSample(1), vesk::kKeyEventPress);
  std::vector<int> at;
  for (int t = 10; t <= 1000; t += 10) {
    if (state.Think(10) == vesk::kKeyEventRepeat) at.push_back(t);
  }
  EXPECT_EQ(at, (std::vector<int>{500, 560, 620, 680, 740, 800, 860, 920, 980}));
  FullKeyState short_hold;
  short_hold.OnOsSample(1);
  EXPECT_EQ(Advance(&short_hold, 600), (std::vector<int>{vesk::kKeyEventRepeat, vesk::kKeyEventRepeat}));
}

TEST(KeyState, DelayedReleaseWithTimedRepeats) {
  FullKeyState state;  // a mouse-motion key
  state.release_delay = 100;
  EXPECT_EQ(state.OnOsSample(3), vesk::kKeyEventPress);
  EXPECT_FLOAT_EQ(state.press_amount, 3);
  // The amount drops to zero at once, but the key stays down until Think has counted off
  // release_delay: 90 ms are not enough, 100 are.
  EXPECT_EQ(state.OnOsSample(0), vesk::kKeyEventNone);
  EXPECT_TRUE(state.is_down);
  EXPECT_FLOAT_EQ(state.press_amount, 0);
  EXPECT_EQ(Advance(&state, 90), std::vector<int>());
  EXPECT_EQ(state.Think(10), vesk::kKeyEventRelease);
  EXPECT_FALSE(state.is_down);
}

// With is_sample_repeat, a new sample on a key that is still down is itself the repeat. A zero
// sample starts the release delay but leaves press_amount as it was.
TEST(KeyState, SampleRepeatsKeepAmountUntilRelease) {
  FullKeyState state;  // a wheel key
  state.release_delay = 150;
  state.is_sample_repeat = true;
  EXPECT_EQ(state.OnOsSample(1), vesk::kKeyEventPress);
  EXPECT_EQ(state.OnOsSample(0), vesk::kKeyEventNone);
  EXPECT_FLOAT_EQ(state.press_amount, 1);
  EXPECT_EQ(Advance(&state, 100), std::vector<int>());  // no timed repeats
  EXPECT_EQ(state.OnOsSample(1), vesk::kKeyEventRepeat);
  state.OnOsSample(0);
  // The second sample restarted the delay. Had the earlier 100 ms counted, the release would have
  // come after 50 ms here.
  EXPECT_EQ(Advance(&state, 140), std::vector<int>());
  EXPECT_EQ(state.Think(10), vesk::kKeyEventRelease);
}

TEST(KeyState, FrameAccountingAndForceRelease) {
  FullKeyState state;
  state.OnOsSample(1);
  state.StartFrame();
  EXPECT_FALSE(state.is_pressed_frame);
  EXPECT_TRUE(state.is_down_frame);
  state.Think(10);
  state.OnOsSample(0.5f);
  state.Think(30);
  // The frame's amount is weighted by time: 10 ms at 1 and 30 ms at 0.5 give 25 / 40 = 0.625.
  EXPECT_FLOAT_EQ(state.frame_press_amount, (10 * 1 + 30 * 0.5f) / 40);
  EXPECT_EQ(state.frame_time, 40);
  EXPECT_EQ(state.Think(0), vesk::kKeyEventNone);
  EXPECT_EQ(state.frame_time, 40);
  // The release is reported once; a second call finds the key already up.
  EXPECT_EQ(state.ForceRelease(), vesk::kKeyEventRelease);
  EXPECT_FLOAT_EQ(state.press_amount, 0);
  EXPECT_EQ(state.ForceRelease(), vesk::kKeyEventNone);
  KeyState fresh;
  fresh.AccumulateFrame(0);  // no time at all: nothing to weigh, and no NaN
  EXPECT_FLOAT_EQ(fresh.frame_press_amount, 0);
}

// A repeat counts as pressed in this frame but not as a new press, while a double press counts as
// both. A release is not accepted and ends the process, hence the child.
TEST(KeyState, MarkEvent) {
  KeyState state;
  state.MarkEvent(vesk::kKeyEventRepeat);
  EXPECT_TRUE(state.is_pressed_frame);
  EXPECT_FALSE(state.is_new_press_frame);
  state.MarkEvent(vesk::kKeyEventDoublePress);
  EXPECT_TRUE(state.is_new_press_frame);
  auto child = testsupport::RunInChild([] { KeyState().MarkEvent(vesk::kKeyEventRelease); });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  EXPECT_NE(child.out.find("false."), std::string::npos) << child.out;
}

}  // namespace
