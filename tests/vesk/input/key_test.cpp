/*
 * Checks how a key, a pair of index and device, is classified, built, compared and carried in an
 * event. The classification test folds sixteen yes or no answers into one bit mask, so a row
 * states what a key is and also everything it is not. The other tests compare keys from the named
 * constructors with plain index and device pairs, which pins the numbering that names and lookups
 * build on.
 */
#include "marl/vesk/input/Key.h"

#include <gtest/gtest.h>

#include "marl/vesk/input/KeyEvent.h"

using vesk::KeyEvent;
using vesk::VeskKey;

namespace {

// One row per key: the answers of every classification, in this order.
enum Class {
  kDerived = 1 << 0,
  kKeyboard = 1 << 1,
  kMouse = 1 << 2,
  kJoystick = 1 << 3,
  kMotion = 1 << 4,
  kAxis = 1 << 5,
  kAxisPos = 1 << 6,
  kAxisNeg = 1 << 7,
  kHat = 1 << 8,
  kHatUp = 1 << 9,
  kHatRight = 1 << 10,
  kHatDown = 1 << 11,
  kHatLeft = 1 << 12,
  kButton = 1 << 13,
  kAnalog = 1 << 14,
  kModifier = 1 << 15,
};

int Classify(VeskKey key) {
  int bits = 0;
  const bool answers[] = {
      key.IsDerivedKey(),      key.IsKeyboardKey(),    key.IsMouseKey(),         key.IsJoystickKey(),
      key.IsMouseMotionKey(),  key.IsJoystickAxis(),   key.IsJoystickAxisPos(),  key.IsJoystickAxisNeg(),
      key.IsJoystickHat(),     key.IsJoystickHatUp(),  key.IsJoystickHatRight(), key.IsJoystickHatDown(),
      key.IsJoystickHatLeft(), key.IsJoystickButton(), key.IsAnalogKey(),        key.IsModifierKey()};
  // The bound 16 must grow with the array, or an added answer would be left out of the mask.
  for (int i = 0; i < 16; ++i) bits |= answers[i] ? 1 << i : 0;
  return bits;
}

// Devices -2 and -3 count as derived and as joystick at once, so derived keys also get a joystick
// class from their index: the either-side modifiers answer as positive axes. Hats and axes are
// analog, but buttons are not. kNoKey and kAnyKey belong to no class, and index 299 is the last
// before the mouse keys begin.
TEST(VeskKey, Classification) {
  struct Case {
    VeskKey key;
    int classes;
  };
  const Case cases[] = {
      {VeskKey(97, -1), kKeyboard},  // A
      {VeskKey(0, -1), kKeyboard},
      {vesk::kNoKey, 0},
      {vesk::kAnyKey, 0},
      {VeskKey(299, -1), kKeyboard},
      {vesk::kKeyLeftShift, kKeyboard | kModifier},
      {vesk::kKeyRightAlt, kKeyboard | kModifier},
      {VeskKey(161, -1), kKeyboard},  // Left gui
      {vesk::kKeyMouseUp, kMouse | kMotion | kAnalog},
      {vesk::kKeyMouseWheelDown, kMouse | kMotion | kAnalog},
      {VeskKey::GetMouseButton(0), kMouse},
      {VeskKey(313, -1), kMouse},
      {VeskKey(0, 0), kJoystick | kAxis | kAxisPos | kAnalog},
      {VeskKey(11, 3), kJoystick | kAxis | kAxisNeg | kAnalog},
      {VeskKey(12, 0), kJoystick | kHat | kHatUp | kAnalog},
      {VeskKey(17, 1), kJoystick | kHat | kHatRight | kAnalog},
      {VeskKey(26, 0), kJoystick | kHat | kHatDown | kAnalog},
      {VeskKey(27, 0), kJoystick | kHat | kHatLeft | kAnalog},
      {VeskKey(28, 0), kJoystick | kButton},
      {VeskKey(59, -2), kDerived | kJoystick | kButton},
      {vesk::kKeyEitherShift, kDerived | kJoystick | kAxis | kAxisPos | kAnalog | kModifier},
      {vesk::kKeyEitherAlt, kDerived | kJoystick | kAxis | kAxisPos | kAnalog | kModifier},
      {vesk::kGuiKeySelectPrev, kDerived | kJoystick | kHat | kHatUp | kAnalog},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Classify(c.key), c.classes) << "(" << c.key.index << ", " << c.key.device << ")";
  }
}

