// Frames that put a margin around their child: fixed pixels, or fractions of the
// window's smaller side.
#pragma once

#include <string>

#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

class PaddedFrame : public SingleParentFrame {
 public:
  PaddedFrame(VeskFrame* child, int padding);

  // Invalidates the size only when the horizontal or vertical sum changes.
  void SetPadding(int left, int top, int right, int bottom);

  std::string GetType() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;

 protected:
  int left_;
  int top_;
  int right_;
  int bottom_;
};

class ScalingPaddedFrame : public PaddedFrame {
 public:
  // Fractions of min(window width, window height).
  ScalingPaddedFrame(VeskFrame* child, float left, float top, float right, float bottom);

  void SetPadding(float left, float top, float right, float bottom);

  std::string GetType() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  float left_fraction_;
  float top_fraction_;
  float right_fraction_;
  float bottom_fraction_;
};

}  // namespace vesk
