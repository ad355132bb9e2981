/*
 * Turns key, mouse and focus events into the up or down state of a push button and hands that
 * state to the view that sizes and draws it. ButtonFrame::OnKeyEvent merges hot keys, confirm key
 * and mouse into one SetIsDown call, and a change travels on to the wrapped DummyButtonFrame,
 * which asks the view for new paddings. Think clears the flag of a completed press, so WasReleased
 * has to be read before the next Think.
 */
#include "marl/vesk/widget/Buttons.h"

#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/widget/Views.h"
#include "marl/vesk/widget/WidgetInput.h"

namespace vesk {

DummyButtonFrame::DummyButtonFrame(VeskFrame* content, ButtonView* view)
    : SingleParentFrame(new PaddedFrame(content, 0)), view_(view) {}

void DummyButtonFrame::SetIsDown(bool is_down) {
  if (is_down == is_down_) return;
  is_down_ = is_down;
  DirtySize();
}

std::string DummyButtonFrame::GetType() const { return "DummyButtonFrame"; }

// The paddings go to the child before the base class measures it; otherwise the size would still
// be that of the previous state. The cast holds because the constructor makes the child a
// PaddedFrame.
void DummyButtonFrame::RecomputeSize(int rec_width, int rec_height) {
  int left, top, right, bottom;
  view_->OnResize(rec_width, rec_height, is_down_, &left, &top, &right, &bottom);
  static_cast<PaddedFrame*>(child_)->SetPadding(left, top, right, bottom);
  SingleParentFrame::RecomputeSize(rec_width, rec_height);
}

void DummyButtonFrame::Render() const {
  view_->Render(x_, y_, GetX2(), GetY2(), is_down_, IsPrimaryFocus(), GetPaddedContent());
}

ButtonFrame::ButtonFrame(VeskFrame* content, ButtonView* view)
    : SingleParentFrame(new DummyButtonFrame(content, view)) {}

void ButtonFrame::AddHotKey(const VeskKey& key) { hot_keys_.AddKey(key); }

void ButtonFrame::RemoveHotKey(const VeskKey& key) { hot_keys_.RemoveKey(key); }

std::string ButtonFrame::GetType() const { return "ButtonFrame"; }

void ButtonFrame::SetIsDown(bool is_down, bool full_press) {
  // Only a real change gets past here, so a press can complete only on a button that was down.
  if (is_down == button_state_.is_down) return;
  Dummy()->SetIsDown(is_down);
  button_state_.SetIsDown(is_down, true);
  if (!is_down && full_press) is_full_press_ = true;
  if (is_down && is_pinging_on_press_) NewRelativePing(0, 0, 1, 1, false);
}

bool ButtonFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  if (event.kind == kKeyEventNone) {
    button_state_.AccumulateFrame(kInputStepTime);
    hot_keys_.AdvanceTime(kInputStepTime);
  }
  // Hot-key events are the button's own, so they go no further.
  bool handled = hot_keys_.Concerns(event);
  bool is_press_event = handled && event.IsPress();
  hot_keys_.Update(event);

  if (IsPrimaryFocus() && event.Contains(kGuiKeyConfirm)) {
    if (event.IsPress()) {
      is_confirm_down_ = true;
      is_press_event = true;
      handled = true;
    } else if (event.IsRelease()) {
      is_confirm_down_ = false;
      handled = true;
    }
  }

  int mouse_x, mouse_y;
  GetMousePosition(&mouse_x, &mouse_y);
  bool is_inside = IsPointVisible(mouse_x, mouse_y);
  // Taken before a release clears the lock, so that letting go outside still counts as dragged off
  // below.
  bool was_locked_on = is_mouse_locked_on_;
  if (event.Contains(kGuiKeyPrimaryClick)) {
    if (event.IsRelease()) {
      if (is_mouse_locked_on_) {
        is_mouse_locked_on_ = false;
        handled = true;
      }
    } else if (is_inside) {
      // The lock needs a press that starts inside; moving in with the mouse button already held
      // does not push the button down.
      if (event.IsPress()) is_mouse_locked_on_ = true;
      if (is_mouse_locked_on_) {
        is_press_event = true;
        handled = true;
      }
    }
  }

  if (hot_keys_.IsDown() || is_confirm_down_) {
    SetIsDown(true, true);
  } else if (is_inside) {
    SetIsDown(is_mouse_locked_on_, true);
  } else {
    // Dragged off while held: letting go there completes nothing.
    SetIsDown(false, !was_locked_on);
  }
  if (is_press_event) button_state_.MarkEvent(event.kind);
  // The base class call stands first in the ||, so it sees the event even when the button has
  // already handled it.
  return SingleParentFrame::OnKeyEvent(event, gained_focus) || handled;
}

void ButtonFrame::Think(int dt) {
  // Animated (or follows the pointer and the keys): the picture may change every pass.
  MarkRedraw();
  button_state_.StartFrame();
  hot_keys_.StartPass();
  is_full_press_ = false;
  SingleParentFrame::Think(dt);
}

bool ButtonFrame::IsFocusMagnet(const KeyEvent& event) const {
  return hot_key_focus_ == HotKeyFocus::kDraws && hot_keys_.Concerns(event);
}

bool ButtonFrame::TakesKeyWithoutFocus(const KeyEvent& event) const {
  return hot_key_focus_ == HotKeyFocus::kLeaves && hot_keys_.Concerns(event);
}

void ButtonFrame::OnFocusChange() {
  // Losing the focus drops each source that could hold the button down, and passing false for
  // full_press keeps this from counting as a completed press.
  if (IsInFocus()) return;
  is_confirm_down_ = false;
  is_mouse_locked_on_ = false;
  hot_keys_.ReleaseAll();
  SetIsDown(false, false);
}

ButtonWidget::ButtonWidget(const std::string& text, const TextStyle& style, ButtonView* view)
    : FocusFrame(new ButtonFrame(new TextFrame(text, style), view)) {}

std::string ButtonWidget::GetType() const { return "ButtonWidget"; }

}  // namespace vesk
