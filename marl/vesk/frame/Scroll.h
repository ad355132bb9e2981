// Scroll-position arithmetic shared by the scrolling frames. Positions count the
// pixels of content hidden before the view.
#pragma once

namespace vesk {

// A scroll asked for in fractions of the content size, applied at the next positioning.
struct ScrollRequest {
  float x1, y1, x2, y2;
  bool center;
};

// The scroll position that brings the inclusive region lo..hi (content coordinates)
// into a view of the given size, moving as little as possible or centring it. Not
// clamped to the scroll range.
int ScrollTo(int pos, int view, int content, int lo, int hi, bool center);

// Carries a scroll position over a change of view or content size, keeping the
// proportion of hidden content before and after the view.
int KeepScroll(int pos, int old_view, int old_content, int new_view, int new_content);

}  // namespace vesk
