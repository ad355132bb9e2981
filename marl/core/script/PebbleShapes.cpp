#include "marl/core/script/PebbleShapes.h"

#include <algorithm>
#include <cmath>

#include "marl/core/Binding.h"
#include "marl/core/script/ScriptUnits.h"
#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/graphics/Draw2d.h"

namespace marl {
namespace pebble {

namespace {

// A script position as the window pixel it falls in, as sprites place their corners.
int PixelX(float x) { return vesk::Trunc(ScaleX(ToScreenRange(x))); }
int PixelY(float y) { return vesk::Trunc(ScaleY(ToScreenRange(y))); }

// A width in script units as whole pixels across, at least 1 (Draw2d widens it).
int WidthPixels(float pixels) { return static_cast<int>(std::lround(pixels)); }

// The width in pixels of a band `width` script units wide around a line going (dx, dy):
// the window stretches the band across the line by a factor between its horizontal and
// vertical scales, depending on the direction.
float LineWidthInPixels(float width, float dx, float dy) {
  float scale_x = ScaleX(1), scale_y = ScaleY(1);
  if (!(scale_x > 0 && scale_y > 0)) return 0;
  float length = std::hypot(dx, dy);
  // The unit normal; a line of one point is taken as horizontal.
  float normal_x = length > 0 ? -dy / length : 0, normal_y = length > 0 ? dx / length : 1;
  return width / std::hypot(normal_x / scale_x, normal_y / scale_y);
}

}  // namespace

// ---- Shape ----

void Shape::SetColor(float red, float green, float blue, std::optional<float> alpha) {
  vesk::StoreAndMark(&color_, ToColor(red, green, blue, alpha));
}

void Shape::SetLineWidth(float width) { vesk::StoreAndMark(&line_width_, width); }

// ---- Rect ----

void Rect::Move(float x1, float y1, float x2, float y2) {
  StoreCorners(&x1_, &y1_, &x2_, &y2_, x1, y1, x2, y2);
}

void Rect::Render() const {
  int x1 = PixelX(x1_), y1 = PixelY(y1_), x2 = PixelX(x2_), y2 = PixelY(y2_);
  if (is_filled_) {
    vesk::FillRectangle(x1, y1, x2, y2, color_);
    return;
  }
  float width = ToScreenRange(line_width_);
  vesk::DrawRectangle(x1, y1, x2, y2, WidthPixels(ScaleX(width)), WidthPixels(ScaleY(width)), color_);
}

// ---- Line ----

void Line::Move(float x1, float y1, float x2, float y2) {
  StoreCorners(&x1_, &y1_, &x2_, &y2_, x1, y1, x2, y2);
}

void Line::Render() const {
  float x1 = ToScreenRange(x1_), y1 = ToScreenRange(y1_), x2 = ToScreenRange(x2_), y2 = ToScreenRange(y2_);
  float width = LineWidthInPixels(ToScreenRange(line_width_), x2 - x1, y2 - y1);
  vesk::DrawThickLine(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), width, color_);
}

// ---- Disc ----

void Disc::Move(float x, float y, float radius) {
  vesk::StoreAndMark(&x_, x), vesk::StoreAndMark(&y_, y), vesk::StoreAndMark(&radius_, radius);
}

void Disc::Render() const {
  float cx = ScaleX(ToScreenRange(x_)), cy = ScaleY(ToScreenRange(y_));
  float radius = ToScreenRange(radius_);
  float radius_x = ScaleX(radius), radius_y = ScaleY(radius);
  if (is_filled_) {
    vesk::FillDisc(cx, cy, radius_x, radius_y, color_);
    return;
  }
  float width = ToScreenRange(line_width_);
  float width_x = std::max(ScaleX(width), 1.0f), width_y = std::max(ScaleY(width), 1.0f);
  vesk::DrawRing(cx, cy, radius_x, radius_y, width_x, width_y, color_);
}

namespace {

// The methods every shape has, after its own.
template <typename T>
binding::Class<T>& BindShapeMethods(binding::Class<T>& shape) {
  return shape.template Method<&Shape::SetColor>("SetColor")
      .Method("SetLineWidth", &Shape::SetLineWidth)
      .Method("SetLayer", &T::SetLayer)
      .Method("Hide", &T::Hide)
      .Method("Show", &T::Show);
}

}  // namespace
}  // namespace pebble

void RegisterPebbleShapes(lua_State* L) {
  binding::Class<pebble::Rect> rect(L, "pebble.Rect");
  rect.Constructor<>().Method<&pebble::Rect::Move>("Move").Method("SetFilled", &pebble::Rect::SetFilled);
  pebble::BindShapeMethods(rect);
  binding::Class<pebble::Line> line(L, "pebble.Line");
  line.Constructor<>().Method<&pebble::Line::Move>("Move");
  pebble::BindShapeMethods(line);
  binding::Class<pebble::Disc> disc(L, "pebble.Disc");
  disc.Constructor<>().Method<&pebble::Disc::Move>("Move").Method("SetFilled", &pebble::Disc::SetFilled);
  pebble::BindShapeMethods(disc);
}

}  // namespace marl
