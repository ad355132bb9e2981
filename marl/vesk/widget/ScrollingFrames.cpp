/*
 * Shows content through a clipping frame and moves it by the positions of up to two scroll bars,
 * which are the only record of the scroll offset. RecomputeSize decides which bars exist and
 * carries the offset over to the new sizes; SetPosition then places the content shifted back by
 * that offset. Scroll requests given as fractions wait in a list until SetPosition, when the
 * content's size is known. ScrollingFrame wraps all this in a focus frame.
 */
#include "marl/vesk/widget/ScrollingFrames.h"

#include <algorithm>

#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/frame/Scroll.h"

namespace vesk {

UnfocusableScrollingFrame::UnfocusableScrollingFrame(VeskFrame* content, SliderView* view)
    : content_(content), clipper_(new ClippedFrame(content)), slider_view_(view) {
  AddChild(clipper_);
}

std::string UnfocusableScrollingFrame::GetType() const { return "UnfocusableScrollingFrame"; }

SliderFrame* UnfocusableScrollingFrame::MakeBar(bool is_vertical) const {
  // The sizes and position given here are only a start; RecomputeSize sets the real ones once the
  // view and content are measured.
  SliderFrame* bar = new SliderFrame(is_vertical, 1, 1, 0, slider_view_);
  if (is_vertical) {
    bar->AddStepBackKey(kGuiKeyScrollUp);
    bar->AddStepForwardKey(kGuiKeyScrollDown);
    bar->AddPageBackKey(kGuiKeyPageUp);
    bar->AddPageForwardKey(kGuiKeyPageDown);
  } else {
    bar->AddStepBackKey(kGuiKeyScrollLeft);
    bar->AddStepForwardKey(kGuiKeyScrollRight);
    bar->AddPageBackKey(kGuiKeyPageLeft);
    bar->AddPageForwardKey(kGuiKeyPageRight);
  }
  return bar;
}

SliderFrame* UnfocusableScrollingFrame::TakeBar(bool is_vertical, int rec_width, int rec_height) {
  // References to the members, so that one body serves both axes and a new bar is stored in the
  // frame itself.
  SliderFrame*& bar = is_vertical ? vert_bar_ : horz_bar_;
  ListId& id = is_vertical ? vert_bar_id_ : horz_bar_id_;
  if (bar == nullptr) {
    bar = MakeBar(is_vertical);
    id = AddChild(bar);
  }
  bar->UpdateSize(rec_width, rec_height);
  return bar;
}

void UnfocusableScrollingFrame::DropBar(bool is_vertical) {
  SliderFrame*& bar = is_vertical ? vert_bar_ : horz_bar_;
  ListId& id = is_vertical ? vert_bar_id_ : horz_bar_id_;
  if (bar == nullptr) return;
  RemoveChild(id);
  // Clearing the pointer matters beyond the removal: GetScrollX, GetScrollY and the step methods
  // test it, and the offset on this axis becomes 0.
  bar = nullptr;
  id = 0;
}

void UnfocusableScrollingFrame::RecomputeSize(int rec_width, int rec_height) {
  // The old sizes and offsets are read before anything else, because the steps below overwrite
  // them and KeepScroll needs both old and new.
  const int old_view_width = view_width_, old_view_height = view_height_;
  const int old_content_width = clipper_->GetWidth(), old_content_height = clipper_->GetHeight();
  const int old_x = GetScrollX(), old_y = GetScrollY();
  // Start without bars; a bar that is needed again is the old one, kept as it was (a
  // drag in progress on it goes on).
  SliderFrame* horz = nullptr;
  SliderFrame* vert = nullptr;
  view_width_ = rec_width;
  view_height_ = rec_height;

  // A bar takes room from the view, which may make the other one necessary.
  for (bool changed = true; changed;) {
    changed = false;
    clipper_->UpdateSize(view_width_, view_height_);
    if (clipper_->GetWidth() > view_width_ && horz == nullptr) {
      horz = TakeBar(false, rec_width, rec_height);
      view_height_ -= horz->GetHeight();
      changed = true;
    }
    if (clipper_->GetHeight() > view_height_ && vert == nullptr) {
      vert = TakeBar(true, rec_width, rec_height);
      view_width_ -= vert->GetWidth();
      changed = true;
    }
  }
  // Unneeded bars go only now, after the loop, so one that is still needed is never removed and
  // made again.
  if (horz == nullptr) DropBar(false);
  if (vert == nullptr) DropBar(true);
  // With both bars present each is shortened to the view's side, which leaves the corner between
  // them free.
  if (horz != nullptr && vert != nullptr) {
    horz->UpdateSize(view_width_, rec_height);
    vert->UpdateSize(rec_width, view_height_);
  }
  const int content_width = clipper_->GetWidth(), content_height = clipper_->GetHeight();
  // On an axis without a bar the content fits, so the view shrinks to it and the frame takes no
  // more room than it needs.
  if (horz == nullptr) view_width_ = content_width;
  if (vert == nullptr) view_height_ = content_height;
  width_ = view_width_ + (vert != nullptr ? vert->GetWidth() : 0);
  height_ = view_height_ + (horz != nullptr ? horz->GetHeight() : 0);

  if (horz != nullptr) {
    horz->SetTabSize(view_width_);
    horz->SetTotalSize(content_width);
    horz->SetPosition(KeepScroll(old_x, old_view_width, old_content_width, view_width_, content_width));
  }
  if (vert != nullptr) {
    vert->SetTabSize(view_height_);
    vert->SetTotalSize(content_height);
    vert->SetPosition(KeepScroll(old_y, old_view_height, old_content_height, view_height_, content_height));
  }
}

void UnfocusableScrollingFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                            int clip_y2) {
  std::vector<ScrollRequest> requests;
  // The list is emptied before it is worked through: ScrollIntoView calls SetPosition again, and
  // that inner call must find no requests or it would repeat them without end.
  requests.swap(pending_scrolls_);
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  // The clip edges are inclusive, hence the minus 1: a view 100 wide at x 10 covers 10 to 109. The
  // max keeps the right edge from falling left of the left one when the view is empty.
  clipper_->SetClipRect(screen_x, screen_y, screen_x + std::max(view_width_ - 1, 0),
                        screen_y + std::max(view_height_ - 1, 0));
  clipper_->SetPosition(screen_x - GetScrollX(), screen_y - GetScrollY(), clip_x1, clip_y1, clip_x2, clip_y2);
  if (horz_bar_ != nullptr) {
    horz_bar_->SetPosition(screen_x, screen_y + view_height_, clip_x1, clip_y1, clip_x2, clip_y2);
  }
  if (vert_bar_ != nullptr) {
    vert_bar_->SetPosition(screen_x + view_width_, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  }
  const double content_width = clipper_->GetWidth(), content_height = clipper_->GetHeight();
  for (const ScrollRequest& r : requests) {
    // Adding 0.5 before Trunc rounds to the nearest pixel: 0.25 of 300 gives 75.5 and so 75.
    ScrollIntoView(Trunc(content_width * r.x1 + 0.5), Trunc(content_height * r.y1 + 0.5),
                   Trunc(content_width * r.x2 + 0.5), Trunc(content_height * r.y2 + 0.5), r.center);
  }
}

void UnfocusableScrollingFrame::ScrollIntoView(int x1, int y1, int x2, int y2, bool center) {
  if (horz_bar_ != nullptr) {
    horz_bar_->SetPosition(
        ScrollTo(horz_bar_->GetPosition(), view_width_, clipper_->GetWidth(), x1, x2, center));
  }
  if (vert_bar_ != nullptr) {
    vert_bar_->SetPosition(
        ScrollTo(vert_bar_->GetPosition(), view_height_, clipper_->GetHeight(), y1, y2, center));
  }
  // Positions everything again with the stored place and clip rectangle, so the content follows
  // the bars at once.
  SetPosition(x_, y_, clip_x1_, clip_y1_, clip_x2_, clip_y2_);
}

void UnfocusableScrollingFrame::RequestScroll(float x1, float y1, float x2, float y2, bool center) {
  pending_scrolls_.push_back(ScrollRequest{x1, y1, x2, y2, center});
}

void UnfocusableScrollingFrame::OnChildPing(VeskFrame* child, int x1, int y1, int x2, int y2, bool center) {
  if (child != clipper_) {
    VeskFrame::OnChildPing(child, x1, y1, x2, y2, center);
    return;
  }
  // The ping comes in as the content stands now, so adding the old offset gives content
  // coordinates. After scrolling, the area has moved by old minus new and is passed on at its new
  // place: if the vertical offset goes from 0 to 200, y 250 is reported as 50.
  int old_x = GetScrollX(), old_y = GetScrollY();
  ScrollIntoView(x1 + old_x, y1 + old_y, x2 + old_x, y2 + old_y, center);
  int dx = old_x - GetScrollX(), dy = old_y - GetScrollY();
  NewAbsolutePing(x1 + dx, y1 + dy, x2 + dx, y2 + dy, center);
}

// This and the methods below only move a bar; the content's place is worked out from it in
// SetPosition.
void UnfocusableScrollingFrame::ScrollUp() {
  if (vert_bar_ != nullptr) vert_bar_->StepBack();
}

void UnfocusableScrollingFrame::ScrollDown() {
  if (vert_bar_ != nullptr) vert_bar_->StepForward();
}

void UnfocusableScrollingFrame::PageUp() {
  if (vert_bar_ != nullptr) vert_bar_->PageBack();
}

void UnfocusableScrollingFrame::PageDown() {
  if (vert_bar_ != nullptr) vert_bar_->PageForward();
}

void UnfocusableScrollingFrame::ScrollLeft() {
  if (horz_bar_ != nullptr) horz_bar_->StepBack();
}

void UnfocusableScrollingFrame::ScrollRight() {
  if (horz_bar_ != nullptr) horz_bar_->StepForward();
}

void UnfocusableScrollingFrame::PageLeft() {
  if (horz_bar_ != nullptr) horz_bar_->PageBack();
}

void UnfocusableScrollingFrame::PageRight() {
  if (horz_bar_ != nullptr) horz_bar_->PageForward();
}

// The focus frame starts empty because scroller_ is set only after the base class is built.
ScrollingFrame::ScrollingFrame(VeskFrame* content, SliderView* view)
    : FocusFrame(nullptr), scroller_(new UnfocusableScrollingFrame(content, view)) {
  SetChild(scroller_);
}

std::string ScrollingFrame::GetType() const { return "ScrollingFrame"; }

}  // namespace vesk
