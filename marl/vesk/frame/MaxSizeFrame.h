// Frames that are at most a given size. When the content is larger they show a
// window onto it and scroll that window to answer pings.
#pragma once

#include <string>
#include <vector>

#include "marl/vesk/frame/ClippedFrame.h"
#include "marl/vesk/frame/MinSizeFrame.h"
#include "marl/vesk/frame/Scroll.h"
#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/frame/SizeLimits.h"

namespace vesk {

class MaxSizeFrame : public SingleParentFrame {
 public:
  // Maximums are fractions of the window's client width / height, kSizeUnlimited or
  // kSizeRecommended. The content is wrapped in a clipping frame.
  MaxSizeFrame(VeskFrame* content, float max_width, float max_height);

  // Scrolls so that the region (content coordinates) is visible.
  void ScrollIntoView(int x1, int y1, int x2, int y2, bool center);
  // The same in fractions of the content size, applied at the next positioning.
  void RequestScroll(float x1, float y1, float x2, float y2, bool center);

  // Pixels of content hidden to the left and above.
  int GetScrollX() const { return -content_x_offset_; }
  int GetScrollY() const { return -content_y_offset_; }

  std::string GetType() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;
  void OnChildPing(VeskFrame* child, int x1, int y1, int x2, int y2, bool center) override;

 private:
  ClippedFrame* Clipper() const { return static_cast<ClippedFrame*>(child_); }

  std::vector<ScrollRequest> pending_scrolls_;
  float max_width_;
  float max_height_;
  // The content's place relative to this frame: <= 0 when scrolled.
  int content_x_offset_ = 0;
  int content_y_offset_ = 0;
};

class MaxWidthFrame : public SingleParentFrame {
 public:
  MaxWidthFrame(VeskFrame* content, float max_width);
  void ScrollIntoView(int x1, int x2, bool center);
  void RequestScroll(float x1, float x2, bool center);
  MaxSizeFrame* GetMaxSizeFrame() const { return static_cast<MaxSizeFrame*>(child_); }
  std::string GetType() const override;
};

class MaxHeightFrame : public SingleParentFrame {
 public:
  MaxHeightFrame(VeskFrame* content, float max_height);
  void ScrollIntoView(int y1, int y2, bool center);
  void RequestScroll(float y1, float y2, bool center);
  MaxSizeFrame* GetMaxSizeFrame() const { return static_cast<MaxSizeFrame*>(child_); }
  std::string GetType() const override;
};

// Exactly the given width: at least it (justified inside) and at most it (scrolled).
class ExactWidthFrame : public MaxWidthFrame {
 public:
  ExactWidthFrame(VeskFrame* child, float width, float horz_justify)
      : MaxWidthFrame(new MinWidthFrame(child, width, horz_justify), width) {}
  std::string GetType() const override;
};

class ExactHeightFrame : public MaxHeightFrame {
 public:
  ExactHeightFrame(VeskFrame* child, float height, float vert_justify)
      : MaxHeightFrame(new MinHeightFrame(child, height, vert_justify), height) {}
  std::string GetType() const override;
};

}  // namespace vesk
