// An SDL window with an OpenGL compatibility context whose state is set as the game
// window sets it, for drawing with the graphics helpers and reading the result back.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace gltest {

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
};

class GlTestWindow {
 public:
  // Opens the window and, like the game window, has every registered texture uploaded.
  GlTestWindow(int width, int height);
  // Drops every registered object's OpenGL name, then closes the window.
  ~GlTestWindow();
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;

  bool IsOpen() const { return context_ != nullptr; }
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
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_;
  int height_;
};

}  // namespace gltest
