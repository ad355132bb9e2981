// Frames that are at least a given size and place their smaller child inside it.
#pragma once

#include <string>

#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/frame/SizeLimits.h"

namespace vesk {

class MinSizeFrame : public SingleParentFrame {
 public:
  // Minimums are fractions of the window's client width / height, or kSizeRecommended.
  MinSizeFrame(VeskFrame* child, float min_width, float min_height, float horz_justify, float vert_justify);

  std::string GetType() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  float min_width_;
  float min_height_;
  float horz_justify_;
  float vert_justify_;
  int child_x_offset_ = 0;
  int child_y_offset_ = 0;
};

// A minimum width only: the height is the child's.
class MinWidthFrame : public MinSizeFrame {
 public:
  MinWidthFrame(VeskFrame* child, float min_width, float horz_justify)
      : MinSizeFrame(child, min_width, 0, horz_justify, 0) {}
  std::string GetType() const override;
};

// A minimum height only: the width is the child's.
class MinHeightFrame : public MinSizeFrame {
 public:
  MinHeightFrame(VeskFrame* child, float min_height, float vert_justify)
      : MinSizeFrame(child, 0, min_height, 0, vert_justify) {}
  std::string GetType() const override;
};

}  // namespace vesk
