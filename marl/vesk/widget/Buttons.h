// Push buttons. A ButtonFrame holds the logic (hot keys, the confirm key while it has
// the focus, mouse presses with drag-out and drag-back) and wraps a DummyButtonFrame
// that its view sizes and draws. A ButtonWidget is a text button in a focus frame.
#pragma once

#include <string>

#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/PaddedFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/widget/KeySet.h"
#include "marl/vesk/widget/TextStyle.h"

namespace vesk {

class ButtonView;

class DummyButtonFrame : public SingleParentFrame {
 public:
  DummyButtonFrame(VeskFrame* content, ButtonView* view);

  bool IsDown() const { return is_down_; }
  // The view's paddings depend on it, so the size is asked again.
  void SetIsDown(bool is_down);
  const PaddedFrame* GetPaddedContent() const { return static_cast<const PaddedFrame*>(child_); }

  std::string GetType() const override;
  void Render() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  bool is_down_ = false;
  ButtonView* view_;
};

class ButtonFrame : public SingleParentFrame {
 public:
  ButtonFrame(VeskFrame* content, ButtonView* view);

  // Keys that hold the button down wherever the focus is; they also draw the focus to it.
  void AddHotKey(const VeskKey& key);
  void RemoveHotKey(const VeskKey& key);
  // How hot keys meet the focus: they draw it to the button (the default), press the
  // button and leave it where it is (a game's HUD button beside a prompt being typed
  // in), or work only while the button's focus frame has it (a slider's arrows).
  enum class HotKeyFocus { kDraws, kLeaves, kOnlyWhenFocused };
  void SetHotKeyFocus(HotKeyFocus how) { hot_key_focus_ = how; }

  // Read during the pass in which things happened.
  bool IsDown() const { return button_state_.is_down; }
  // Pressed this pass, auto-repeats included.
  bool WasPressed() const { return button_state_.is_pressed_frame; }
  // A press was completed this pass: the button went up without being dragged off.
  bool WasReleased() const { return is_full_press_; }
  // Whether going down brings the button into view.
  void SetIsPingingOnPress(bool is_pinging) { is_pinging_on_press_ = is_pinging; }

  std::string GetType() const override;
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void Think(int dt) override;
  bool IsFocusMagnet(const KeyEvent& event) const override;
  bool TakesKeyWithoutFocus(const KeyEvent& event) const override;
  void OnFocusChange() override;

 protected:
  bool is_pinging_on_press_ = true;

 private:
  DummyButtonFrame* Dummy() const { return static_cast<DummyButtonFrame*>(child_); }
  // Moves the button up or down; going up completes a press when full_press.
  void SetIsDown(bool is_down, bool full_press);

  KeySet hot_keys_;
  HotKeyFocus hot_key_focus_ = HotKeyFocus::kDraws;
  KeyState button_state_;
  bool is_full_press_ = false;
  bool is_mouse_locked_on_ = false;
  bool is_confirm_down_ = false;
};

class ButtonWidget : public FocusFrame {
 public:
  ButtonWidget(const std::string& text, const TextStyle& style, ButtonView* view);

  ButtonFrame* GetButton() const { return static_cast<ButtonFrame*>(child_); }
  void AddHotKey(const VeskKey& key) { GetButton()->AddHotKey(key); }
  bool WasReleased() const { return GetButton()->WasReleased(); }

  std::string GetType() const override;
};

}  // namespace vesk
