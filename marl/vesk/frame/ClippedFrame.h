// Draws its child only inside a clip rectangle: its own rectangle, or a custom one.
#pragma once

#include <string>

#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

class ClippedFrame : public SingleParentFrame {
 public:
  explicit ClippedFrame(VeskFrame* child) : SingleParentFrame(child) {}

  // An absolute clip rectangle used instead of the frame's own rectangle.
  void SetClipRect(int x1, int y1, int x2, int y2);

  std::string GetType() const override;
  void Render() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;

 private:
  bool is_standard_clipping_ = true;
  int custom_x1_ = 0;
  int custom_y1_ = 0;
  int custom_x2_ = 0;
  int custom_y2_ = 0;
};

}  // namespace vesk
