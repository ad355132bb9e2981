// The game window opened at a given size, for drawing with the graphics helpers
// outside the window pass and reading the result back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "marl/vesk/app/Window.h"

namespace gltest {

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
};

class GlTestWindow {
 public:
  // Opens the window (which has every registered texture uploaded). The size must be
  // one the window keeps: at least 128 x 128 and at most 4 : 1.
  GlTestWindow(int width, int height);
  // Closes the window (which first drops every registered object's OpenGL name).
  ~GlTestWindow();
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;

  bool IsOpen() const { return window_->IsCreated(); }
  vesk::VeskWindow& window() { return *window_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Clears to black and sets the pixel projection: (0, 0) at the top-left, y down.
  void BeginFrame();
  // Pixels of the back buffer, y downward.
  Rgba ReadPixel(int x, int y) const;
  // Rows top first, w * h pixels.
  std::vector<Rgba> ReadRect(int x, int y, int w, int h) const;
  // The pixels that are not black, as a bounding box; false when all are black.
  bool LitBounds(int* x1, int* y1, int* x2, int* y2) const;
  int CountLit() const;

 private:
  std::unique_ptr<vesk::VeskWindow> window_;
  int width_;
  int height_;
};

}  // namespace gltest
