// An input update started from inside a key handler of another update (a handler that
// runs engine frames until a key comes) must leave the outer update's samples alone.
#include <gtest/gtest.h>

#include <memory>

#include "tests/vesk/input/FakeInputSource.h"

namespace {

using inputtest::FakeInputSource;
using vesk::VeskKey;

constexpr VeskKey kA('a', -1);
constexpr VeskKey kB('b', -1);
constexpr VeskKey kC('c', -1);

// Runs one nested update, with one sample of its own, on the first press of A.
class NestingListener : public inputtest::Recorder {
 public:
  NestingListener(vesk::Input* input, FakeInputSource* source) : input_(input), source_(source) {}
  void OnKeyEvent(const vesk::KeyEvent& event) override {
    Recorder::OnKeyEvent(event);
    if (event.kind == vesk::kKeyEventPress && event.keys[0] == kA && !has_nested_) {
      has_nested_ = true;
      source_->Key(source_->now, kC, 1);
      input_->Think(false, 0);
    }
  }

 private:
  vesk::Input* input_;
  FakeInputSource* source_;
  bool has_nested_ = false;
};

TEST(InputReentry, NestedUpdateLeavesTheOuterSamples) {
  inputtest::ResetDerivedKeys();
  FakeInputSource source;
  vesk::Input input(nullptr);
  input.SetSource(&source);
  NestingListener listener(&input, &source);
  listener.StartListening(&input);
  input.Think(false, 0);
  listener.Take();

  source.Key(5, kA, 1);
  source.Key(25, kB, 1);
  source.Key(35, kA, 0);
  source.now = 40;
  input.Think(false, 40);
  // The nested update saw only its own sample; the outer one went on with B and A.
  EXPECT_EQ(listener.Take(), (std::vector<std::string>{"press A", "press C", "press B", "release A"}));
  EXPECT_TRUE(input.IsKeyDownNow(kB));
  EXPECT_FALSE(input.IsKeyDownNow(kA));

  // Later frames reuse the kept storage and still see their samples.
  source.Key(45, kB, 0);
  source.now = 50;
  input.Think(false, 10);
  EXPECT_EQ(listener.Take(), (std::vector<std::string>{"release B"}));
  listener.StopListening();
  inputtest::ResetDerivedKeys();
}

}  // namespace
