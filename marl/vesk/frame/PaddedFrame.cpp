/*
 * Surrounds a child with a margin: RecomputeSize offers the child what the margins leave and adds
 * them back to its size, and SetPosition shifts it by the left and top margin. The scaling variant
 * turns its fractions into pixel margins at each size computation and then uses the fixed-pixel
 * code.
 */
#include "marl/vesk/frame/PaddedFrame.h"

#include <algorithm>

#include "marl/vesk/frame/FrameMath.h"

namespace vesk {

PaddedFrame::PaddedFrame(VeskFrame* child, int padding)
    : SingleParentFrame(child), left_(padding), top_(padding), right_(padding), bottom_(padding) {}

void PaddedFrame::SetPadding(int left, int top, int right, int bottom) {
  // Going from 5 and 5 to 2 and 8 keeps the sum of 10, so the size stands and the child just moves
  // at the next SetPosition.
  if (left + right != left_ + right_ || top + bottom != top_ + bottom_) DirtySize();
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
}

std::string PaddedFrame::GetType() const { return "PaddedFrame"; }

void PaddedFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                              int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  if (child_ != nullptr)
    child_->SetPosition(screen_x + left_, screen_y + top_, clip_x1, clip_y1, clip_x2, clip_y2);
}

void PaddedFrame::RecomputeSize(int rec_width, int rec_height) {
  if (child_ == nullptr) {
    VeskFrame::RecomputeSize(rec_width, rec_height);
    return;
  }
  // With margins of 10 and 5, a recommended width of 100 offers the child 85; if it takes 80, the
  // frame is 95 wide.
  child_->UpdateSize(rec_width - left_ - right_, rec_height - top_ - bottom_);
  width_ = child_->GetWidth() + left_ + right_;
  height_ = child_->GetHeight() + top_ + bottom_;
}

ScalingPaddedFrame::ScalingPaddedFrame(VeskFrame* child, float left, float top, float right, float bottom)
    : PaddedFrame(child, 0),
      left_fraction_(left),
      top_fraction_(top),
      right_fraction_(right),
      bottom_fraction_(bottom) {}

void ScalingPaddedFrame::SetPadding(float left, float top, float right, float bottom) {
  // The pixel margins are derived only in RecomputeSize, so new fractions need a size computation
  // to take effect.
  DirtySize();
  left_fraction_ = left;
  top_fraction_ = top;
  right_fraction_ = right;
  bottom_fraction_ = bottom;
}

std::string ScalingPaddedFrame::GetType() const { return "ScalingPaddedFrame"; }

void ScalingPaddedFrame::RecomputeSize(int rec_width, int rec_height) {
  if (child_ != nullptr) {
    // One side serves all four margins, so equal fractions give equal margins: in an 800 by 600
    // window 0.25 is 150 pixels.
    double side = std::min(CurrentWindowWidth(), CurrentWindowHeight());
    left_ = Trunc(side * left_fraction_);
    top_ = Trunc(side * top_fraction_);
    right_ = Trunc(side * right_fraction_);
    bottom_ = Trunc(side * bottom_fraction_);
  }
  PaddedFrame::RecomputeSize(rec_width, rec_height);
}

}  // namespace vesk
