/*
 * Caps a frame at a limit per axis and, when the content is larger, shows part of it by placing it
 * at a negative offset. RecomputeSize measures the content and adapts the offsets to the new
 * sizes; SetPosition then narrows the clipper and places the content. ScrollIntoView changes the
 * offsets and runs SetPosition again, so sizes have to be computed before positions. The width and
 * height variants wrap the same frame with the other axis left unlimited.
 */
#include "marl/vesk/frame/MaxSizeFrame.h"

#include <algorithm>

#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/frame/Scroll.h"

namespace vesk {

namespace {

int LimitOf(float max_fraction, int recommended, int window_extent) {
  // A bound far above pixel extents lets the min in RecomputeSize keep the content's own size.
  if (max_fraction == kSizeUnlimited) return 1000000000;
  if (max_fraction == kSizeRecommended) return recommended;
  return Trunc(static_cast<double>(window_extent) * max_fraction);
}

// Adding a half before truncating rounds to the nearest pixel: half of 101 is 50.5 and becomes 51.
int ToContentPixel(int extent, float fraction) { return Trunc(extent * static_cast<double>(fraction) + 0.5); }

}  // namespace

MaxSizeFrame::MaxSizeFrame(VeskFrame* content, float max_width, float max_height)
    : SingleParentFrame(new ClippedFrame(content)), max_width_(max_width), max_height_(max_height) {}

std::string MaxSizeFrame::GetType() const { return "MaxSizeFrame"; }

void MaxSizeFrame::RecomputeSize(int rec_width, int rec_height) {
  if (child_ == nullptr) {
    width_ = 0;
    height_ = 0;
    return;
  }
  // The old sizes are read before UpdateSize overwrites them, since KeepScroll takes both the old
  // and the new extents.
  int old_width = width_, old_height = height_;
  int old_content_width = child_->GetWidth(), old_content_height = child_->GetHeight();
  child_->UpdateSize(rec_width, rec_height);
  int content_width = child_->GetWidth(), content_height = child_->GetHeight();
  width_ = std::min(content_width, LimitOf(max_width_, rec_width, CurrentWindowWidth()));
  height_ = std::min(content_height, LimitOf(max_height_, rec_height, CurrentWindowHeight()));
  // Offsets run opposite to scroll positions, hence the sign change on the way in and out: offset
  // -30 goes in as scroll 30, and a result of 20 is stored as -20.
  content_x_offset_ = -KeepScroll(-content_x_offset_, old_width, old_content_width, width_, content_width);
  content_y_offset_ =
      -KeepScroll(-content_y_offset_, old_height, old_content_height, height_, content_height);
}

void MaxSizeFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                               int clip_y2) {
  // Emptying the member first matters because ScrollIntoView below calls SetPosition again: the
  // nested call finds no requests, so each is applied once and the recursion ends. Requests are
  // dropped when there is no child.
  std::vector<ScrollRequest> requests;
  requests.swap(pending_scrolls_);
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  if (child_ == nullptr) return;
  bool width_limited = max_width_ != kSizeUnlimited;
  bool height_limited = max_height_ != kSizeUnlimited;
  // A limited axis is clipped to this frame's own extent, the other keeps the clip range passed
  // in. A width limit alone therefore does not cut the content above or below the frame.
  if (width_limited && height_limited) {
    Clipper()->SetClipRect(screen_x, screen_y, GetX2(), GetY2());
  } else if (width_limited) {
    Clipper()->SetClipRect(screen_x, clip_y1, GetX2(), clip_y2);
  } else if (height_limited) {
    Clipper()->SetClipRect(clip_x1, screen_y, clip_x2, GetY2());
  }
  child_->SetPosition(screen_x + content_x_offset_, screen_y + content_y_offset_, clip_x1, clip_y1, clip_x2,
                      clip_y2);
  // The fractions are resolved here, with the content measured: for content 400 high, 0.25 becomes
  // pixel 100.
  int content_width = child_->GetWidth(), content_height = child_->GetHeight();
  for (const ScrollRequest& r : requests) {
    ScrollIntoView(ToContentPixel(content_width, r.x1), ToContentPixel(content_height, r.y1),
                   ToContentPixel(content_width, r.x2), ToContentPixel(content_height, r.y2), r.center);
  }
}

void MaxSizeFrame::ScrollIntoView(int x1, int y1, int x2, int y2, bool center) {
  if (child_ == nullptr) return;
  content_x_offset_ = -ScrollTo(-content_x_offset_, width_, child_->GetWidth(), x1, x2, center);
  content_y_offset_ = -ScrollTo(-content_y_offset_, height_, child_->GetHeight(), y1, y2, center);
  // Positioning again with the stored place and clip moves the content to its new offset at once.
  SetPosition(x_, y_, clip_x1_, clip_y1_, clip_x2_, clip_y2_);
}

void MaxSizeFrame::RequestScroll(float x1, float y1, float x2, float y2, bool center) {
  pending_scrolls_.push_back(ScrollRequest{x1, y1, x2, y2, center});
}

void MaxSizeFrame::OnChildPing(VeskFrame*, int x1, int y1, int x2, int y2, bool center) {
  int old_x_offset = content_x_offset_, old_y_offset = content_y_offset_;
  // The ping is relative to this frame, while ScrollIntoView wants content coordinates: x 10 at
  // offset -50 is content pixel 60.
  ScrollIntoView(x1 - content_x_offset_, y1 - content_y_offset_, x2 - content_x_offset_,
                 y2 - content_y_offset_, center);
  // Scrolling moved the region, so the ping raised for the ancestors has to name its new place: if
  // the offset goes from -50 to -80, x 10 becomes -20.
  int dx = content_x_offset_ - old_x_offset, dy = content_y_offset_ - old_y_offset;
  NewAbsolutePing(x1 + dx, y1 + dy, x2 + dx, y2 + dy, center);
}

MaxWidthFrame::MaxWidthFrame(VeskFrame* content, float max_width)
    : SingleParentFrame(new MaxSizeFrame(content, max_width, kSizeUnlimited)) {}

void MaxWidthFrame::ScrollIntoView(int x1, int x2, bool center) {
  // The height is unlimited, so the frame is as tall as its content and the vertical range can be
  // left at zero.
  GetMaxSizeFrame()->ScrollIntoView(x1, 0, x2, 0, center);
}

void MaxWidthFrame::RequestScroll(float x1, float x2, bool center) {
  GetMaxSizeFrame()->RequestScroll(x1, 0, x2, 0, center);
}

std::string MaxWidthFrame::GetType() const { return "MaxWidthFrame"; }

MaxHeightFrame::MaxHeightFrame(VeskFrame* content, float max_height)
    : SingleParentFrame(new MaxSizeFrame(content, kSizeUnlimited, max_height)) {}

void MaxHeightFrame::ScrollIntoView(int y1, int y2, bool center) {
  GetMaxSizeFrame()->ScrollIntoView(0, y1, 0, y2, center);
}

void MaxHeightFrame::RequestScroll(float y1, float y2, bool center) {
  GetMaxSizeFrame()->RequestScroll(0, y1, 0, y2, center);
}

std::string MaxHeightFrame::GetType() const { return "MaxHeightFrame"; }

std::string ExactWidthFrame::GetType() const { return "ExactWidthFrame"; }

std::string ExactHeightFrame::GetType() const { return "ExactHeightFrame"; }

}  // namespace vesk
