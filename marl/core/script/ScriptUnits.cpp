/*
 * Converts between script units and window pixels, reading the window's size at each call so that
 * a resize takes effect at once, and brings script numbers into range.
 */
#include "marl/core/script/ScriptUnits.h"

#include <algorithm>
#include <cmath>

#include "marl/vesk/app/Window.h"

namespace marl {

float ScaleX(float x) { return static_cast<float>(vesk::window()->GetWidth()) * (x / kScriptWidth); }
float ScaleY(float y) { return static_cast<float>(vesk::window()->GetHeight()) * (y / kScriptHeight); }

// A window of no size (minimised) maps everything to the origin.
float UnscaleX(float x) {
  int width = vesk::window()->GetWidth();
  return width > 0 ? x * kScriptWidth / static_cast<float>(width) : 0.0f;
}
float UnscaleY(float y) {
  int height = vesk::window()->GetHeight();
  return height > 0 ? y * kScriptHeight / static_cast<float>(height) : 0.0f;
}

float ToScreenRange(float v) {
  const float kLimit = 1e6f;
  // Tested first, as the min and max below would turn NaN into 1000000.
  if (std::isnan(v)) return 0;
  return std::max(-kLimit, std::min(kLimit, v));
}

namespace {
// std::clamp alone would hand NaN back, since its comparisons with NaN are false.
float ToUnit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

vesk::Color ToColor(float red, float green, float blue, std::optional<float> alpha) {
  return vesk::Color(ToUnit(red), ToUnit(green), ToUnit(blue), alpha ? ToUnit(*alpha) : 1.0f);
}

}  // namespace marl
