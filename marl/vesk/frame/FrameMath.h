// Small numeric helpers shared by the layout code.
#pragma once

#include <cmath>

namespace vesk {

// Truncation toward zero. Values beyond the int range (or NaN) saturate instead of
// being undefined, so absurd fractions cannot break the layout arithmetic.
inline int Trunc(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

// Client size of the process-wide window, 0 while there is none. Size fractions of the
// layout refer to it.
int CurrentWindowWidth();
int CurrentWindowHeight();

}  // namespace vesk
