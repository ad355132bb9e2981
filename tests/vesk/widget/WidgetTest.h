// A window without an operating-system window, fed by a scripted input source, with
// the default widget style on a stand-in font: the interactive widgets can be driven
// by real key events without a display.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ColorMatch.h"
#include "StandInFont.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/widget/GuiDefaults.h"
#include "marl/vesk/frame/VeskFrame.h"
#include "marl/vesk/input/DerivedKeys.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/InputSource.h"
#include "tests/support/ChildProcess.h"

namespace widgettest {

// Keyboard keys used by the tests.
constexpr vesk::VeskKey kKeyBackspace(8, -1);
constexpr vesk::VeskKey kKeyEnter(13, -1);
constexpr vesk::VeskKey kKeyEscape(27, -1);
constexpr vesk::VeskKey kKeyTab(9, -1);
constexpr vesk::VeskKey kKeyRight(166, -1);
constexpr vesk::VeskKey kKeyLeft(167, -1);
constexpr vesk::VeskKey kKeyUp(168, -1);
constexpr vesk::VeskKey kKeyDown(169, -1);
constexpr vesk::VeskKey kKeyDelete(190, -1);
constexpr vesk::VeskKey kKeyHome(191, -1);
constexpr vesk::VeskKey kKeyEnd(193, -1);
constexpr vesk::VeskKey kKeyPageUp(194, -1);
constexpr vesk::VeskKey kKeyPageDown(195, -1);
constexpr vesk::VeskKey kKeyMinus('-', -1);
constexpr vesk::VeskKey kLeftMouseButton(306, -1);
inline vesk::VeskKey Letter(char c) { return vesk::VeskKey(c, -1); }

// The operating-system side of the input object, scripted by the test.
class FakeInputSource : public vesk::InputSource {
 public:
  std::vector<vesk::OsKeyEvent> pending;
  int now = 0;
  int cursor_x = -100, cursor_y = -100;
  bool is_num_lock_set = false;

  vesk::OsKeyEvent Sample() const {
    vesk::OsKeyEvent sample;
    sample.timestamp = now;
    sample.cursor_x = cursor_x;
    sample.cursor_y = cursor_y;
    sample.is_num_lock_set = is_num_lock_set;
    return sample;
  }
  void Key(vesk::VeskKey key, float amount) {
    vesk::OsKeyEvent sample = Sample();
    sample.key = key;
    sample.press_amount = amount;
    pending.push_back(sample);
  }

  std::vector<vesk::OsKeyEvent> GetInputEvents() override {
    std::vector<vesk::OsKeyEvent> events;
    events.swap(pending);
    events.push_back(Sample());
    return events;
  }
  void GetWindowPosition(int* x, int* y) override { *x = *y = 0; }
  void GetWindowFocusState(bool* in_focus, bool* changed) override {
    *in_focus = true;
    *changed = false;
  }
  void GetWindowSize(int* w, int* h) override {
    *w = 640;
    *h = 480;
  }
  void RefreshJoysticks() override {}
  int GetNumJoysticks() override { return 0; }
  void SetMousePosition(int, int) override {}
  void ShowMouseCursor(bool) override {}
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (vesk::GetNumDerivedKeys() == 0) vesk::CreateDerivedKeys();
    vesk::ClearDerivedKeys();
    vesk::ConfigureGuiKeys(true, true, false);
    window_ = std::make_unique<vesk::VeskWindow>();
    vesk::SetCurrentWindow(window_.get());
    window_->SetClientSize(640, 480);
    window_->SetActivation(true, true);
    window_->input()->SetSource(&source_);
    font_ = std::make_unique<StandInFont>();
    vesk::InitGuiDefaults(font_.get());
  }

  void TearDown() override {
    window_.reset();
    vesk::ClearGuiViews();
    font_.reset();
    vesk::SetCurrentWindow(nullptr);
  }

  // One window pass without drawing: think, input, layout, pings.
  void Pass(int dt = 10) {
    source_.now += dt;
    window_->ThinkFrames(dt);
    window_->input()->Think(false, dt);
    window_->LayOutFrames();
    window_->HandlePings();
  }
  void Passes(int count) {
    for (int i = 0; i < count; ++i) Pass();
  }
  void Press(vesk::VeskKey key) {
    source_.Key(key, 1);
    Pass();
  }
  void Release(vesk::VeskKey key) {
    source_.Key(key, 0);
    Pass();
  }
  void Tap(vesk::VeskKey key) {
    Press(key);
    Release(key);
  }
  // Widgets see the new position with the events of the next pass.
  void MoveMouse(int x, int y) {
    source_.cursor_x = x;
    source_.cursor_y = y;
    Pass();
    Pass();
  }
  void Click(int x, int y) {
    MoveMouse(x, y);
    Tap(kLeftMouseButton);
  }
  void Type(const std::string& text) {
    for (char c : text) Tap(Letter(c));
  }

  vesk::TextStyle Style() const { return vesk::gDefaultTextStyle; }

  FakeInputSource source_;
  std::unique_ptr<vesk::VeskWindow> window_;
  std::unique_ptr<StandInFont> font_;
};

// Runs the code in a child process and expects it to fail the library assertion with
// the given condition text.
inline void ExpectAssertion(const std::function<void()>& body, const std::string& condition) {
  testsupport::ChildResult result = testsupport::RunInChild(body, 20000);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(255, result.exit_code);
  std::string all = result.out + result.err;
  EXPECT_NE(std::string::npos, all.find("Assertion failed on line #")) << all;
  EXPECT_NE(std::string::npos, all.find(condition + ".")) << all;
}

// A leaf of a fixed size.
class FixedFrame : public vesk::VeskFrame {
 public:
  FixedFrame(int width, int height) : fixed_width_(width), fixed_height_(height) {}
  void Render() const override {}
  void RecomputeSize(int rec_width, int rec_height) override {
    offered_width = rec_width;
    offered_height = rec_height;
    width_ = fixed_width_;
    height_ = fixed_height_;
  }
  int offered_width = 0, offered_height = 0;

 private:
  int fixed_width_, fixed_height_;
};

}  // namespace widgettest
