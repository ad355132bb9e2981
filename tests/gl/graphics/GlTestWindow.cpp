/*
 * Opens a fixed-size window and turns its back buffer into pixel arrays that tests can compare.
 * BeginFrame clears the buffer and sets the projection, the test draws, and ReadPixel, LitBounds
 * and CountLit fetch the result through ReadRect. No buffer swap is involved, so a read has to
 * follow the drawing it checks.
 */
#include "GlTestWindow.h"

#include <GL/gl.h>

#include <algorithm>

#include "marl/vesk/os/Os.h"

namespace gltest {

GlTestWindow::GlTestWindow(int width, int height)
    : window_(std::make_unique<vesk::VeskWindow>()), width_(width), height_(height) {
  static bool is_os_up = false;
  if (!is_os_up) vesk::Os::Init();
  is_os_up = true;
  // A size the first creation keeps: at least 128 x 128, at most 4 : 1.
  vesk::VeskWindowSettings settings;
  settings.is_resizable = false;
  // A window that came out at another size is closed again, because projection and read-back both
  // rely on the requested one.
  if (window_->Create(width, height, false, settings) &&
      (window_->GetWidth() != width || window_->GetHeight() != height)) {
    window_->Destroy();
  }
}

GlTestWindow::~GlTestWindow() { window_->Destroy(); }

void GlTestWindow::BeginFrame() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // x = 0 maps to -1 and x = width_ to 1; the negative y scale sends y = 0 to 1 and y = height_ to
  // -1.
  glTranslatef(-1, 1, -1);
  glScalef(2.0f / width_, -2.0f / height_, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

Rgba GlTestWindow::ReadPixel(int x, int y) const { return ReadRect(x, y, 1, 1)[0]; }

std::vector<Rgba> GlTestWindow::ReadRect(int x, int y, int w, int h) const {
  std::vector<Rgba> flipped(static_cast<size_t>(w) * h);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // OpenGL counts rows from the bottom: in a window 128 high, the top row (y = 0, h = 1) is row
  // 127.
  glReadPixels(x, height_ - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  std::vector<Rgba> rows(flipped.size());
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c)
      rows[static_cast<size_t>(r) * w + c] = flipped[static_cast<size_t>(h - 1 - r) * w + c];
  }
  return rows;
}

namespace {
bool IsLit(const Rgba& p) { return p.r != 0 || p.g != 0 || p.b != 0; }
}  // namespace

bool GlTestWindow::LitBounds(int* x1, int* y1, int* x2, int* y2) const {
  std::vector<Rgba> all = ReadRect(0, 0, width_, height_);
  bool any = false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!IsLit(all[static_cast<size_t>(y) * width_ + x])) continue;
      if (!any) {
        *x1 = *x2 = x;
        *y1 = *y2 = y;
        any = true;
      }
      *x1 = std::min(*x1, x);
      *y1 = std::min(*y1, y);
      *x2 = std::max(*x2, x);
      *y2 = std::max(*y2, y);
    }
  }
  return any;
}

int GlTestWindow::CountLit() const {
  int count = 0;
  for (const Rgba& p : ReadRect(0, 0, width_, height_)) count += IsLit(p) ? 1 : 0;
  return count;
}

}  // namespace gltest
