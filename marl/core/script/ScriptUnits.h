// The fixed 640 x 480 script space and the window it is drawn in. Scripts place
// everything in script units; drawing scales them to the window's client area.
#pragma once

#include <optional>

#include "marl/vesk/base/Color.h"
#include "marl/vesk/base/Redraw.h"

namespace marl {

constexpr float kScriptWidth = 640.0f;
constexpr float kScriptHeight = 480.0f;

// Script units to window pixels, at the window's current size.
float ScaleX(float x);
float ScaleY(float y);
// Window pixels to script units.
float UnscaleX(float x);
float UnscaleY(float y);

// Script positions far off the screen are kept at a large distance, and NaN is 0: the
// frame system works in int pixels, which such numbers would overflow.
float ToScreenRange(float v);

// A script colour: components 0 to 1, alpha 1 when left out. Values outside 0 to 1 are
// clamped to it and NaN is 0, as positions are kept in range: a colour computed by a
// script is drawn rather than refused in the middle of a frame.
vesk::Color ToColor(float red, float green, float blue, std::optional<float> alpha);

// The stores of a drawable's Move(x1, y1, x2, y2), marking the picture changed only for
// a new place (scripts re-send the same places every frame).
inline void StoreCorners(float* x1_, float* y1_, float* x2_, float* y2_, float x1, float y1, float x2,
                         float y2) {
  vesk::StoreAndMark(x1_, x1), vesk::StoreAndMark(y1_, y1);
  vesk::StoreAndMark(x2_, x2), vesk::StoreAndMark(y2_, y2);
}

}  // namespace marl
