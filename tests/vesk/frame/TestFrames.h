// Probe frames for the frame-tree tests: they record what the tree asks of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "marl/vesk/app/Window.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/frame/VeskFrame.h"

namespace frametest {

// A shared journal of events in the order they happened ("render a", "key b", ...).
using Journal = std::vector<std::string>;

// A leaf that takes a fixed size (or, with -1, what it is offered) and logs renders,
// keys and focus changes.
class ProbeFrame : public vesk::VeskFrame {
 public:
  explicit ProbeFrame(std::string name = "", int fixed_width = -1, int fixed_height = -1,
                      Journal* journal = nullptr)
      : name_(std::move(name)), fixed_width_(fixed_width), fixed_height_(fixed_height), journal_(journal) {}
  ~ProbeFrame() override {
    if (destroyed_ != nullptr) ++*destroyed_;
  }

  void Render() const override { Note("render " + name_); }
  void RecomputeSize(int rec_width, int rec_height) override {
    ++recompute_count;
    offered.emplace_back(rec_width, rec_height);
    width_ = fixed_width_ >= 0 ? fixed_width_ : rec_width;
    height_ = fixed_height_ >= 0 ? fixed_height_ : rec_height;
  }
  bool OnKeyEvent(const vesk::KeyEvent&, bool gained_focus) override {
    Note("key " + name_ + (gained_focus ? " gained" : ""));
    return consume_keys;
  }
  bool IsFocusMagnet(const vesk::KeyEvent& event) const override {
    return magnet_key != vesk::kNoKey && event.Contains(magnet_key);
  }
  void OnFocusChange() override {
    ++focus_changes;
    Note("focus " + name_ + (IsInFocus() ? " in" : " out"));
  }

  void SetFixedSize(int width, int height) {
    fixed_width_ = width;
    fixed_height_ = height;
    DirtySize();
  }
  void CountDestructionIn(int* counter) { destroyed_ = counter; }
  bool IsDirty() const { return old_rec_width_ == -1; }
  // Marks only this frame, to set up trees with a dirty parent under a clean one.
  void MarkDirtyOnly() { old_rec_width_ = old_rec_height_ = -1; }
  void CallSetToMaxSize(int max_width, int max_height, float aspect) {
    SetToMaxSize(max_width, max_height, aspect);
  }

  int recompute_count = 0;
  std::vector<std::pair<int, int>> offered;
  int focus_changes = 0;
  bool consume_keys = false;
  vesk::VeskKey magnet_key = vesk::kNoKey;

 private:
  void Note(const std::string& text) const {
    if (journal_ != nullptr) journal_->push_back(text);
  }

  std::string name_;
  int fixed_width_;
  int fixed_height_;
  Journal* journal_;
  int* destroyed_ = nullptr;
};

// A single-child container that exposes its dirty flag.
class ProbeContainer : public vesk::SingleParentFrame {
 public:
  explicit ProbeContainer(vesk::VeskFrame* child) : SingleParentFrame(child) {}
  bool IsDirty() const { return old_rec_width_ == -1; }
  void MarkDirtyOnly() { old_rec_width_ = old_rec_height_ = -1; }
};

// A focus frame that logs the keys it is offered and its focus changes.
class ProbeFocusFrame : public vesk::FocusFrame {
 public:
  ProbeFocusFrame(std::string name, vesk::VeskFrame* child, Journal* journal)
      : FocusFrame(child), name_(std::move(name)), journal_(journal) {}
  bool OnKeyEvent(const vesk::KeyEvent& event, bool gained_focus) override {
    journal_->push_back("key " + name_ + (gained_focus ? " gained" : ""));
    bool handled = FocusFrame::OnKeyEvent(event, gained_focus);
    return consume_keys || handled;
  }
  void OnFocusChange() override { journal_->push_back("focus " + name_ + (IsInFocus() ? " in" : " out")); }
  bool consume_keys = false;

 private:
  std::string name_;
  Journal* journal_;
};

// A window without an operating-system window, made the process-wide one.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vesk::SetCurrentWindow(&window_);
    window_.SetClientSize(640, 480);
  }
  void TearDown() override { vesk::SetCurrentWindow(nullptr); }

  // The layout and ping steps of a window pass.
  void Pass() {
    window_.LayOutFrames();
    window_.HandlePings();
  }

  // Declared before the window, so that frames can still log while the window dies.
  Journal journal_;
  vesk::VeskWindow window_;
};

}  // namespace frametest
