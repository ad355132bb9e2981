// Scroll views: the content is shown through a clipping frame, with a horizontal and
// a vertical scroll bar added while it does not fit. ScrollingFrame puts one in a
// focus frame so that the bars' keys reach it.
#pragma once

#include <string>
#include <vector>

#include "marl/vesk/frame/ClippedFrame.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/MultiParentFrame.h"
#include "marl/vesk/frame/Scroll.h"
#include "marl/vesk/widget/Sliders.h"

namespace vesk {

class SliderView;

class UnfocusableScrollingFrame : public MultiParentFrame {
 public:
  UnfocusableScrollingFrame(VeskFrame* content, SliderView* view);

  // Content coordinates.
  void ScrollIntoView(int x1, int y1, int x2, int y2, bool center);
  // Fractions of the content size, applied at the next positioning.
  void RequestScroll(float x1, float y1, float x2, float y2, bool center);
  // One step or one page of the bar; nothing on an axis without a bar.
  void ScrollUp();
  void ScrollDown();
  void PageUp();
  void PageDown();
  void ScrollLeft();
  void ScrollRight();
  void PageLeft();
  void PageRight();

  VeskFrame* GetContent() const { return content_; }
  // Null while absent.
  SliderFrame* GetHorzBar() const { return horz_bar_; }
  SliderFrame* GetVertBar() const { return vert_bar_; }
  int GetViewWidth() const { return view_width_; }
  int GetViewHeight() const { return view_height_; }
  int GetScrollX() const { return horz_bar_ != nullptr ? horz_bar_->GetPosition() : 0; }
  int GetScrollY() const { return vert_bar_ != nullptr ? vert_bar_->GetPosition() : 0; }

  std::string GetType() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;
  void OnChildPing(VeskFrame* child, int x1, int y1, int x2, int y2, bool center) override;

 private:
  SliderFrame* MakeBar(bool is_vertical) const;
  // The bar of that axis, made and added when there is none, sized for the offer.
  SliderFrame* TakeBar(bool is_vertical, int rec_width, int rec_height);
  // Removes and deletes the bar of that axis, if any.
  void DropBar(bool is_vertical);

  std::vector<ScrollRequest> pending_scrolls_;
  VeskFrame* content_;
  ClippedFrame* clipper_;
  SliderFrame* horz_bar_ = nullptr;
  SliderFrame* vert_bar_ = nullptr;
  ListId horz_bar_id_ = 0;
  ListId vert_bar_id_ = 0;
  int view_width_ = 0;
  int view_height_ = 0;
  SliderView* slider_view_;
};

class ScrollingFrame : public FocusFrame {
 public:
  ScrollingFrame(VeskFrame* content, SliderView* view);

  UnfocusableScrollingFrame* GetScroller() const { return scroller_; }
  void ScrollIntoView(int x1, int y1, int x2, int y2, bool center) {
    scroller_->ScrollIntoView(x1, y1, x2, y2, center);
  }
  void RequestScroll(float x1, float y1, float x2, float y2, bool center) {
    scroller_->RequestScroll(x1, y1, x2, y2, center);
  }
  void ScrollUp() { scroller_->ScrollUp(); }
  void ScrollDown() { scroller_->ScrollDown(); }
  void PageUp() { scroller_->PageUp(); }
  void PageDown() { scroller_->PageDown(); }
  void ScrollLeft() { scroller_->ScrollLeft(); }
  void ScrollRight() { scroller_->ScrollRight(); }
  void PageLeft() { scroller_->PageLeft(); }
  void PageRight() { scroller_->PageRight(); }

  std::string GetType() const override;

 private:
  UnfocusableScrollingFrame* scroller_;
};

}  // namespace vesk
