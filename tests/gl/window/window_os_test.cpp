/*
 * Feeds SDL events and virtual joysticks to the Os layer and checks the key samples that come out,
 * along with display modes and joystick bookkeeping. Events wait in SDL's queue until Os::Think
 * pumps them, and Os::GetInputEvents then hands over what was gathered for one window. The tests
 * therefore empty old samples first, pump, and collect again. Describe turns samples into short
 * texts, so that a whole sequence can be compared at once.
 */
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/KeyNames.h"
#include "marl/vesk/os/OsSdl.h"
#include "tests/gl/window/WindowTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

using vesk::OsKeyEvent;
using vesk::VeskKey;

class WindowOs : public ::testing::Test {
 protected:
  // A skip or a failed assertion returns from here and gtest then leaves out the test body, so the
  // bodies can rely on a created window and a valid data pointer.
  void SetUp() override {
    REQUIRE_DISPLAY();
    windowtest::StartOsOnce();
    ASSERT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
    data = window.GetOsData();
  }
  void Push(SDL_Event event) { SDL_PushEvent(&event); }
  // A window_id of 0 stands for the fixture's own window. Only the scancode is filled in, so the
  // key has to be recognised by it alone.
  void PushKey(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0, Uint32 window_id = 0) {
    SDL_Event key = {};
    key.type = type;
    key.key.windowID = window_id ? window_id : data->window_id;
    key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    key.key.repeat = repeat;
    key.key.keysym.scancode = scancode;
    Push(key);
  }

  vesk::VeskWindow window;
  vesk::OsWindowData* data = nullptr;
};

// Amounts are rounded to two decimals, which makes an axis value such as 16384 of 32768 read as
// 0.50.
std::vector<std::string> Describe(const std::vector<OsKeyEvent>& samples) {
  std::vector<std::string> texts;
  // Pointer motion from the server may come in between; only the closing state
  // event of the kNoKey samples is written down.
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].key != vesk::kNoKey) {
      texts.push_back(vesk::GetKeyName(samples[i].key) + vesk::Format(" %.2f", samples[i].press_amount));
    } else if (i + 1 == samples.size()) {
      texts.push_back("state");
    }
  }
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(WindowOs, PumpedKeyboardAndWheelEventsBecomeSamples) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_B);
  // An auto-repeat: the expected list has a single "B 1.00", so it must add no sample.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_B, 1);
  PushKey(SDL_KEYUP, SDL_SCANCODE_B);
  PushKey(SDL_KEYUP, SDL_SCANCODE_B, 0, data->window_id + 1000);  // no such window: dropped
  SDL_Event wheel = {};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = data->window_id;
  // One notch towards the user. A wheel has no release event, so the notch is expected as a press
  // and a release together.
  wheel.wheel.y = -1;
  Push(wheel);
  // The pushed events are still in SDL's queue here, so this discards only samples gathered
  // earlier.
  vesk::Os::GetInputEvents(data);
  int before = vesk::OsEventTimeNow();
  vesk::Os::Think();
  std::vector<OsKeyEvent> samples = vesk::Os::GetInputEvents(data);
  int after = vesk::OsEventTimeNow();
  EXPECT_EQ(Describe(samples), (std::vector<std::string>{"B 1.00", "B 0.00", "Mouse wheel down 1.00",
                                                         "Mouse wheel down 0.00", "state"}));
  for (const OsKeyEvent& sample : samples) {
    // The events were pushed before this time was read, so their stamps may lie somewhat earlier.
    EXPECT_GE(sample.timestamp, before - 1000);
    EXPECT_LE(sample.timestamp, after);
  }
  // The closing state is made at collection time and needs no such allowance.
  EXPECT_GE(samples.back().timestamp, before);
}

TEST_F(WindowOs, KeysReachTheInputObjectThroughThePass) {
  // Passes that see a new window or a change of activation reset the input; let the
  // focus notifications of the new window arrive first.
  vesk::Os::Sleep(100);
  vesk::Os::Think();
  window.Think(10);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
  // Two steps are needed: this one turns the event into a sample, and the window's pass hands it
  // to the input object.
  vesk::Os::Think();
  window.Think(10);
  ASSERT_TRUE(window.IsInFocus());
  EXPECT_TRUE(window.input()->IsKeyDownNow(VeskKey(155, -1)));
  EXPECT_TRUE(window.input()->WasKeyPressedFrame(VeskKey(155, -1), false));
}

TEST_F(WindowOs, VirtualJoystickAxesHatsAndButtons) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  vesk::Os::RefreshJoysticks(data);
  // Joysticks already attached to the machine are counted first; the virtual one is then expected
  // at index base, under the name "Joystick #" base + 1.
  int base = vesk::Os::GetNumJoysticks(data);
  // Six axes, 32 buttons and four hats.
  int device_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 32, 4);
  ASSERT_GE(device_index, 0) << SDL_GetError();
  vesk::Os::RefreshJoysticks(data);
  ASSERT_EQ(vesk::Os::GetNumJoysticks(data), base + 1);
  SDL_Joystick* joystick = data->joysticks[base];
  // An axis feeds two opposite keys: 16384 / 32768 gives right 0.50 and left -0.50. Buttons and
  // hats are named from 1, so button index 2 becomes "#3".
  SDL_JoystickSetVirtualAxis(joystick, 0, 16384);
  SDL_JoystickSetVirtualAxis(joystick, 1, -32768);
  SDL_JoystickSetVirtualButton(joystick, 2, 1);
  SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFTDOWN);
  vesk::Os::GetInputEvents(data);
  vesk::Os::Think();
  std::vector<std::string> samples = Describe(vesk::Os::GetInputEvents(data));
  std::string prefix = vesk::Format("Joystick #%d ", base + 1);
  for (const char* expected :
       {"right 0.50", "left -0.50", "up 1.00", "down -1.00", "button #3 1.00", "hat #1 up -1.00",
        "hat #1 right -1.00", "hat #1 down 1.00", "hat #1 left 1.00"}) {
    EXPECT_TRUE(Contains(samples, prefix + expected)) << expected;
  }
  EXPECT_EQ(samples.back(), "state");
  // The same count keeps the devices in use.
  vesk::Os::RefreshJoysticks(data);
  EXPECT_EQ(data->joysticks[base], joystick);
  int second_index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 1, 0);
  vesk::Os::RefreshJoysticks(data);
  EXPECT_EQ(vesk::Os::GetNumJoysticks(data), base + 2);
  // The later device goes first, because detaching the earlier one would shift the index of the
  // later.
  SDL_JoystickDetachVirtual(second_index);
  SDL_JoystickDetachVirtual(device_index);
}

TEST_F(WindowOs, DisplayModesAndRefreshRate) {
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
  // SDL reports a rate of 0 when it is unknown, and 60 is then expected.
  EXPECT_EQ(vesk::Os::GetRefreshRate(), mode.refresh_rate > 0 ? mode.refresh_rate : 60);
  std::vector<std::pair<int, int>> modes = vesk::Os::GetFullScreenModes();
  EXPECT_NE(std::find(modes.begin(), modes.end(), std::make_pair(mode.w, mode.h)), modes.end());
  EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end()));
  // A minimum width one pixel above the current mode shuts out at least that mode, so the list
  // must shrink.
  EXPECT_TRUE(vesk::System::GetFullScreenModes(mode.w + 1, 0).size() < modes.size());
  vesk::Os::EnableSwapSync(true);  // may be unsupported; never an error
  vesk::Os::EnableSwapSync(false);
}

}  // namespace
