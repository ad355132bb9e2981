/*
 * Lays out, draws and drives a slider with an arrow button at each end. Whether it comes from a
 * button, a paging key or the mouse, a move ends in DummySliderFrame::SetSliderPosition, which
 * clamps it and lays the tab out again from the shared metrics. Layout sizes the buttons first, as
 * the track is what they leave over. Button presses become steps in Think, while paging and
 * dragging happen in OnKeyEvent, with the mouse mode kept between events.
 */
#include "marl/vesk/widget/Sliders.h"

#include <algorithm>

#include "marl/vesk/widget/BoxFrames.h"
#include "marl/vesk/widget/Views.h"
#include "marl/vesk/widget/WidgetInput.h"

namespace vesk {

namespace {

// Indexed by direction, so the order must stay up, right, down, left.
const VeskKey kSliderButtonKeys[4] = {kGuiKeyUp, kGuiKeyRight, kGuiKeyDown, kGuiKeyLeft};

}  // namespace

SliderButtonFrame::SliderButtonFrame(int direction, ArrowView* arrow_view, ButtonView* button_view)
    : ButtonFrame(new ArrowFrame(direction, arrow_view), button_view),
      is_decreasing_(direction == 0 || direction == 3) {
  AddHotKey(kSliderButtonKeys[direction & 3]);
}

std::string SliderButtonFrame::GetType() const { return "SliderButtonFrame"; }

// With a tab of 20 over 100 units, the increasing button stops counting at position 80, as 80 + 20
// is not below 100. ButtonFrame still sees the event then, but the result is false.
bool SliderButtonFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  bool can_move = true;
  if (const DummySliderFrame* slider = dynamic_cast<const DummySliderFrame*>(GetParent())) {
    can_move = is_decreasing_ ? slider->GetPosition() > 0
                              : slider->GetPosition() + slider->GetTabSize() < slider->GetTotalSize();
  }
  is_pinging_on_press_ = can_move;
  return ButtonFrame::OnKeyEvent(event, gained_focus) && can_move;
}

DummySliderFrame::DummySliderFrame(bool is_vertical, int tab_size, int total_size, int position,
                                   SliderView* view)
    : is_vertical_(is_vertical), position_(0), view_(view) {
  ArrowView* arrows = view->GetArrowView();
  ButtonView* buttons = view->GetButtonView();
  dec_button_ = new SliderButtonFrame(is_vertical ? 0 : 3, arrows, buttons);
  inc_button_ = new SliderButtonFrame(is_vertical ? 2 : 1, arrows, buttons);
  AddChild(dec_button_);
  AddChild(inc_button_);
  metrics_.tab_size = tab_size;
  metrics_.total_size = total_size;
  // Comes last: it clamps against both sizes and, through UpdateTab, reads view_ and the extent of
  // dec_button_.
  SetSliderPosition(position);
}

std::string DummySliderFrame::GetType() const { return "DummySliderFrame"; }

int DummySliderFrame::GetDecExtent() const {
  return is_vertical_ ? dec_button_->GetHeight() : dec_button_->GetWidth();
}

void DummySliderFrame::SetTabSize(int tab_size) {
  metrics_.tab_size = tab_size;
  // A larger tab lowers the largest position: at 80 of 100, growing the tab from 20 to 30 moves
  // the position to 70.
  SetSliderPosition(position_);
}

void DummySliderFrame::SetTotalSize(int total_size) {
  metrics_.total_size = total_size;
  SetSliderPosition(position_);
}

void DummySliderFrame::SetSliderPosition(int position) {
  position_ = std::min(std::max(position, 0), metrics_.GetMaxPosition());
  UpdateTab();
}

void DummySliderFrame::UpdateTab() {
  metrics_.ComputeTabLength(view_->GetMinTabLength(width_, height_, !is_vertical_));
  // The metrics count pixels from the track's start, the tab rectangle from the slider's corner.
  // The end is inclusive: pixel 40, a button of 16 and a tab of 20 pixels give 56 to 75.
  int start = metrics_.GetPixelOfPosition(position_) + GetDecExtent();
  int end = start + metrics_.tab_length - 1;
  if (is_vertical_) {
    tab_x1_ = 0;
    tab_x2_ = width_ - 1;
    tab_y1_ = start;
    tab_y2_ = end;
  } else {
    tab_x1_ = start;
    tab_x2_ = end;
    tab_y1_ = 0;
    tab_y2_ = height_ - 1;
  }
}

void DummySliderFrame::RecomputeSize(int rec_width, int rec_height) {
  int thickness = view_->GetThickness(rec_width, rec_height, !is_vertical_);
  if (is_vertical_) {
    dec_button_->UpdateSize(thickness, rec_height / 2);
    inc_button_->UpdateSize(thickness, rec_height / 2);
    width_ = thickness;
    height_ = rec_height;
    metrics_.track_length = rec_height - dec_button_->GetHeight() - inc_button_->GetHeight();
  } else {
    dec_button_->UpdateSize(rec_width / 2, thickness);
    inc_button_->UpdateSize(rec_width / 2, thickness);
    width_ = rec_width;
    height_ = thickness;
    metrics_.track_length = rec_width - dec_button_->GetWidth() - inc_button_->GetWidth();
  }
  // The tab's rectangle also spans the thickness, so it is laid out again every time.
  UpdateTab();
}

void DummySliderFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                   int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  dec_button_->SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  inc_button_->SetPosition(screen_x + width_ - inc_button_->GetWidth(),
                           screen_y + height_ - inc_button_->GetHeight(), clip_x1, clip_y1, clip_x2, clip_y2);
}

