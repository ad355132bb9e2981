/*
 * Checks the shared table of derived keys, which stand for other keys combined with modifiers that
 * must be down or up. The tests change the table through the allocate, bind, unbind, clear and
 * configure calls and compare it as text made by BindingKeys. Because the table outlives a test,
 * the fixture resets it before and after each one. Broken preconditions end the process, so
 * ExpectFatal runs those calls in a child and looks for the text of the check.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/ChildProcess.h"
#include "tests/vesk/input/FakeInputSource.h"

namespace {

using vesk::VeskKey;

class DerivedKeys : public ::testing::Test {
 protected:
  // The reset creates the basic keys only when there are none, since a second CreateDerivedKeys is
  // fatal.
  void SetUp() override { inputtest::ResetDerivedKeys(); }
  void TearDown() override { inputtest::ResetDerivedKeys(); }
};

void ExpectFatal(const std::function<void()>& body, const std::string& check) {
  auto child = testsupport::RunInChild(body);
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  // The blank line in front ties the check to the start of its message, and the added dot to its
  // end.
  EXPECT_NE(child.out.find("\n\n" + check + "."), std::string::npos) << child.out;
}

std::vector<std::string> BindingKeys(VeskKey derived) {
  std::vector<std::string> names;
  for (const vesk::DerivedKeyBinding& b : vesk::GetDerivedKeyBindings(derived.index)) {
    std::string text = vesk::GetKeyName(b.key);
    for (size_t i = 0; i < b.modifiers.size(); ++i) {
      // is_down runs parallel to modifiers: Tab that needs Shift down and Alt up reads "Tab +Shift
      // -Alt".
      text += (b.is_down[i] ? " +" : " -") + vesk::GetKeyName(b.modifiers[i]);
    }
    names.push_back(text);
  }
  return names;
}

TEST_F(DerivedKeys, StartUpAllocatesTheBasicKeysWithDefaultBindings) {
  EXPECT_EQ(vesk::GetNumDerivedKeys(), vesk::kNumBasicDerivedKeys);
  EXPECT_EQ(BindingKeys(vesk::kKeyEitherShift), (std::vector<std::string>{"Left shift", "Right shift"}));
  EXPECT_EQ(BindingKeys(vesk::kKeyEitherAlt), (std::vector<std::string>{"Left alt", "Right alt"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeyPageUp), (std::vector<std::string>{"Page up", "Key pad 9"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeyConfirm), (std::vector<std::string>{"Enter", "Key pad enter"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeySelectPrev), (std::vector<std::string>{"Tab +Shift -Alt"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeySelectNext), (std::vector<std::string>{"Tab -Shift -Alt"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeyPrimaryClick), (std::vector<std::string>{"Left mouse button"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeyScrollDown), (std::vector<std::string>{"Mouse wheel down"}));
  for (VeskKey unbound :
       {vesk::kGuiKeyPageRight, vesk::kGuiKeyPageLeft, vesk::kGuiKeyScrollRight, vesk::kGuiKeyScrollLeft}) {
    EXPECT_TRUE(BindingKeys(unbound).empty()) << unbound.index;
  }
}

TEST_F(DerivedKeys, ConfigureGuiKeysPerDevice) {
  // With only the joystick on, the call replaces the GUI bindings and does not add to them, so the
  // keyboard and mouse ones vanish.
  vesk::ConfigureGuiKeys(false, false, true);
  EXPECT_EQ(BindingKeys(vesk::kGuiKeyRight), (std::vector<std::string>{"Joystick right"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeyConfirm), (std::vector<std::string>{"Joystick button #1"}));
  EXPECT_EQ(
      BindingKeys(vesk::kGuiKeySelectPrev),
      (std::vector<std::string>{"Joystick up", "Joystick left", "Joystick axis #3 -", "Joystick axis #4 -"}));
  EXPECT_EQ(BindingKeys(vesk::kGuiKeySelectNext),
            (std::vector<std::string>{"Joystick down", "Joystick right", "Joystick axis #3 +",
                                      "Joystick axis #4 +"}));
  EXPECT_TRUE(BindingKeys(vesk::kGuiKeyPrimaryClick).empty());
  EXPECT_TRUE(BindingKeys(vesk::kGuiKeyCancel).empty());
  // The fixed keys are untouched.
  EXPECT_EQ(BindingKeys(vesk::kKeyEitherControl),
            (std::vector<std::string>{"Left control", "Right control"}));
  // Keyboard bindings come before joystick ones, with nothing left over from the call before.
  vesk::ConfigureGuiKeys(true, false, true);
  EXPECT_EQ(BindingKeys(vesk::kGuiKeyRight),
            (std::vector<std::string>{"Right", "Key pad 6", "Joystick right"}));
}

TEST_F(DerivedKeys, AllocateBindAndClear) {
  VeskKey jump = vesk::AllocateDerivedKey("Jump");
  // The basic keys take 0 to 20, so 21 is the first free index. After ClearDerivedKeys the next
  // allocation gets it again, and a key kept from before the clear then names the new one.
  EXPECT_EQ(jump, VeskKey(21, vesk::kDeviceDerived));
  vesk::BindDerivedKey(jump, VeskKey(' ', -1));
  vesk::BindDerivedKey(jump, VeskKey(28, -2), vesk::kKeyEitherShift, false);
  vesk::BindDerivedKey(jump, VeskKey('j', -1), vesk::kKeyEitherControl, vesk::kGuiKeyCancel, true, false);
  EXPECT_EQ(BindingKeys(jump),
            (std::vector<std::string>{"Space bar", "Joystick button #1 -Shift", "J +Control -Gui cancel"}));
  vesk::UnbindDerivedKey(jump);
  EXPECT_TRUE(BindingKeys(jump).empty());
  vesk::ClearDerivedKeys();
  EXPECT_EQ(vesk::GetNumDerivedKeys(), 21);
  EXPECT_EQ(vesk::AllocateDerivedKey("Again"), VeskKey(21, vesk::kDeviceDerived));
}

TEST_F(DerivedKeys, BindingChecks) {
  // Index 1 belongs to the fixed keys, whose bindings cannot be changed; 21 below is one past the
  // last allocated key.
  ExpectFatal([] { vesk::BindDerivedKey(VeskKey(1, vesk::kDeviceDerived), VeskKey('a', -1)); },
              "index >= kNumFixedDerivedKeys && index < GetNumDerivedKeys()");
  ExpectFatal([] { vesk::UnbindDerivedKey(VeskKey(21, vesk::kDeviceDerived)); },
              "index >= kNumFixedDerivedKeys && index < GetNumDerivedKeys()");
  ExpectFatal([] { vesk::BindDerivedKey(VeskKey(5, -1), VeskKey('a', -1)); },
              "derived_key.device == kDeviceDerived");
  ExpectFatal(
      [] {
        vesk::BindDerivedKey(vesk::kGuiKeyUp, VeskKey('a', -1), std::vector<VeskKey>{vesk::kKeyEitherShift},
                             std::vector<bool>());
      },
      "modifiers.size() == down.size()");
  // A derived modifier must have a lower index than the key it serves. The loop allocates up to
  // index 30, so both keys exist and 30 against 25 breaks only that rule.
  ExpectFatal(
      [] {
        while (vesk::GetNumDerivedKeys() < 31) vesk::AllocateDerivedKey("More");
        vesk::BindDerivedKey(VeskKey(25, vesk::kDeviceDerived), VeskKey('a', -1),
                             VeskKey(30, vesk::kDeviceDerived), true);
      },
      "modifiers[i].device != kDeviceDerived || modifiers[i].index < index");
  // With 21 keys present the first allocation returns index 21 and not Shift's, so creating them
  // twice fails at once.
  ExpectFatal([] { vesk::CreateDerivedKeys(); }, "kKeyEitherShift == AllocateDerivedKey(\"Shift\")");
}

}  // namespace
