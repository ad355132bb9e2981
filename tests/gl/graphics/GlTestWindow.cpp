#include "GlTestWindow.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>

#include "marl/vesk/graphics/GlObject.h"

namespace gltest {

GlTestWindow::GlTestWindow(int width, int height) : width_(width), height_(height) {
#ifdef MARL_SANITIZED
  // LeakSanitizer needs Mesa's driver to stay loaded until the process ends.
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  window_ = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_OPENGL);
  if (window_ == nullptr) return;
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) return;
  SDL_GL_MakeCurrent(window_, context_);

  glEnable(GL_CULL_FACE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glClearDepth(1);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  const GLfloat ambient[4] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glHint(GL_FOG_HINT, GL_FASTEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glFrontFace(GL_CW);
  glViewport(0, 0, width, height);
  vesk::UploadAllTextures();
}

GlTestWindow::~GlTestWindow() {
  if (context_ != nullptr) {
    vesk::ReleaseAllGlData();
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlTestWindow::BeginFrame() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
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
