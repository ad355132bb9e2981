// Rectangles, lines and discs for scripts, placed in the scene's layers like the core
// objects:
//   pebble.Rect()                r:Move(x1, y1, x2, y2)  corners in any order, both included
//   pebble.Line()                l:Move(x1, y1, x2, y2)  both end points included
//   pebble.Disc()                d:Move(x, y, radius)    a radius of 0 or less draws nothing
//   every shape                  :SetColor(r, g, b, [a]) :SetLineWidth(w) :SetLayer(n) :Hide() :Show()
//   pebble.Rect, pebble.Disc     :SetFilled(bool)        false: an outline or a ring, SetLineWidth wide
// Positions, radii and widths are script units (the 640 x 480 space), scaled to the
// window when drawn, so a disc is an ellipse in a window stretched unevenly, as the
// core's sprites and circles are. Colours are 0 to 1 (ToColor: clamped, NaN is 0,
// alpha 1 when left out). A shape starts white, filled, one unit wide, at the origin;
// widths are drawn at least one pixel wide.
#pragma once

#include <lua.hpp>
#include <optional>

#include "marl/core/script/Drawables.h"
#include "marl/vesk/base/Color.h"
#include "marl/vesk/base/Redraw.h"

namespace marl {
namespace pebble {

class Shape : public Destroyable<vesk::VeskFrame> {
 public:
  void SetColor(float red, float green, float blue, std::optional<float> alpha);
  void SetLineWidth(float width);

 protected:
  vesk::Color color_ = vesk::kWhite;
  float line_width_ = 1;
};

// A shape with an inside: filled, or only its edge drawn the line width wide.
class FillableShape : public Shape {
 public:
  void SetFilled(bool is_filled) { vesk::StoreAndMark(&is_filled_, is_filled); }

 protected:
  bool is_filled_ = true;
};

class Rect : public FillableShape {
 public:
  // A plain store, as every Move: scripts call it every frame.
  void Move(float x1, float y1, float x2, float y2);
  void Render() const override;

 private:
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

class Line : public Shape {
 public:
  void Move(float x1, float y1, float x2, float y2);
  void Render() const override;

 private:
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

class Disc : public FillableShape {
 public:
  void Move(float x, float y, float radius);
  void Render() const override;

 private:
  float x_ = 0, y_ = 0, radius_ = 0;
};

}  // namespace pebble

void RegisterPebbleShapes(lua_State* L);
}  // namespace marl
