/*
 * Feeds hand-made SDL events and joystick values to the translation layer and compares the key
 * samples that come out. An event passes through the fixture, which supplies window state and a
 * stamp, into a sample list that is turned into short texts such as "Q 1" for comparison. Text,
 * motion and wheel events also leave raw records in the window data, which a separate call drains.
 * The last tests change environment variables and capture printed output, so they run in child
 * processes and leave the test program's own environment alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/input/KeyNames.h"
#include "marl/vesk/os/OsSdl.h"
#include "tests/support/ChildProcess.h"

namespace {

using vesk::OsKeyEvent;
using vesk::VeskKey;

// A scancode is turned into a key index and then into a name, so a wrong index shows up as a
// readable name. The last rows pin what happens to scancodes without a key of their own: they come
// out as "Any". The non-US hash shares the backslash key, while the non-US backslash has none.
TEST(OsKeyTable, ScancodesLandOnKeyboardIndices) {
  struct Case {
    int scancode;
    const char* key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, "A"},
      {SDL_SCANCODE_Z, "Z"},
      {SDL_SCANCODE_1, "1"},
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_RETURN, "Enter"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_SPACE, "Space bar"},
      {SDL_SCANCODE_MINUS, "-"},
      {SDL_SCANCODE_EQUALS, "="},
      {SDL_SCANCODE_LEFTBRACKET, "["},
      {SDL_SCANCODE_BACKSLASH, "\\"},
      {SDL_SCANCODE_NONUSHASH, "\\"},
      {SDL_SCANCODE_SEMICOLON, ";"},
      {SDL_SCANCODE_APOSTROPHE, "'"},
      {SDL_SCANCODE_GRAVE, "`"},
      {SDL_SCANCODE_SLASH, "/"},
      {SDL_SCANCODE_CAPSLOCK, "Caps lock"},
      {SDL_SCANCODE_F1, "F1"},
      {SDL_SCANCODE_F12, "F12"},
      {SDL_SCANCODE_PRINTSCREEN, "Print screen"},
      {SDL_SCANCODE_SCROLLLOCK, "Scroll lock"},
      {SDL_SCANCODE_PAUSE, "Pause"},
      {SDL_SCANCODE_INSERT, "Insert"},
      {SDL_SCANCODE_HOME, "Home"},
      {SDL_SCANCODE_PAGEUP, "Page up"},
      {SDL_SCANCODE_DELETE, "Delete"},
      {SDL_SCANCODE_END, "End"},
      {SDL_SCANCODE_PAGEDOWN, "Page down"},
      {SDL_SCANCODE_RIGHT, "Right"},
      {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_DOWN, "Down"},
      {SDL_SCANCODE_UP, "Up"},
      {SDL_SCANCODE_NUMLOCKCLEAR, "Num lock"},
      {SDL_SCANCODE_KP_DIVIDE, "Key pad /"},
      {SDL_SCANCODE_KP_MULTIPLY, "Key pad *"},
      {SDL_SCANCODE_KP_MINUS, "Key pad -"},
      {SDL_SCANCODE_KP_PLUS, "Key pad +"},
      {SDL_SCANCODE_KP_ENTER, "Key pad enter"},
      {SDL_SCANCODE_KP_1, "Key pad 1"},
      {SDL_SCANCODE_KP_9, "Key pad 9"},
      {SDL_SCANCODE_KP_0, "Key pad 0"},
      {SDL_SCANCODE_KP_PERIOD, "Key pad ."},
      {SDL_SCANCODE_KP_EQUALS, "Key pad ="},
      {SDL_SCANCODE_LCTRL, "Left control"},
      {SDL_SCANCODE_LSHIFT, "Left shift"},
      {SDL_SCANCODE_LALT, "Left alt"},
      {SDL_SCANCODE_LGUI, "Left gui"},
      {SDL_SCANCODE_RCTRL, "Right control"},
      {SDL_SCANCODE_RSHIFT, "Right shift"},
      {SDL_SCANCODE_RALT, "Right alt"},
      {SDL_SCANCODE_RGUI, "Right gui"},
      {SDL_SCANCODE_NONUSBACKSLASH, "Any"},
      {SDL_SCANCODE_F13, "Any"},
      {SDL_SCANCODE_UNKNOWN, "Any"},
      {SDL_SCANCODE_MUTE, "Any"},
  };
  for (const Case& c : cases) {
    // The scancode is printed on failure because several rows expect the same name.
    EXPECT_EQ(vesk::GetKeyName(VeskKey(vesk::OsKeyIndexFromScancode(c.scancode), -1)), c.key) << c.scancode;
  }
}

// SDL numbers left, middle and right as 1, 2 and 3, while the result puts right before middle, so
// 3 becomes 1 and 2 stays 2. From X1 on the result is the SDL number less one, up to 8, which
// gives 7. Numbers outside 1 to 8 give -1.
TEST(OsKeyTable, MouseButtons) {
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(SDL_BUTTON_X1), 3);
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(SDL_BUTTON_X2), 4);
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(8), 7);
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(9), -1);
  EXPECT_EQ(vesk::OsMouseButtonFromSdl(0), -1);
}

// "Key amount" for every sample, motion written as "motion dx,dy".
std::vector<std::string> Describe(const std::vector<OsKeyEvent>& samples) {
  std::vector<std::string> texts;
  for (const OsKeyEvent& s : samples) {
    // A sample without a key carries motion; its press amount is left out of the text.
    if (s.key == vesk::kNoKey) {
      texts.push_back("motion " + std::to_string(s.mouse_dx) + "," + std::to_string(s.mouse_dy));
    } else {
      // %g drops trailing zeros, so 1.0 reads "1", but it keeps the sign of a negative zero, which
      // reads "-0". The hat test below depends on that.
      texts.push_back(vesk::GetKeyName(s.key) + " " + vesk::Format("%g", s.press_amount));
    }
  }
  return texts;
}

// Holds the window at 100,50 so that window coordinates and desktop coordinates can't be confused.
// The samples stay in a member, which lets a test look at fields that the texts leave out.
class OsTranslate : public ::testing::Test {
 protected:
  OsTranslate() {
    window.x = 100;
    window.y = 50;
    stamp.timestamp = 1234;
    // Set here so that a key event without modifiers can show that the event overrides the stamp.
    stamp.is_num_lock_set = true;
  }
  std::vector<std::string> Translate(const SDL_Event& event) {
    // Cleared first, so samples[0] belongs to the latest event. The window is not reset: held
    // buttons and raw records carry over from call to call within a test.
    samples.clear();
    vesk::OsTranslateInputEvent(&window, event, stamp, &samples);
    return Describe(samples);
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0, Uint16 mod = 0) {
    SDL_Event event = {};
    event.type = type;
    // The pressed state follows the event type, as in real SDL events, so a caller can't build a
    // contradictory one.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
  }

  vesk::OsWindowData window;
  vesk::OsSampleStamp stamp;
  std::vector<OsKeyEvent> samples;
};

TEST_F(OsTranslate, KeysOnChangeWithoutAutoRepeat) {
  EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_Q)), std::vector<std::string>{"Q 1"});
  EXPECT_EQ(samples[0].timestamp, 1234);
  // The stamp says num lock is on, yet the sample says off: for keys the lock state comes from the
  // event's own modifiers, here 0.
  EXPECT_TRUE(samples[0].is_num_lock_set == false && samples[0].is_caps_lock_set == false);
  // An auto-repeated key down yields no sample, so a held key is reported once.
  EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_Q, 1)), std::vector<std::string>{});
  EXPECT_EQ(Translate(Key(SDL_KEYUP, SDL_SCANCODE_Q, 0, KMOD_CAPS | KMOD_NUM)),
            std::vector<std::string>{"Q 0"});
  EXPECT_TRUE(samples[0].is_num_lock_set && samples[0].is_caps_lock_set);
  // F13 has no key index of its own, so it is dropped instead of being reported as "Any".
  EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F13)), std::vector<std::string>{});
}

TEST_F(OsTranslate, MouseMotionButtonsAndWheel) {
  SDL_Event motion = {};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 30;
  motion.motion.y = 40;
  motion.motion.xrel = 5;
  motion.motion.yrel = -2;
  EXPECT_EQ(Translate(motion), std::vector<std::string>{"motion 5,-2"});
  // The cursor is the window origin plus the event position: 100 + 30 = 130 and 50 + 40 = 90.
  EXPECT_EQ(samples[0].cursor_x, 130);
  EXPECT_EQ(samples[0].cursor_y, 90);

  SDL_Event button = {};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.state = SDL_PRESSED;
  button.button.x = 7;
  button.button.y = 8;
  EXPECT_EQ(Translate(button), std::vector<std::string>{"Right mouse button 1"});
  EXPECT_EQ(samples[0].cursor_x, 107);
  // The mask has one bit per translated button index. Right is index 1, so the mask is 1 << 1 = 2,
  // and the release below clears it again.
  EXPECT_EQ(window.mouse_buttons, 2u);
  button.type = SDL_MOUSEBUTTONUP;
  button.button.state = SDL_RELEASED;
  EXPECT_EQ(Translate(button), std::vector<std::string>{"Right mouse button 0"});
  EXPECT_EQ(window.mouse_buttons, 0u);

  SDL_Event wheel = {};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  // A notch is one press, and a single release closes the event: two notches give three samples.
  EXPECT_EQ(Translate(wheel),
            (std::vector<std::string>{"Mouse wheel up 1", "Mouse wheel up 1", "Mouse wheel up 0"}));
  wheel.wheel.y = 1;
  // A flipped wheel reports the opposite sign, so +1 is read as one notch down.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(Translate(wheel), (std::vector<std::string>{"Mouse wheel down 1", "Mouse wheel down 0"}));
  wheel.wheel.y = -1000;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  // 1000 notches are cut to 8 presses, and the closing release makes 9.
  EXPECT_EQ(Translate(wheel).size(), 9u);  // at most 8 notches per event
  wheel.wheel.y = 0;
  wheel.wheel.x = 3;
  EXPECT_EQ(Translate(wheel), std::vector<std::string>{});
}

// Raw records are kept beside the key samples and can exist without them, as for text and sideways
// wheel motion. They gather in the window over several events until they are fetched.
TEST_F(OsTranslate, TextMotionAndWheelAreRecordedAsTheyCame) {
  stamp.sequence = 77;
  SDL_Event text = {};
  text.type = SDL_TEXTINPUT;
  // The first two bytes are one accented letter in UTF-8; the record must keep them unchanged.
  snprintf(text.text.text, sizeof(text.text.text), "%s", "\xc3\xa9!");
  EXPECT_EQ(Translate(text), std::vector<std::string>{});
  // A text as long as SDL's buffer without its terminator stays terminated.
  memset(text.text.text, 'x', sizeof(text.text.text));
  Translate(text);

  SDL_Event motion = {};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 30;
  motion.motion.y = 40;
  motion.motion.xrel = 5;
  EXPECT_EQ(Translate(motion), std::vector<std::string>{"motion 5,0"});
  EXPECT_EQ(samples[0].sequence, 77u);

  SDL_Event wheel = {};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.x = -2;
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Translate(wheel);
  wheel.wheel.x = 3;
  wheel.wheel.y = 0;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  EXPECT_EQ(Translate(wheel), std::vector<std::string>{});  // no key for sideways motion

  std::vector<vesk::OsInputRecord> records;
  vesk::Os::GetInputRecords(&window, &records);
  // Two texts, one motion and two wheel events, in the order they were translated.
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].kind, vesk::kOsRecordText);
  EXPECT_STREQ(records[0].text, "\xc3\xa9!");
  EXPECT_EQ(records[0].sequence, 77u);
  EXPECT_EQ(records[0].timestamp, 1234);
  // The unterminated text is cut by one byte to leave room for the terminator.
  EXPECT_EQ(std::string(records[1].text), std::string(vesk::kOsRecordTextSize - 1, 'x'));
  EXPECT_EQ(records[2].kind, vesk::kOsRecordMotion);
  // The record keeps the position relative to the window, 30,40, without adding the window origin
  // as the samples do.
  EXPECT_EQ(std::make_pair(records[2].x, records[2].y), std::make_pair(30, 40));
  EXPECT_EQ(records[3].kind, vesk::kOsRecordWheel);
  // Flipping negates both axes: -2,1 becomes 2,-1. The next record is not flipped and stays 3,0.
  EXPECT_EQ(std::make_pair(records[3].x, records[3].y), std::make_pair(2, -1));
  EXPECT_EQ(std::make_pair(records[4].x, records[4].y), std::make_pair(3, 0));
  EXPECT_TRUE(window.records.empty());
  // The vector still holds five records here, so an empty result shows that the call replaces its
  // contents instead of appending.
  vesk::Os::GetInputRecords(&window, &records);
  EXPECT_TRUE(records.empty());
}

// An axis move yields two samples of opposite sign, one per direction, so either direction can be
// read as a key of its own. Indices passed in count from 0, while the names count from 1: joystick
// 1 reads "#2".
TEST(OsJoystick, AxesHatsAndButtons) {
  vesk::OsSampleStamp stamp;
  std::vector<OsKeyEvent> samples;
  vesk::OsAppendJoystickAxis(1, 0, 0.5f, stamp, &samples);
  vesk::OsAppendJoystickAxis(1, 1, 0.25f, stamp, &samples);  // pushed down
  vesk::OsAppendJoystickAxis(0, 5, -1, stamp, &samples);
  vesk::OsAppendJoystickAxis(0, 6, 1, stamp, &samples);  // beyond the sixth axis: ignored
  EXPECT_EQ(Describe(samples),
            (std::vector<std::string>{"Joystick #2 right 0.5", "Joystick #2 left -0.5",
                                      "Joystick #2 up -0.25", "Joystick #2 down 0.25",
                                      "Joystick #1 axis #6 + -1", "Joystick #1 axis #6 - 1"}));
  samples.clear();
  // Right and up are both set, so the hat reports 1 for these two and -1 for their opposites.
  // Samples come in the order up, right, down, left.
  vesk::OsAppendJoystickHat(0, 0, SDL_HAT_RIGHTUP, stamp, &samples);
  vesk::OsAppendJoystickHat(0, 3, SDL_HAT_DOWN, stamp, &samples);
  // Hat index 3 is the last one accepted, so this call adds nothing.
  vesk::OsAppendJoystickHat(0, 4, SDL_HAT_DOWN, stamp, &samples);
  // With only down set, right and left are both idle; left is the negation of right's 0 and prints
  // as "-0".
  EXPECT_EQ(Describe(samples),
            (std::vector<std::string>{"Joystick #1 hat #1 up 1", "Joystick #1 hat #1 right 1",
                                      "Joystick #1 hat #1 down -1", "Joystick #1 hat #1 left -1",
                                      "Joystick #1 hat #4 up -1", "Joystick #1 hat #4 right 0",
                                      "Joystick #1 hat #4 down 1", "Joystick #1 hat #4 left -0"}));
  samples.clear();
  vesk::OsAppendJoystickButton(2, 31, true, stamp, &samples);
  vesk::OsAppendJoystickButton(2, 0, false, stamp, &samples);
  // Button 31 is the last accepted index; 32 adds no sample.
  vesk::OsAppendJoystickButton(2, 32, true, stamp, &samples);
  EXPECT_EQ(Describe(samples),
            (std::vector<std::string>{"Joystick #3 button #32 1", "Joystick #3 button #1 0"}));
  // The integer range is uneven, yet both ends must reach full deflection. Dividing by 32768 alone
  // would give 0.99997 for 32767 and fail the second check.
  EXPECT_FLOAT_EQ(vesk::OsScaleJoystickAxis(-32768), -1);
  EXPECT_FLOAT_EQ(vesk::OsScaleJoystickAxis(32767), 1);
}

TEST(OsInputEvents, CollectionEndsWithOneStateEventStampedNow) {
  vesk::OsWindowData window;
  std::vector<OsKeyEvent> events = vesk::Os::GetInputEvents(&window);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, vesk::kNoKey);
  EXPECT_EQ(events[0].press_amount, 0);
  EXPECT_EQ(events[0].mouse_dx, 0);
  EXPECT_EQ(events[0].mouse_dy, 0);

  // Moving the origin 5000 back makes the present read as about 5000. The checks below allow up to
  // 6000 for a slow run.
  vesk::Os::SetEventTimeOrigin(vesk::Os::GetTime() - 5000);
  window.x = 10;
  window.mouse_x = 3;
  window.mouse_buttons = 1u << 0;  // the left button is held
  OsKeyEvent gathered;
  gathered.key = VeskKey('a', -1);
  gathered.press_amount = 1;
  gathered.timestamp = 4990;
  window.events.push_back(gathered);
  events = vesk::Os::GetInputEvents(&window);
  // Gathered events come first, then a press for the button still held, then the state event. The
  // last must stay at the end, since the checks use it as the newest.
  EXPECT_EQ(Describe(events), (std::vector<std::string>{"A 1", "Left mouse button 1", "motion 0,0"}));
  EXPECT_GE(events[2].timestamp, 5000);
  EXPECT_LT(events[2].timestamp, 6000);
  // The window's x of 10 plus the mouse's 3 inside it.
  EXPECT_EQ(events[2].cursor_x, 13);
  EXPECT_TRUE(window.events.empty());
  // Each collection's state event comes after everything numbered before it.
  const unsigned previous = events.back().sequence;
  events = vesk::Os::GetInputEvents(&window);
  EXPECT_GT(events.back().sequence, previous);
  // The origin is not part of the window, so it is put back for tests that run later in this
  // process.
  vesk::Os::SetEventTimeOrigin(0);
}

TEST(OsDisplay, WithoutADisplay) {
  auto child = testsupport::RunInChild([] {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Forcing x11 with no display to connect to makes video fail on a desktop machine as well as
    // on a headless one.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Lets MessageBox try a dialog, so that its fallback to the error output is what gets tested.
    unsetenv("VESK_NO_DIALOGS");
    vesk::Os::Init();
    vesk::OsWindowData* window = vesk::Os::CreateWindow("t", -1, -1, 64, 64, false, 0, nullptr, true);
    printf("%d %d %zu|", window == nullptr, vesk::Os::GetRefreshRate(),
           vesk::Os::GetFullScreenModes().size());
    vesk::Os::MessageBox("Some title", "Some message");
    printf("returned");
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0);
  // A null window, the fallback refresh rate of 60 and no full-screen modes; "returned" shows that
  // the message box did not block or end the program.
  EXPECT_EQ(child.out, "1 60 0|returned");
  EXPECT_EQ(child.err, "Some title\nSome message\n");
}

// The display is left as it is here, so on a desktop a dialog would wait for a click. The variable
// must send the text to the error output instead.
TEST(OsDisplay, NoDialogsWhenAsked) {
  auto child = testsupport::RunInChild([] {
    setenv("VESK_NO_DIALOGS", "1", 1);
    vesk::Os::MessageBox("T", "M");
    printf("returned");
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.out, "returned");
  EXPECT_EQ(child.err, "T\nM\n");
}

}  // namespace