// Numbers count from zero here, while the displayed names count from one. Axis 7 / 2 = 3, hat (23
// - 12) / 4 = 2 and button 59 - 28 = 31; the constructors go the other way, as in 12 + 3 * 4 = 24
// for hat 3 up. The four plain directions are the first two axes: right and left are indices 0 and
// 1, up and down are 2 and 3. Mouse button 7 is 306 + 7 = 313.
TEST(VeskKey, JoystickNumbersAndConstructors) {
  EXPECT_EQ(VeskKey(7, 0).GetJoystickAxisNum(), 3);
  EXPECT_EQ(VeskKey(23, 0).GetJoystickHatNum(), 2);
  EXPECT_EQ(VeskKey(59, 0).GetJoystickButtonNum(), 31);
  EXPECT_EQ(VeskKey::GetJoystickUp(4), VeskKey(2, 4));
  EXPECT_EQ(VeskKey::GetJoystickRight(4), VeskKey(0, 4));
  EXPECT_EQ(VeskKey::GetJoystickDown(-2), VeskKey(3, -2));
  EXPECT_EQ(VeskKey::GetJoystickLeft(1), VeskKey(1, 1));
  EXPECT_EQ(VeskKey::GetJoystickAxisPos(5, 0), VeskKey(10, 0));
  EXPECT_EQ(VeskKey::GetJoystickAxisNeg(5, 0), VeskKey(11, 0));
  EXPECT_EQ(VeskKey::GetJoystickHatUp(3, 0), VeskKey(24, 0));
  EXPECT_EQ(VeskKey::GetJoystickHatRight(3, 0), VeskKey(25, 0));
  EXPECT_EQ(VeskKey::GetJoystickHatDown(3, 0), VeskKey(26, 0));
  EXPECT_EQ(VeskKey::GetJoystickHatLeft(3, 0), VeskKey(27, 0));
  EXPECT_EQ(VeskKey::GetJoystickButton(31, 2), VeskKey(59, 2));
  EXPECT_EQ(VeskKey::GetMouseButton(7), VeskKey(313, -1));
  EXPECT_EQ(VeskKey(), vesk::kNoKey);
  // Select prev has to stay the last basic derived key; one added behind it breaks this check.
  EXPECT_EQ(vesk::kGuiKeySelectPrev.index, vesk::kNumBasicDerivedKeys - 1);
}

// The index decides first and the device only breaks ties, so (1, 5) sorts before (2, -3). A key
// is not less than itself, which ordered containers rely on.
TEST(VeskKey, ComparesAsAPair) {
  EXPECT_NE(VeskKey(1, -1), VeskKey(1, -3));
  EXPECT_LT(VeskKey(1, 5), VeskKey(2, -3));
  EXPECT_LT(VeskKey(1, -3), VeskKey(1, -1));
  EXPECT_FALSE(VeskKey(1, -1) < VeskKey(1, -1));
}

TEST(KeyEvent, KindQueries) {
  struct Case {
    int kind;
    bool release, press, non_repeat, double_press;
  };
  // The kinds are written as numbers, so renumbering them fails here. A repeat (3) is a press but
  // not a non-repeat press; a double press (4) is both.
  const Case cases[] = {{0, false, false, false, false},
                        {1, true, false, false, false},
                        {2, false, true, true, false},
                        {3, false, true, false, false},
                        {4, false, true, true, true}};
  for (const Case& c : cases) {
    KeyEvent event(c.kind, {vesk::kGuiKeyConfirm});
    EXPECT_EQ(event.IsRelease(), c.release) << c.kind;
    EXPECT_EQ(event.IsPress(), c.press) << c.kind;
    EXPECT_EQ(event.IsNonRepeatPress(), c.non_repeat) << c.kind;
    EXPECT_EQ(event.IsDoublePress(), c.double_press) << c.kind;
  }
  // An event can carry several keys at once, and Contains finds one that is not the first.
  KeyEvent event(vesk::kKeyEventPress, {VeskKey(9, -1), vesk::kGuiKeySelectNext});
  EXPECT_TRUE(event.Contains(vesk::kGuiKeySelectNext));
  EXPECT_FALSE(event.Contains(vesk::kGuiKeySelectPrev));
  EXPECT_TRUE(KeyEvent().keys.empty());
}

}  // namespace
