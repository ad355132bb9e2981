// Shared pieces of the window tests: a display check, pumping with a bound, and frames
// that count their calls, paint a rectangle or read pixels back before the swap.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "marl/vesk/app/Window.h"
#include "marl/vesk/frame/VeskFrame.h"
#include "marl/vesk/os/Os.h"

namespace windowtest {

inline bool HasDisplay() {
  const char* display = getenv("DISPLAY");
  return display && *display;
}

#define REQUIRE_DISPLAY() \
  if (!windowtest::HasDisplay()) GTEST_SKIP() << "needs an X display (run under xvfb-run)"

// The Os layer of the test process, brought up by the first test that needs it.
inline void StartOsOnce() {
  static bool is_up = false;
  if (!is_up) vesk::Os::Init();
  is_up = true;
}

// Pumps messages until `done` holds or `timeout_ms` passed; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 3000) {
  int start = vesk::Os::GetTime();
  while (!done() && vesk::Os::GetTime() - start < timeout_ms) {
    vesk::Os::Think();
    vesk::Os::Sleep(5);
  }
  return done();
}

// The 640 x 480 window the program opens: 4:3, not resizable.
inline vesk::VeskWindowSettings HostSettings() {
  vesk::VeskWindowSettings settings;
  settings.min_aspect_ratio = 640.0f / 480.0f;
  settings.min_inverse_aspect_ratio = 480.0f / 640.0f;
  settings.is_resizable = false;
  return settings;
}

class CountingFrame : public vesk::VeskFrame {
 public:
  mutable int renders = 0;
  int thinks = 0;
  int positions = 0;
  void Render() const override { ++renders; }
  void Think(int) override { ++thinks; }
  void SetPosition(int x, int y, int cx1, int cy1, int cx2, int cy2) override {
    ++positions;
    VeskFrame::SetPosition(x, y, cx1, cy1, cx2, cy2);
  }
};

// Fills the inclusive window-pixel rectangle with a colour.
class PaintFrame : public vesk::VeskFrame {
 public:
  PaintFrame(int x1, int y1, int x2, int y2, float r, float g, float b) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    color_[0] = r;
    color_[1] = g;
    color_[2] = b;
  }
  void Render() const override {
    glColor4f(color_[0], color_[1], color_[2], 1);
    glBegin(GL_QUADS);
    glVertex2i(x1_, y1_);
    glVertex2i(x2_ + 1, y1_);
    glVertex2i(x2_ + 1, y2_ + 1);
    glVertex2i(x1_, y2_ + 1);
    glEnd();
  }

 private:
  int x1_, y1_, x2_, y2_;
  float color_[3];
};

// Reads the back buffer at window pixels while rendering, after everything below it.
class ReadBackFrame : public vesk::VeskFrame {
 public:
  struct Pixel {
    int x, y;
    unsigned char rgb[3];
  };
  mutable std::vector<Pixel> pixels;
  void Render() const override {
    for (Pixel& pixel : pixels) {
      GLint viewport[4];
      glGetIntegerv(GL_VIEWPORT, viewport);
      glReadPixels(pixel.x, viewport[3] - 1 - pixel.y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel.rgb);
    }
  }
};

}  // namespace windowtest
