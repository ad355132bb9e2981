/*
 * Checks the conversion of keys to display names, of names back to keys, and of key indices to
 * typed characters. Most tests walk a table of cases and print the key or index on failure, so one
 * bad row is easy to find. Derived keys live in a list outside the tests, so each test that uses
 * them calls ResetDerivedKeys first to start from a known set. Input that would end the process is
 * tried in a child process.
 */
#include <gtest/gtest.h>

#include "marl/vesk/base/Log.h"
#include "tests/support/ChildProcess.h"
#include "tests/vesk/input/FakeInputSource.h"

namespace {

using vesk::GetKeyName;
using vesk::VeskKey;

// Joystick names are computed from the index. Below 12, axis = index / 2 and an odd index is the
// minus side: 11 gives 5, shown from one as "axis #6 -". From 12, hats take four indices each: 26
// - 12 = 14 is hat 3, direction 2, so "hat #4 down". From 28 come buttons: 59 is "button #32".
// Device 1 shows as "#2", while device -2 shows no number. An index with no name, such as 65,
// gives an empty string.
TEST(KeyNames, Table) {
  struct Case {
    VeskKey key;
    std::string name;
  };
  const Case cases[] = {
      {vesk::kNoKey, "None"},
      {vesk::kAnyKey, "Any"},
      {VeskKey(8, -1), "Backspace"},
      {VeskKey(13, -1), "Enter"},
      {VeskKey(32, -1), "Space bar"},
      {VeskKey(39, -1), "'"},
      {VeskKey(44, -1), ","},
      {VeskKey(47, -1), "/"},
      {VeskKey(48, -1), "0"},
      {VeskKey(57, -1), "9"},
      {VeskKey(61, -1), "="},
      {VeskKey(92, -1), "\\"},
      {VeskKey(96, -1), "`"},
      {VeskKey(97, -1), "A"},
      {VeskKey(122, -1), "Z"},
      {VeskKey(129, -1), "F1"},
      {VeskKey(140, -1), "F12"},
      {VeskKey(150, -1), "Caps lock"},
      {VeskKey(156, -1), "Right shift"},
      {VeskKey(162, -1), "Right gui"},
      {VeskKey(166, -1), "Right"},
      {VeskKey(169, -1), "Down"},
      {VeskKey(174, -1), "Key pad enter"},
      {VeskKey(176, -1), "Key pad ="},
      {VeskKey(177, -1), "Key pad 0"},
      {VeskKey(186, -1), "Key pad 9"},
      {VeskKey(190, -1), "Delete"},
      {VeskKey(195, -1), "Page down"},
      {VeskKey(300, -1), "Mouse up"},
      {VeskKey(305, -1), "Mouse wheel down"},
      {VeskKey(306, -1), "Left mouse button"},
      {VeskKey(308, -1), "Middle mouse button"},
      {VeskKey(309, -1), "Mouse button #4"},
      {VeskKey(313, -1), "Mouse button #8"},
      {VeskKey(1, -1), ""},
      {VeskKey(65, -1), ""},
      {VeskKey(2, 0), "Joystick #1 up"},
      {VeskKey(0, 3), "Joystick #4 right"},
      {VeskKey(3, -2), "Joystick down"},
      {VeskKey(1, -2), "Joystick left"},
      {VeskKey(4, 0), "Joystick #1 axis #3 +"},
      {VeskKey(11, 0), "Joystick #1 axis #6 -"},
      {VeskKey(13, -2), "Joystick hat #1 right"},
      {VeskKey(26, 0), "Joystick #1 hat #4 down"},
      {VeskKey(27, 0), "Joystick #1 hat #4 left"},
      {VeskKey(28, 0), "Joystick #1 button #1"},
      {VeskKey(59, 1), "Joystick #2 button #32"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetKeyName(c.key), c.name) << c.key.index << "," << c.key.device;
}

TEST(KeyNames, DerivedKeysByAllocatedName) {
  inputtest::ResetDerivedKeys();
  EXPECT_EQ(GetKeyName(VeskKey(0, -3)), "Shift");
  EXPECT_EQ(GetKeyName(vesk::kGuiKeySelectPrev), "Gui select prev");
  // The allocated key comes on top of the reset set, and its name is the string passed in.
  VeskKey extra = vesk::AllocateDerivedKey("Jump");
  EXPECT_EQ(GetKeyName(extra), "Jump");
  vesk::ClearDerivedKeys();
}

// A round trip from key to name and back also proves that no two of these keys share a name,
// because the lookup could return only one of them.
TEST(KeyNames, EveryNamedKeyIsFoundByItsName) {
  inputtest::ResetDerivedKeys();
  std::vector<VeskKey> keys;
  for (int i = 0; i < vesk::kNumKeyboardKeys; ++i) {
    // Nameless indices are left out: an empty name finds kNoKey, so they could not make the round
    // trip.
    if (!GetKeyName(VeskKey(i, -1)).empty()) keys.push_back(VeskKey(i, -1));
  }
  // Device 32766 is the highest that can be looked up, as it is shown as "#32767" and "#32768" is
  // refused.
  for (int device : {-2, 0, 1, 7, 32766}) {
    for (int i = 0; i < vesk::kNumJoystickKeys; ++i) keys.push_back(VeskKey(i, device));
  }
  for (int i = 0; i < vesk::GetNumDerivedKeys(); ++i) keys.push_back(VeskKey(i, -3));
  // Guards against an empty or short list, with which the loop below would pass without checking
  // much.
  ASSERT_GT(keys.size(), 200u);
  for (VeskKey key : keys) {
    EXPECT_EQ(vesk::FindKeyByName(GetKeyName(key)), key) << GetKeyName(key);
  }
}

// A failed lookup returns kNoKey, so the result for "None" looks the same as a failure, and "Any"
// does not give back kAnyKey. Joystick numbers must be written just as GetKeyName writes them: no
// zero, sign, leading zero or value above 32767. Bytes above 127 must match nothing, even where
// dropping the top bit would leave a letter.
TEST(KeyNames, FindByNameIgnoresAsciiCaseAndRefusesOtherNames) {
  inputtest::ResetDerivedKeys();
  VeskKey jump = vesk::AllocateDerivedKey("Jump");
  struct Case {
    std::string name;
    VeskKey key;
  };
  // The row with the explicit length 7 keeps its trailing zero byte, so the lookup has to compare
  // the whole string and not stop at the zero.
  const Case cases[] = {
      {"Escape", VeskKey(27, -1)},
      {"escape", VeskKey(27, -1)},
      {"ESCAPE", VeskKey(27, -1)},
      {"a", VeskKey('a', -1)},
      {"A", VeskKey('a', -1)},
      {"left SHIFT", vesk::kKeyLeftShift},
      {"key pad enter", VeskKey(174, -1)},
      {"f1", VeskKey(129, -1)},
      {"space bar", VeskKey(32, -1)},
      {"mouse button #1", vesk::kNoKey},  // the first buttons have their own names
      {"left mouse button", VeskKey(306, -1)},
      {"mouse button #4", VeskKey(309, -1)},
      {"joystick #2 button #3", VeskKey(30, 1)},
      {"JOYSTICK AXIS #3 +", VeskKey(4, -2)},
      {"Joystick axis #1 +", vesk::kNoKey},  // the first two axes are named by direction
      {"Joystick #32767 up", VeskKey(2, 32766)},
      {"shift", vesk::kKeyEitherShift},
      {"jump", jump},
      {"None", vesk::kNoKey},
      {"Any", vesk::kNoKey},
      {"", vesk::kNoKey},
      {"Escpe", vesk::kNoKey},
      {"Escape ", vesk::kNoKey},
      {" Escape", vesk::kNoKey},
      {std::string("Escape\0", 7), vesk::kNoKey},
      {"Joystick #0 up", vesk::kNoKey},
      {"Joystick #01 up", vesk::kNoKey},
      {"Joystick #+1 up", vesk::kNoKey},
      {"Joystick #32768 up", vesk::kNoKey},
      {"Joystick #99999999999999999999 up", vesk::kNoKey},
      {"Joystick #1", vesk::kNoKey},
      {"Joystick #1 ", vesk::kNoKey},
      {"Joystick #1 button #33", vesk::kNoKey},
      {"Joystick #1 Joystick up", vesk::kNoKey},
      {"\xc3\x89scape", vesk::kNoKey},  // a capital E with an accent
      {"Esc\377ape", vesk::kNoKey},
      {"\x80", vesk::kNoKey},
      {"\xc1", vesk::kNoKey},  // 'A' + 0x80
  };
  for (const Case& c : cases) {
    VeskKey found = vesk::FindKeyByName(c.name);
    EXPECT_EQ(found, c.key) << c.name << " -> " << found.index << "," << found.device;
  }
  vesk::ClearDerivedKeys();
  // Clearing the derived keys must also remove their names from the lookup.
  EXPECT_EQ(vesk::FindKeyByName("jump"), vesk::kNoKey);
}

TEST(KeyNames, IndexOutsideTheDeviceIsFatal) {
  // Joystick indices end at 59 and the keyboard and mouse device at 313, so 60 and 314 are each
  // one past the end.
  for (VeskKey key : {VeskKey(60, 0), VeskKey(-3, -2), VeskKey(314, -1)}) {
    auto child = testsupport::RunInChild([key] { GetKeyName(key); });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exit_code, 255) << key.index << "," << key.device;
  }
}

// The character depends on the index alone, without a device. Zero means that the key types
// nothing, which holds for the key pad digits although key pad enter gives '\r'. Unlike
// GetKeyName, the call accepts indices outside the device, such as -1 and 320, and answers zero.
TEST(KeyCharacters, Tables) {
  struct Case {
    int index;
    char unshifted;
    char shifted;
  };
  const Case cases[] = {
      {8, '\b', '\b'}, {9, '\t', '\t'}, {13, '\r', '\r'}, {27, 27, 27},    {32, ' ', ' '},  {39, '\'', '"'},
      {44, ',', '<'},  {45, '-', '_'},  {46, '.', '>'},   {47, '/', '?'},  {48, '0', ')'},  {50, '2', '@'},
      {54, '6', '^'},  {57, '9', '('},  {59, ';', ':'},   {61, '=', '+'},  {91, '[', '{'},  {92, '\\', '|'},
      {93, ']', '}'},  {96, '`', '`'},  {97, 'a', 'A'},   {122, 'z', 'Z'}, {170, '/', '/'}, {174, '\r', '\r'},
      {175, '.', '.'}, {176, 0, 0},     {177, 0, 0},      {129, 0, 0},     {191, 0, 0},     {65, 0, 0},
      {306, 0, 0},     {319, 0, 0},     {320, 0, 0},      {-1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vesk::GetKeyCharacter(c.index, false), c.unshifted) << c.index;
    EXPECT_EQ(vesk::GetKeyCharacter(c.index, true), c.shifted) << c.index;
  }
}

}  // namespace
