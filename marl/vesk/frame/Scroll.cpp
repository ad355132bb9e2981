#include "marl/vesk/frame/Scroll.h"

#include "marl/vesk/frame/FrameMath.h"

namespace vesk {

int ScrollTo(int pos, int view, int content, int lo, int hi, bool center) {
  if (content <= view) return 0;
  if (center) return (lo + hi - view) / 2;
  if (hi < view + lo) {
    // The region fits: move just far enough.
    if (lo < pos) return lo;
    if (hi >= pos + view) return hi - view + 1;
    return pos;
  }
  // The region is at least as large as the view: keep showing part of it.
  if (hi < pos + view) return hi - view + 1;
  if (pos < lo) return lo;
  return pos;
}

int KeepScroll(int pos, int old_view, int old_content, int new_view, int new_content) {
  if (old_view == new_view) return pos;
  if (old_view >= old_content) return 0;
  double before = static_cast<double>(pos) / old_content;
  double after = static_cast<double>(old_content - pos - old_view) / old_content;
  return Trunc((new_content - new_view) * before / (before + after));
}

}  // namespace vesk
