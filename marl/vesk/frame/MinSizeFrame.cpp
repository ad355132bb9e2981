/*
 * Keeps a frame at least a minimum size and places a smaller child inside it. RecomputeSize
 * measures the child and derives its offset from the spare room; SetPosition only adds that
 * offset, so the size has to be computed first.
 */
#include "marl/vesk/frame/MinSizeFrame.h"

#include <algorithm>

#include "marl/vesk/frame/FrameMath.h"

namespace vesk {

namespace {

// The minimum along one axis: the recommended size, or a fraction of the window's.
int MinimumOf(float min_fraction, int recommended, int window_extent) {
  if (min_fraction == kSizeRecommended) return recommended;
  return Trunc(static_cast<double>(window_extent) * min_fraction);
}

}  // namespace

MinSizeFrame::MinSizeFrame(VeskFrame* child, float min_width, float min_height, float horz_justify,
                           float vert_justify)
    : SingleParentFrame(child),
      min_width_(min_width),
      min_height_(min_height),
      horz_justify_(horz_justify),
      vert_justify_(vert_justify) {}

std::string MinSizeFrame::GetType() const { return "MinSizeFrame"; }

void MinSizeFrame::RecomputeSize(int rec_width, int rec_height) {
  // Without a child both extents stay 0 and the frame still takes up its minimum size.
  int child_width = 0, child_height = 0;
  if (child_ != nullptr) {
    child_->UpdateSize(rec_width, rec_height);
    child_width = child_->GetWidth();
    child_height = child_->GetHeight();
  }
  int min_width = MinimumOf(min_width_, rec_width, CurrentWindowWidth());
  int min_height = MinimumOf(min_height_, rec_height, CurrentWindowHeight());
  // The justify factor says what share of the spare room goes before the child: 60 pixels in a
  // minimum of 100 at 0.5 give offset 20. A child larger than the minimum leaves no spare room,
  // and the max keeps its offset at 0.
  child_x_offset_ = Trunc(std::max(min_width - child_width, 0) * static_cast<double>(horz_justify_));
  child_y_offset_ = Trunc(std::max(min_height - child_height, 0) * static_cast<double>(vert_justify_));
  width_ = std::max(child_width, min_width);
  height_ = std::max(child_height, min_height);
}

void MinSizeFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                               int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  if (child_ != nullptr) {
    child_->SetPosition(screen_x + child_x_offset_, screen_y + child_y_offset_, clip_x1, clip_y1, clip_x2,
                        clip_y2);
  }
}

std::string MinWidthFrame::GetType() const { return "MinWidthFrame"; }

std::string MinHeightFrame::GetType() const { return "MinHeightFrame"; }

}  // namespace vesk
