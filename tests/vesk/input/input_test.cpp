/*
 * Drives an Input object with scripted samples and checks the events it sends to listeners and the
 * state it reports. A test queues timestamped samples on the fake source, then Frame moves the
 * clock and calls Think, which takes the samples plus a closing state sample and replays them in
 * order, with steps every 10 ms in between. Recorder keeps the events as text, while the Now calls
 * tell the state after the replay and the Frame calls what happened during it. The derived key
 * table is global, so the fixture resets it at both ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/ChildProcess.h"
#include "tests/vesk/input/FakeInputSource.h"

namespace {

using inputtest::FakeInputSource;
using inputtest::Recorder;
using vesk::VeskKey;
using Events = std::vector<std::string>;

// The second number picks the device: -1 is the keyboard with the mouse buttons, -2 any joystick,
// -3 the derived keys, and 0 upwards a single joystick. Letter keys use the lower-case character
// as index.
constexpr VeskKey kA('a', -1);
constexpr VeskKey kB('b', -1);
constexpr VeskKey kTwo('2', -1);
constexpr VeskKey kTab(9, -1);
constexpr VeskKey kKeyPad5(182, -1);
constexpr VeskKey kLeftMouse(306, -1);

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    inputtest::ResetDerivedKeys();
    Restart(0);
  }

  // A fresh input object on `num_joysticks` joysticks. Its first update counts the
  // joysticks and sets the replay clock's origin.
  void Restart(int num_joysticks) {
    // The count must be in place before Frame(0), the update that reads it. Frame(0) also puts
    // source.now back to 0, so sample times start afresh.
    source.num_joysticks = num_joysticks;
    source.refreshes = 0;
    input = std::make_unique<vesk::Input>(nullptr);
    input->SetSource(&source);
    recorder.StartListening(input.get());
    Frame(0);
    recorder.Take();
  }
  ~InputTest() override { inputtest::ResetDerivedKeys(); }

  // One window pass whose samples end at `now`.
  void Frame(int now, bool reset = false) {
    // The span is taken before source.now moves; the closing sample is stamped with the new time
    // when Think asks for the samples.
    int dt = now - source.now;
    source.now = now;
    input->Think(reset, dt);
  }

  FakeInputSource source;
  std::unique_ptr<vesk::Input> input;
  Recorder recorder;
};

TEST_F(InputTest, PressAndReleaseWithinOneFrameKeepTheirOrderAndSteps) {
  source.Key(5, kA, 1);
  source.Key(25, kA, 0);
  Frame(40);
  // Steps at 0, 10, 20 and 30: the grid runs up to the closing state sample at 40.
  EXPECT_EQ(recorder.all, (Events{"step", "press A", "step", "step", "release A", "step"}));
  // The key went down and up inside the frame: it counts as down and pressed for the frame, but is
  // up now.
  EXPECT_TRUE(input->IsKeyDownFrame(kA));
  EXPECT_TRUE(input->WasKeyPressedFrame(kA, false));
  EXPECT_FALSE(input->IsKeyDownNow(kA));
  EXPECT_EQ(input->GetDownKeysFrame(), std::vector<VeskKey>{kA});
  EXPECT_EQ(input->GetPressedKeysFrame(), std::vector<VeskKey>{kA});
  Frame(60);
  EXPECT_FALSE(input->IsKeyDownFrame(kA));
  EXPECT_FALSE(input->WasKeyPressedFrame(kA, true));
}

TEST_F(InputTest, HeldKeyRepeatsAtFiveHundredThenEverySixty) {
  source.Key(0, kA, 1);
  std::vector<int> repeats;
  for (int now = 10; now <= 1000; now += 10) {
    Frame(now);
    // Pressed with repeats counted but not without them means that the frame held a repeat alone.
    if (input->WasKeyPressedFrame(kA, true) && !input->WasKeyPressedFrame(kA, false)) repeats.push_back(now);
  }
  // The press is at 0, the first repeat at 500, and eight more follow 60 ms apart; the next, at
  // 1040, lies past the last frame.
  EXPECT_EQ(repeats, (std::vector<int>{500, 560, 620, 680, 740, 800, 860, 920, 980}));
  Events events = recorder.Take();
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[0], "press A");
  EXPECT_EQ(events[9], "repeat A");
}

TEST_F(InputTest, DoublePressWithinTwoHundredMilliseconds) {
  source.Key(10, kA, 1);
  source.Key(40, kA, 0);
  source.Key(160, kA, 1);
  source.Key(170, kA, 0);
  source.Key(420, kA, 1);
  Frame(430);
  // The second press comes 150 ms after the first and is a double; the third comes 260 ms after
  // the second and is a plain press.
  EXPECT_EQ(recorder.events, (Events{"press A", "release A", "double A", "release A", "press A"}));
}

TEST_F(InputTest, ReleaseIsSeenInTheFrameItHappensIn) {
  struct Case {
    std::vector<std::pair<int, float>> samples;  // time in the frame, amount
    int frame_end;
    bool released;
  };
  const Case cases[] = {
      {{}, 20, false},                                  // never pressed
      {{{5, 1}, {15, 0}}, 20, true},                    // pressed and released within the frame
      {{{5, 1}}, 20, false},                            // still held
      {{{5, 1}, {15, 0}}, 40, true},                    // a longer frame
      {{{5, 1}, {12, 0}, {17, 1}, {24, 0}}, 30, true},  // twice within the frame
      {{{5, 1}, {12, 0}, {17, 1}}, 30, true},           // released, then held again
  };
  for (const Case& c : cases) {
    Restart(0);
    for (const auto& sample : c.samples) source.Key(source.now + sample.first, kA, sample.second);
    const int start = source.now;
    Frame(start + c.frame_end);
    EXPECT_EQ(input->WasKeyReleasedFrame(kA), c.released) << c.samples.size() << " samples";
    EXPECT_FALSE(input->WasKeyReleasedFrame(vesk::kKeyEitherShift));
    // The next frame no longer reports it.
    source.Key(source.now + 1, kA, 0);
    Frame(start + c.frame_end + 10);
    // An odd number of samples leaves the key held at the frame's end, so the extra release falls
    // in the next frame and is reported there. After an even number the key is already up and the
    // release changes nothing.
    EXPECT_EQ(input->WasKeyReleasedFrame(kA), c.samples.size() % 2 == 1) << "released in the next frame";
    Frame(start + c.frame_end + 20);
    EXPECT_FALSE(input->WasKeyReleasedFrame(kA));
  }
  // A release in a later frame, and a derived key's release.
  source.Key(source.now + 1, vesk::kKeyLeftShift, 1);
  Frame(source.now + 10);
  EXPECT_FALSE(input->WasKeyReleasedFrame(vesk::kKeyEitherShift));
  source.Key(source.now + 1, vesk::kKeyLeftShift, 0);
  Frame(source.now + 10);
  EXPECT_TRUE(input->WasKeyReleasedFrame(vesk::kKeyLeftShift));
  EXPECT_TRUE(input->WasKeyReleasedFrame(vesk::kKeyEitherShift));
}

// Writes down each key event with the sequence number the input object gives it.
class SequenceRecorder : public vesk::KeyListener {
 public:
  explicit SequenceRecorder(vesk::Input* input) : input_(input) { StartListening(input); }
  std::vector<std::string> events;
  void OnKeyEvent(const vesk::KeyEvent& event) override {
    if (event.kind == vesk::kKeyEventNone) return;
    // The number is asked for during the dispatch, while it belongs to the event being heard.
    events.push_back(inputtest::Describe(event) + " #" + std::to_string(input_->GetEventSequence()));
  }

 private:
  vesk::Input* input_;
};

TEST_F(InputTest, KeyEventsAndRecordsCanBePutBackInTheOrderTheyArrived) {
  SequenceRecorder heard(input.get());
  // Samples and text records draw from one counter, so the seven entries below get offsets 0 to 6,
  // with the texts at 1 and 3.
  const unsigned first = source.next_sequence;
  source.Key(5, kA, 1);
  source.Text(6, "a");
  source.Key(7, kA, 0);
  source.Text(8, "\xc3\xa9");
  source.Key(9, kA, 1);  // a double press
  source.Key(9, kA, 0);
  source.Key(12, kA, 1);
  Frame(30);
  auto at = [first](unsigned offset) { return " #" + std::to_string(first + offset); };
  // The press at 9 is a double, but the one at 12 is plain again: a double press does not start
  // another pair.
  EXPECT_EQ(heard.events, (Events{"press A" + at(0), "release A" + at(2), "double A" + at(4),
                                  "release A" + at(5), "press A" + at(6)}));
  const std::vector<vesk::OsInputRecord>& records = input->GetInputRecordsFrame();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].sequence, first + 1);
  EXPECT_STREQ(records[0].text, "a");
  EXPECT_EQ(records[1].sequence, first + 3);
  EXPECT_STREQ(records[1].text, "\xc3\xa9");

  // A timed repeat carries the number of the sample after it; records last one frame.
  heard.events.clear();
  // No sample is queued, so the closing state sample gets this number. The key has been held since
  // 12, which makes 508 ms by 520 and gives one repeat.
  const unsigned closing = source.next_sequence;
  Frame(520);
  EXPECT_EQ(heard.events, (Events{"repeat A #" + std::to_string(closing)}));
  EXPECT_TRUE(input->GetInputRecordsFrame().empty());

  // A reset drops the frame's records with its samples.
  source.Text(530, "b");
  Frame(540, true);
  EXPECT_TRUE(input->GetInputRecordsFrame().empty());
}

TEST_F(InputTest, MouseMotionAmountAndDelayedRelease) {
  source.Motion(5, 10, 0);
  Frame(15);
  EXPECT_EQ(recorder.Take(), Events{"press Mouse right"});
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(vesk::kKeyMouseRight), 3);
  EXPECT_FALSE(input->IsKeyDownNow(vesk::kKeyMouseLeft));
  // The step at 20 finds no motion; the key is released 100 ms later.
  Frame(115);
  EXPECT_TRUE(input->IsKeyDownNow(vesk::kKeyMouseRight));
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(vesk::kKeyMouseRight), 0);
  // The frame to 125 covers the step at 120, 100 ms after the empty one at 20.
  Frame(125);
  EXPECT_FALSE(input->IsKeyDownNow(vesk::kKeyMouseRight));
  EXPECT_EQ(recorder.Take(), Events{"release Mouse right"});
}

TEST_F(InputTest, MouseMotionUpAndSensitivityScale) {
  // Negative dy is upwards. The two motions lie in the same 10 ms span but on different axes, and
  // each direction key gets its own amount.
  source.Motion(3, 0, -4);
  source.Motion(6, 2, 0);
  Frame(15);
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(vesk::kKeyMouseUp), 4 * 0.3f);
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(vesk::kKeyMouseRight), 2 * 0.3f);
  EXPECT_FALSE(input->IsKeyDownNow(vesk::kKeyMouseDown));
}

TEST_F(InputTest, WheelNotchesRepeatAndReleaseAfterTheLast) {
  // A notch is a press and a release at the same time. The release does not lift the key, so the
  // second notch arrives as a repeat; the key goes up only some time after the last notch, between
  // the frames at 200 and 210.
  source.Key(5, vesk::kKeyMouseWheelUp, 1);
  source.Key(5, vesk::kKeyMouseWheelUp, 0);
  source.Key(55, vesk::kKeyMouseWheelUp, 1);
  source.Key(55, vesk::kKeyMouseWheelUp, 0);
  Frame(60);
  EXPECT_EQ(recorder.Take(),
            (Events{"press Mouse wheel up+Gui scroll up", "repeat Mouse wheel up+Gui scroll up"}));
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(vesk::kGuiKeyScrollUp), 1);
  Frame(200);
  EXPECT_TRUE(input->IsKeyDownNow(vesk::kKeyMouseWheelUp));
  Frame(210);
  EXPECT_FALSE(input->IsKeyDownNow(vesk::kKeyMouseWheelUp));
  EXPECT_EQ(recorder.Take(), (Events{"release Mouse wheel up+Gui scroll up"}));
}

TEST_F(InputTest, ShiftAndTabDerivedEvents) {
  // The same Tab gives Gui select prev while Shift is held and Gui select next without it; each
  // event lists the physical key and the derived keys that go with it.
  source.Key(10, vesk::kKeyLeftShift, 1);
  source.Key(30, kTab, 1);
  source.Key(50, kTab, 0);
  source.Key(60, vesk::kKeyLeftShift, 0);
  source.Key(250, kTab, 1);  // past the double-press window of the first Tab
  Frame(260);
  EXPECT_EQ(recorder.events,
            (Events{"press Left shift+Shift", "press Tab+Gui select prev", "release Tab+Gui select prev",
                    "release Left shift+Shift", "press Tab+Gui select next"}));
}

TEST_F(InputTest, DerivedAmountsSumTheSatisfiedBindings) {
  source.Key(10, vesk::kKeyLeftShift, 1);
  source.Key(20, vesk::kKeyRightShift, 1);
  Frame(30);
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(vesk::kKeyEitherShift), 2);
  // Shift is held and triggered by the second key too, so it joins its press.
  EXPECT_EQ(recorder.Take(), (Events{"press Left shift+Shift", "press Right shift+Shift"}));
  source.Key(40, vesk::kKeyLeftShift, 0);
  Frame(50);
  // The right shift still holds the derived key, so only the physical key is released.
  EXPECT_EQ(recorder.Take(), (Events{"release Left shift"}));
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(vesk::kKeyEitherShift), 1);
}

TEST_F(InputTest, JoysticksAndTheAnyJoystickDevice) {
  Restart(2);
  EXPECT_EQ(source.refreshes, 1);
  EXPECT_EQ(input->GetNumJoysticks(), 2);
  source.Key(10, VeskKey::GetJoystickRight(1), 1);
  Frame(20);
  // Joystick numbers start at 0 in code and at 1 in names. The same press also drives the
  // any-joystick key on device -2.
  EXPECT_EQ(recorder.Take(), Events{"press Joystick #2 right+Joystick right"});
  EXPECT_TRUE(input->IsKeyDownNow(VeskKey(0, -2)));
  // The default GUI bindings leave joysticks out until ConfigureGuiKeys turns them on below.
  EXPECT_FALSE(input->IsKeyDownNow(vesk::kGuiKeyRight));
  EXPECT_FALSE(input->IsKeyDownNow(VeskKey(0, 5)));  // not open: no state
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(VeskKey(0, 5)), 0);

  source.Key(30, VeskKey::GetJoystickRight(1), 0);
  Frame(40);
  EXPECT_EQ(recorder.Take(), (Events{"release Joystick #2 right+Joystick right"}));
  vesk::ConfigureGuiKeys(true, true, true);
  source.Key(45, VeskKey::GetJoystickRight(0), 1);
  Frame(50);
  EXPECT_EQ(recorder.Take(), (Events{"press Joystick #1 right+Joystick right+Gui right+Gui select next"}));
  for (int now = 60; now < 1000; now += 10) Frame(now);
  EXPECT_EQ(source.refreshes, 1);
}

TEST_F(InputTest, JoystickAxisDeadZone) {
  Restart(1);
  VeskKey up = VeskKey::GetJoystickUp(0);
  source.Key(10, up, 0.2f);
  Frame(20);
  EXPECT_FALSE(input->IsKeyDownNow(up));
  source.Key(30, up, 0.6f);
  Frame(40);
  EXPECT_TRUE(input->IsKeyDownNow(up));
  // The results fit (amount - 0.2) / 0.8: 0.2 itself gives 0 and 0.6 gives 0.5.
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(up), 0.5f);
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(VeskKey(2, -2)), 0.5f);
  source.Key(50, up, -1);
  Frame(60);
  EXPECT_FALSE(input->IsKeyDownNow(up));
  // Hats and buttons take their amounts as they are.
  VeskKey hat_down = VeskKey::GetJoystickHatDown(0, 0);
  source.Key(70, hat_down, 1);
  Frame(80);
  EXPECT_FLOAT_EQ(input->GetKeyPressAmountNow(hat_down), 1);
}

TEST_F(InputTest, ResetReleasesEverythingFirstAndIgnoresTheSamples) {
  source.Key(10, kA, 1);
  source.Key(20, vesk::kKeyLeftShift, 1);
  Frame(30);
  recorder.Take();
  source.Key(35, kB, 1);
  source.cursor_x = 77;
  source.is_caps_lock_set = true;
  Frame(40, true);
  // Only releases are heard: no step, and no press of B, as the queued samples are dropped.
  EXPECT_EQ(recorder.all, (Events{"release A", "release Left shift+Shift"}));
  EXPECT_FALSE(input->IsKeyDownNow(kA));
  EXPECT_FALSE(input->IsKeyDownNow(kB));
  EXPECT_FALSE(input->IsKeyDownNow(vesk::kKeyEitherShift));
  // The closing state is still read on a reset, so cursor and lock keys stay up to date.
  EXPECT_EQ(input->GetMouseX(), 77);
  EXPECT_TRUE(input->IsCapsLockSet());
  recorder.Take();
  // The replay resumes from the reset frame's time.
  Frame(60);
  // The steps are those at 40 and 50; time before the reset is not replayed.
  EXPECT_EQ(recorder.all, (Events{"step", "step"}));
}

TEST_F(InputTest, AsciiValues) {
  source.is_num_lock_set = true;
  Frame(10);
  EXPECT_EQ(input->GetAsciiValue(kKeyPad5), '5');
  source.is_num_lock_set = false;
  Frame(20);
  EXPECT_EQ(input->GetAsciiValue(kKeyPad5), 0);
  EXPECT_EQ(input->GetAsciiValue(kA), 'a');
  EXPECT_EQ(input->GetAsciiValue(kTwo), '2');
  EXPECT_EQ(input->GetAsciiValue(vesk::kKeyMouseUp), 0);
  EXPECT_EQ(input->GetAsciiValue(VeskKey(0, 0)), 0);
  source.is_caps_lock_set = true;
  source.Key(25, vesk::kKeyLeftShift, 1);
  Frame(30);
  // Caps lock and Shift cancel each other for letters, while Shift alone decides for digits.
  EXPECT_EQ(input->GetAsciiValue(kA), 'a');
  EXPECT_EQ(input->GetAsciiValue(kTwo), '@');
  source.Key(35, vesk::kKeyLeftShift, 0);
  Frame(40);
  EXPECT_EQ(input->GetAsciiValue(kA), 'A');
  source.Key(45, vesk::kKeyRightControl, 1);
  Frame(50);
  // A held Control key gives no character.
  EXPECT_EQ(input->GetAsciiValue(kTwo), 0);
}

TEST_F(InputTest, KeyPressedFrameFilters) {
  source.Key(5, vesk::kKeyLeftShift, 1);
  source.Key(6, kLeftMouse, 1);
  source.Motion(7, 0, 9);
  source.Key(15, kA, 1);
  Frame(20);
  // The flags let in mouse buttons, modifiers and mouse motion, in that order. With all of them
  // off A is left; each flag brings in one more key, which is returned in place of A.
  EXPECT_EQ(input->GetKeyPressedFrame(false, false, false), kA);
  EXPECT_EQ(input->GetKeyPressedFrame(false, true, false), vesk::kKeyLeftShift);
  EXPECT_EQ(input->GetKeyPressedFrame(true, false, false), kLeftMouse);
  EXPECT_EQ(input->GetKeyPressedFrame(false, false, true), vesk::kKeyMouseDown);
  Frame(30);
  EXPECT_EQ(input->GetKeyPressedFrame(true, true, true), vesk::kNoKey);
}

TEST_F(InputTest, PointerVisibilityFollowsFocusAndPosition) {
  source.cursor_x = 100;
  source.cursor_y = 100;
  Frame(10);
  input->ShowMouseCursor(false);
  EXPECT_EQ(source.cursor_changes, std::vector<bool>{false});
  source.cursor_x = -5;
  Frame(20);  // the pointer is seen outside during this update...
  Frame(30);  // ...and shown at the next
  EXPECT_EQ(source.cursor_changes, (std::vector<bool>{false, true}));
  source.cursor_x = 10;
  Frame(40);
  Frame(50);
  source.is_in_focus = false;
  Frame(60);
  input->ShowMouseCursor(true);
  EXPECT_EQ(source.cursor_changes, (std::vector<bool>{false, true, false, true}));
  source.window_x = 300;
  Frame(70);
  input->SetMousePosition(5, 6);
  // The position is relative to the window, whose left edge is at 300 since the last update: 300 +
  // 5 = 305.
  EXPECT_EQ(source.warps, (std::vector<std::pair<int, int>>{{305, 6}}));
}

TEST_F(InputTest, ListenersMayStopDuringADispatch) {
  struct Quitter : vesk::KeyListener {
    int heard = 0;
    void OnKeyEvent(const vesk::KeyEvent&) override {
      ++heard;
      StopListening();
    }
  } quitter;
  quitter.StartListening(input.get());
  quitter.StartListening(input.get());  // already listening: nothing
  Recorder late;
  late.StartListening(input.get());
  source.Key(5, kA, 1);
  Frame(20);
  // The first event is the step at 0, so the quitter leaves before A is pressed, while the
  // listener started after it still hears the press.
  EXPECT_EQ(quitter.heard, 1);
  EXPECT_FALSE(quitter.IsListening());
  EXPECT_EQ(late.events, Events{"press A"});
  late.StopListening();
  source.Key(25, kA, 0);
  Frame(30);
  EXPECT_EQ(late.events, Events{"press A"});
  EXPECT_EQ(recorder.events.back(), "release A");
}

TEST_F(InputTest, ListenersStartedDuringADispatchHearOnlyLaterEvents) {
  // Stops and restarts on every event (a bounded number of times, so that a dispatch
  // that hands it the same event again still ends) and brings in a second listener.
  struct Restarter : Recorder {
    vesk::Input* input = nullptr;
    Recorder* joiner = nullptr;
    int restarts = 0;
    void OnKeyEvent(const vesk::KeyEvent& event) override {
      Recorder::OnKeyEvent(event);
      joiner->StartListening(input);
      if (++restarts > 1000) return;
      StopListening();
      StartListening(input);
    }
  } restarter;
  Recorder joiner;
  restarter.input = input.get();
  restarter.joiner = &joiner;
  restarter.StartListening(input.get());
  source.Key(5, kA, 1);
  source.Key(15, kA, 0);
  Frame(30);
  ASSERT_FALSE(recorder.all.empty());
  // Restarting during a dispatch neither repeats nor loses an event: the listener hears exactly
  // what the steady recorder hears.
  EXPECT_EQ(restarter.all, recorder.all);
  // The joiner starts during the first event and misses only that one. The check that the list is
  // not empty keeps begin() + 1 valid.
  EXPECT_EQ(joiner.all, Events(recorder.all.begin() + 1, recorder.all.end()));
  EXPECT_TRUE(restarter.IsListening());
  restarter.StopListening();
  joiner.StopListening();
}

TEST_F(InputTest, DerivedKeyAllocatedAfterTheUpdateHasNoStateYet) {
  VeskKey jump = vesk::AllocateDerivedKey("Jump");
  vesk::BindDerivedKey(jump, kB, vesk::kKeyEitherControl, true);
  // The index is valid but the last update knew no such key, so the answer is false and not a
  // failed check.
  EXPECT_FALSE(input->IsKeyDownNow(jump));
  source.Key(5, vesk::kKeyLeftControl, 1);
  source.Key(15, kB, 1);
  Frame(20);
  EXPECT_TRUE(input->IsKeyDownNow(jump));
  EXPECT_EQ(recorder.Take(), (Events{"press Left control+Control", "press B+Jump"}));
  // Bindings removed between updates release the key at the next update.
  vesk::UnbindDerivedKey(jump);
  Frame(30);
  // B stays held, so the event names Jump alone.
  EXPECT_EQ(recorder.Take(), (Events{"release Jump"}));
}

TEST_F(InputTest, ContractViolationsAreFatal) {
  struct Case {
    VeskKey key;
    const char* check;
  };
  // The device chooses the check. -1, -2 and -3 have their own ranges, and other values are taken
  // as a single joystick, which is why -4 fails on the device condition.
  const Case cases[] = {
      {VeskKey(314, -1), "key.index >= 0 && key.index < kNumKeyboardKeys"},
      {vesk::kNoKey, "key.index >= 0 && key.index < kNumKeyboardKeys"},
      {VeskKey(60, -2), "key.index >= 0 && key.index < kNumJoystickKeys"},
      {VeskKey(21, -3), "key.index >= 0 && key.index < GetNumDerivedKeys()"},
      {VeskKey(-1, 0), "key.device >= 0 && key.index >= 0 && key.index < kNumJoystickKeys"},
      {VeskKey(0, -4), "key.device >= 0 && key.index >= 0 && key.index < kNumJoystickKeys"},
  };
  for (const Case& c : cases) {
    auto child = testsupport::RunInChild([this, &c] { input->IsKeyDownNow(c.key); });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exit_code, 255);
    EXPECT_NE(child.out.find(std::string("\n\n") + c.check + "."), std::string::npos) << child.out;
  }
  // Derived keys are worked out from physical ones; a source that reports one itself breaks the
  // contract.
  auto derived_sample = testsupport::RunInChild([this] {
    source.Key(5, vesk::kKeyEitherShift, 1);
    Frame(10);
  });
  EXPECT_NE(derived_sample.out.find("!os_events[i].key.IsDerivedKey()."), std::string::npos)
      << derived_sample.out;
  // An update needs at least one sample, the closing state, so an empty list is fatal.
  struct Silent : FakeInputSource {
    std::vector<vesk::OsKeyEvent> GetInputEvents() override { return {}; }
  } silent;
  auto no_samples = testsupport::RunInChild([this, &silent] {
    input->SetSource(&silent);
    Frame(10);
  });
  EXPECT_NE(no_samples.out.find("\n\nn > 0."), std::string::npos) << no_samples.out;
}

}  // namespace
