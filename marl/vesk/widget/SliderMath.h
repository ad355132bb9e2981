// The arithmetic of sliders: a tab of tab_size logical units moving over a track of
// total_size units, shown on a track of track_length pixels.
#pragma once

#include <cstdint>

namespace vesk {

struct SliderMetrics {
  int tab_size = 0;
  int total_size = 0;
  int track_length = 0;  // pixels
  int tab_length = 0;    // pixels

  // The largest position, so that the tab ends at the end of the track.
  int GetMaxPosition() const { return total_size > tab_size ? total_size - tab_size : 0; }
  // A tenth and nine tenths of the tab, rounded up; worked out in 64 bits, as nine
  // times a large tab does not fit in an int.
  int GetStepSize() const { return static_cast<int>((int64_t{tab_size} + 9) / 10); }
  int GetPageSize() const { return static_cast<int>((int64_t{tab_size} * 9 + 9) / 10); }
  bool CanMove() const { return total_size > tab_size; }

  // Sets tab_length for the track: proportional to tab / total, but at least the
  // minimum; the whole track when the tab covers everything.
  void ComputeTabLength(int min_tab_length);
  // The pixel offset of the tab's start within the track for a position.
  int GetPixelOfPosition(int position) const;
  // The largest position whose tab starts at or before pixel q (not clamped).
  int GetPositionOfPixel(int q) const;
};

}  // namespace vesk