void DummySliderFrame::Render() const {
  view_->Render(x_, y_, GetX2(), GetY2(), !is_vertical_, IsPrimaryFocus(), x_ + tab_x1_, y_ + tab_y1_,
                x_ + tab_x2_, y_ + tab_y2_, dec_button_, inc_button_);
}

SliderFrame::SliderFrame(bool is_vertical, int tab_size, int total_size, int position, SliderView* view)
    : SingleParentFrame(new DummySliderFrame(is_vertical, tab_size, total_size, position, view)) {}

std::string SliderFrame::GetType() const { return "SliderFrame"; }

void SliderFrame::StepBack() { SetPosition(GetPosition() - Dummy()->GetMetrics().GetStepSize()); }

void SliderFrame::StepForward() { SetPosition(GetPosition() + Dummy()->GetMetrics().GetStepSize()); }

void SliderFrame::PageBack() { SetPosition(GetPosition() - Dummy()->GetMetrics().GetPageSize()); }

// The target may overshoot, since the setter clamps: with a tab of 25 over 100 units a page is 23,
// so from position 70 the request for 93 ends at 75.
void SliderFrame::PageForward() { SetPosition(GetPosition() + Dummy()->GetMetrics().GetPageSize()); }

void SliderFrame::Think(int dt) {
  // Animated (or follows the pointer and the keys): the picture may change every pass.
  MarkRedraw();
  const ButtonFrame* dec = Dummy()->GetDecButton();
  const ButtonFrame* inc = Dummy()->GetIncButton();
  // A press counts only while the other button is up, so with both down the tab stays put.
  if (dec->WasPressed() && !inc->IsDown()) StepBack();
  if (inc->WasPressed() && !dec->IsDown()) StepForward();
  page_back_keys_.StartPass();
  page_forward_keys_.StartPass();
  SingleParentFrame::Think(dt);
}

int SliderFrame::GetTrackPixel() const {
  int mouse_x, mouse_y;
  GetMousePosition(&mouse_x, &mouse_y);
  int along = Dummy()->IsVertical() ? mouse_y - y_ : mouse_x - x_;
  return along - Dummy()->GetDecExtent();
}

bool SliderFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  bool handled = SingleParentFrame::OnKeyEvent(event, gained_focus);
  if (event.kind == kKeyEventNone) {
    page_back_keys_.AdvanceTime(kInputStepTime);
    page_forward_keys_.AdvanceTime(kInputStepTime);
  }
  bool is_page_back = page_back_keys_.Concerns(event) && event.IsPress();
  bool is_page_forward = page_forward_keys_.Concerns(event) && event.IsPress();
  page_back_keys_.Update(event);
  page_forward_keys_.Update(event);
  if (is_page_back && GetPosition() > 0) {
    PageBack();
    NewRelativePing(0, 0, 1, 1, false);
    handled = true;
  }
  if (is_page_forward && GetPosition() < GetTotalSize() - GetTabSize()) {
    PageForward();
    NewRelativePing(0, 0, 1, 1, false);
    handled = true;
  }
  // HandleMouse stands first so that it runs even when a key was already handled; swapping the
  // operands would skip it.
  return HandleMouse(event) || handled;
}

// A press on the track picks a mode that lasts until the release or the loss of focus. The drag
// step at the end also runs for events without a click, which is how the tab follows the pointer.
bool SliderFrame::HandleMouse(const KeyEvent& event) {
  const SliderMetrics& metrics = Dummy()->GetMetrics();
  int r = GetTrackPixel();
  bool handled = false;
  if (event.Contains(kGuiKeyPrimaryClick)) {
    if (event.IsRelease()) {
      handled = mouse_mode_ != kMouseNone;
      mouse_mode_ = kMouseNone;
    } else {
      int mouse_x, mouse_y;
      GetMousePosition(&mouse_x, &mouse_y);
      int tab_start = metrics.GetPixelOfPosition(GetPosition());
      if (event.IsNonRepeatPress() && mouse_mode_ == kMouseNone && IsPointVisible(mouse_x, mouse_y) &&
          r >= 0 && r <= metrics.track_length - 1) {
        if (r < tab_start || r >= tab_start + metrics.tab_length) {
          mouse_mode_ = kMousePaging;
        } else {
          mouse_mode_ = kMouseDragging;
          // Keeps the grabbed point under the pointer. With 20 of 100 units shown as 20 of 101
          // pixels, position 40 starts at pixel 40; a press at 50 gives an offset of 10, so moving
          // to 60 looks up pixel 50, which is position 50.
          drag_offset_ = metrics.GetPixelOfPosition(metrics.GetPositionOfPixel(r)) - tab_start;
          drag_start_ = r;
        }
        handled = true;
      }
      // Reached by the press that set the mode and by its repeats, so the tab pages on until it
      // lies under the pointer.
      if (mouse_mode_ == kMousePaging) {
        if (r < tab_start) {
          PageBack();
        } else if (r >= tab_start + metrics.tab_length) {
          PageForward();
        }
        handled = true;
      }
    }
  }
  // A press without movement must not move the tab: several positions can share a pixel, and the
  // lookup would pick the largest.
  if (mouse_mode_ == kMouseDragging && r != drag_start_) {
    SetPosition(metrics.GetPositionOfPixel(r - drag_offset_));
  }
  return handled;
}

void SliderFrame::OnFocusChange() {
  if (!IsInFocus()) mouse_mode_ = kMouseNone;
}

}  // namespace vesk
