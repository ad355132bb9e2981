/*
 * Intersects the clip rectangle handed down with the frame's own or a custom one in SetPosition,
 * and draws the child under a scissor for the resulting clip.
 */
#include "marl/vesk/frame/ClippedFrame.h"

#include <algorithm>

#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/graphics/Scissor.h"

namespace vesk {

// Only stored here; it takes effect at the next SetPosition.
void ClippedFrame::SetClipRect(int x1, int y1, int x2, int y2) {
  custom_x1_ = x1;
  custom_y1_ = y1;
  custom_x2_ = x2;
  custom_y2_ = y2;
  is_standard_clipping_ = false;
}

std::string ClippedFrame::GetType() const { return "ClippedFrame"; }

void ClippedFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                               int clip_y2) {
  int x1 = custom_x1_, y1 = custom_y1_, x2 = custom_x2_, y2 = custom_y2_;
  if (is_standard_clipping_) {
    x1 = screen_x;
    y1 = screen_y;
    // Corners are inclusive: a width of 100 at x = 10 ends at 109.
    x2 = screen_x + width_ - 1;
    y2 = screen_y + height_ - 1;
  }
  SingleParentFrame::SetPosition(screen_x, screen_y, std::max(clip_x1, x1), std::max(clip_y1, y1),
                                 std::min(clip_x2, x2), std::min(clip_y2, y2));
}

void ClippedFrame::Render() const {
  // With inclusive corners, equal values still leave one pixel to draw.
  if (clip_x2_ < clip_x1_ || clip_y2_ < clip_y1_) return;
  SavedScissor saved = BeginScissor(clip_x1_, clip_y1_, clip_x2_, clip_y2_, CurrentWindowHeight());
  SingleParentFrame::Render();
  EndScissor(saved);
}

}  // namespace vesk
