/*
 * Sends one key press through a window's input and checks who hears it first. A leaf inside a
 * focus frame and a listener on the same input write to one shared list, so the order of its
 * entries is the order of delivery.
 */
#include <gtest/gtest.h>

#include "marl/vesk/app/Window.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "tests/vesk/input/FakeInputSource.h"

namespace {

using vesk::VeskKey;

// A leaf that records the events offered to it through its focus frame.
class Leaf : public vesk::VeskFrame {
 public:
  explicit Leaf(std::vector<std::string>* heard) : heard_(heard) {}
  void Render() const override {}
  bool OnKeyEvent(const vesk::KeyEvent& event, bool) override {
    heard_->push_back("frame " + inputtest::Describe(event));
    // False leaves the event unhandled, so it goes on to the listener.
    return false;
  }

 private:
  std::vector<std::string>* heard_;
};

class Listener : public vesk::KeyListener {
 public:
  explicit Listener(std::vector<std::string>* heard) : heard_(heard) {}
  void OnKeyEvent(const vesk::KeyEvent& event) override {
    // Step events are dropped here, so the expected list holds a step from the frame only.
    if (event.kind != vesk::kKeyEventNone) heard_->push_back("listener " + inputtest::Describe(event));
  }

 private:
  std::vector<std::string>* heard_;
};

TEST(InputDispatch, TheWindowsFocusedFramesHearEventsBeforeTheListeners) {
  inputtest::ResetDerivedKeys();
  // Declared first so that it outlives the frame and the listener, which keep pointers to it.
  std::vector<std::string> heard;
  vesk::VeskWindow window;
  window.SetActivation(true, true);
  window.AddFrame(new vesk::FocusFrame(new Leaf(&heard)), 0);
  inputtest::FakeInputSource source;
  vesk::Input* input = window.input();
  input->SetSource(&source);
  Listener listener(&heard);
  listener.StartListening(input);
  input->Think(false, 0);
  source.Key(5, VeskKey('q', -1), 1);
  source.now = 10;
  input->Think(false, 10);
  EXPECT_EQ(heard, (std::vector<std::string>{"frame step", "frame press Q", "listener press Q"}));
  // The source is declared after the window and so destroyed before it; detaching it keeps the
  // input from holding a dangling pointer.
  input->SetSource(nullptr);
}

}  // namespace
