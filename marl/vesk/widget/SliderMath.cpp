#include "marl/vesk/widget/SliderMath.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vesk {

namespace {

int64_t PixelOf(int64_t position, int64_t pixel_range, int64_t position_range) {
  return position * pixel_range / position_range;
}

}  // namespace

void SliderMetrics::ComputeTabLength(int min_tab_length) {
  if (total_size > tab_size) {
    int64_t proportional = static_cast<int64_t>(track_length - 1) * tab_size / total_size;
    tab_length = std::max(static_cast<int>(proportional), min_tab_length);
  } else {
    tab_length = track_length;
  }
}

int SliderMetrics::GetPixelOfPosition(int position) const {
  if (tab_size >= total_size) return 0;
  return static_cast<int>(
      PixelOf(position, track_length - tab_length, static_cast<int64_t>(total_size) - tab_size));
}

int SliderMetrics::GetPositionOfPixel(int q) const {
  if (tab_length >= track_length || tab_size >= total_size) return 0;
  const int64_t pixels = track_length - tab_length;
  const int64_t positions = static_cast<int64_t>(total_size) - tab_size;
  // The answer is the first position from the estimate on whose successor starts past
  // q. Pixels grow with positions, so gallop and then halve instead of stepping one by
  // one: a long content on a short track has many positions per pixel.
  auto next_fits = [&](int64_t p) { return PixelOf(p + 1, pixels, positions) <= q; };
  int64_t lo = positions * q / pixels - 1;
  if (!next_fits(lo)) return static_cast<int>(lo);
  int64_t step = 1;
  while (next_fits(lo + step)) {
    lo += step;
    step *= 2;
  }
  int64_t hi = lo + step;
  while (hi - lo > 1) {
    int64_t mid = lo + (hi - lo) / 2;
    if (next_fits(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(hi, INT_MIN), INT_MAX));
}

}  // namespace vesk
