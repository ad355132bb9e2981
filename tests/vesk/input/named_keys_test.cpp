// The named keyboard keys of Key.h stand for the keys the keyboard table calls by
// those names, so a wrong index in Key.h shows as a wrong name here.
#include <gtest/gtest.h>

#include <string>

#include "marl/vesk/input/Key.h"
#include "marl/vesk/input/KeyNames.h"

namespace {

TEST(NamedKeys, AreTheKeysTheTableNames) {
  struct Case {
    vesk::VeskKey key;
    const char* name;
  };
  const Case cases[] = {
      {vesk::kKeyBackspace, "Backspace"},
      {vesk::kKeyTab, "Tab"},
      {vesk::kKeyEnter, "Enter"},
      {vesk::kKeyEscape, "Escape"},
      {vesk::kKeyF10, "F10"},
      {vesk::kKeyF11, "F11"},
      {vesk::kKeyF12, "F12"},
      {vesk::kKeyRight, "Right"},
      {vesk::kKeyLeft, "Left"},
      {vesk::kKeyUp, "Up"},
      {vesk::kKeyDown, "Down"},
      {vesk::kKeyPadEnter, "Key pad enter"},
      {vesk::kKeyDelete, "Delete"},
      {vesk::kKeyHome, "Home"},
      {vesk::kKeyEnd, "End"},
      {vesk::kKeyPageUp, "Page up"},
      {vesk::kKeyPageDown, "Page down"},
      {vesk::KeyPad(0), "Key pad 0"},
      {vesk::KeyPad(7), "Key pad 7"},
      {vesk::KeyPad(9), "Key pad 9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key.device, vesk::kDeviceKeyboard) << c.name;
    EXPECT_EQ(vesk::GetKeyName(c.key), c.name) << c.key.index;
  }
}

}  // namespace
