#include "marl/vesk/graphics/Draw2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {
namespace {

// Lines and points are drawn through pixel centres so that they land on exact pixels.
constexpr float kPixelCentre = 0.5f;

void SetTextureWrap(GLint mode) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

// Binds the texture with the colour and, when asked, clamped wrapping; undone by
// EndTexturedDrawing.
void BeginTexturedDrawing(const Texture& texture, const Color& color, bool clamp) {
  SetColor(color);
  BindTexture(texture);
  if (clamp) SetTextureWrap(GL_CLAMP);
}

void EndTexturedDrawing(bool clamp) {
  if (clamp) SetTextureWrap(GL_REPEAT);
  UnbindTexture();
}

float ImageRight(const Texture& texture) {
  return static_cast<float>(texture.GetWidth()) / texture.GetInternalWidth();
}

float ImageBottom(const Texture& texture) {
  return static_cast<float>(texture.GetHeight()) / texture.GetInternalHeight();
}

}  // namespace

void SetColor(const Color& color) {
  FlushQuadBatch();
  glColor4f(color.red, color.green, color.blue, color.alpha);
}

void BindTexture(const Texture& texture) {
  FlushQuadBatch();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture.GetGlId());
}

void UnbindTexture() {
  FlushQuadBatch();
  glDisable(GL_TEXTURE_2D);
}

void DrawLine(int x1, int y1, int x2, int y2) {
  FlushQuadBatch();
  float ax = x1 + kPixelCentre, ay = y1 + kPixelCentre;
  float bx = x2 + kPixelCentre, by = y2 + kPixelCentre;
  glBegin(GL_LINES);
  glVertex2f(ax, ay);
  glVertex2f(bx, by);
  glEnd();
  // Lines leave out their last pixel (and a zero-length line draws nothing).
  glBegin(GL_POINTS);
  glVertex2f(ax, ay);
  glVertex2f(bx, by);
  glEnd();
}

void DrawRectangle(int x1, int y1, int x2, int y2) {
  FlushQuadBatch();
  glBegin(GL_LINE_LOOP);
  glVertex2f(x1 + kPixelCentre, y1 + kPixelCentre);
  glVertex2f(x2 + kPixelCentre, y1 + kPixelCentre);
  glVertex2f(x2 + kPixelCentre, y2 + kPixelCentre);
  glVertex2f(x1 + kPixelCentre, y2 + kPixelCentre);
  glEnd();
}

void DrawRectangle(int x1, int y1, int x2, int y2, const Color& color) {
  SetColor(color);
  DrawRectangle(x1, y1, x2, y2);
}

void FillRectangle(int x1, int y1, int x2, int y2) {
  FlushQuadBatch();
  int x_min = std::min(x1, x2), x_max = std::max(x1, x2);
  int y_min = std::min(y1, y2), y_max = std::max(y1, y2);
  glBegin(GL_QUADS);
  glVertex2i(x_min, y_min);
  glVertex2i(x_max + 1, y_min);
  glVertex2i(x_max + 1, y_max + 1);
  glVertex2i(x_min, y_max + 1);
  glEnd();
}

void FillRectangle(int x1, int y1, int x2, int y2, const Color& color) {
  SetColor(color);
  FillRectangle(x1, y1, x2, y2);
}

void RenderTexture(int x1, int y1, int x2, int y2, float tu1, float tv1, float tu2, float tv2, bool clamp,
                   const Texture& texture, const Color& color) {
  FlushQuadBatch();
  int x_min = std::min(x1, x2), x_max = std::max(x1, x2);
  int y_min = std::min(y1, y2), y_max = std::max(y1, y2);
  BeginTexturedDrawing(texture, color, clamp);
  glBegin(GL_QUADS);
  glTexCoord2f(tu1, tv1);
  glVertex2i(x_min, y_min);
  glTexCoord2f(tu2, tv1);
  glVertex2i(x_max + 1, y_min);
  glTexCoord2f(tu2, tv2);
  glVertex2i(x_max + 1, y_max + 1);
  glTexCoord2f(tu1, tv2);
  glVertex2i(x_min, y_max + 1);
  glEnd();
  EndTexturedDrawing(clamp);
}

void RenderTexture(int x1, int y1, int x2, int y2, const Texture& texture, const Color& color) {
  RenderTexture(x1, y1, x2, y2, 0, 0, ImageRight(texture), ImageBottom(texture), true, texture, color);
}

void RenderTiledTexture(int x1, int y1, int x2, int y2, const Texture& texture, const Color& color) {
  // Measured from the ordered corners, so that corners given right to left tile alike.
  float tu = static_cast<float>(std::abs(x2 - x1) + 1) / texture.GetWidth();
  float tv = static_cast<float>(std::abs(y2 - y1) + 1) / texture.GetHeight();
  RenderTexture(x1, y1, x2, y2, 0, 0, tu, tv, false, texture, color);
}

void RenderRotatedTexture(int x1, int y1, int x2, int y2, float degrees, bool is_mirrored,
                          const Texture& texture, const Color& color) {
  FlushQuadBatch();
  float angle = degrees * 3.1415927f / 180;
  float s = std::sin(angle), c = std::cos(angle);
  float half_width = (std::abs(x2 - x1) + 1) / 2.0f;
  float half_height = (std::abs(y2 - y1) + 1) / 2.0f;
  float cx = (x1 + x2 + 1) / 2.0f, cy = (y1 + y2 + 1) / 2.0f;
  float tu = ImageRight(texture), tv = ImageBottom(texture);

  const float corners[4][2] = {{-half_width, -half_height},
                               {half_width, -half_height},
                               {half_width, half_height},
                               {-half_width, half_height}};
  const float plain[4][2] = {{0, 0}, {tu, 0}, {tu, tv}, {0, tv}};
  const float mirrored[4][2] = {{tu, 0}, {0, 0}, {0, tv}, {tu, tv}};
  const float(*tex)[2] = is_mirrored ? mirrored : plain;

  BeginTexturedDrawing(texture, color, true);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    float dx = corners[i][0], dy = corners[i][1];
    glTexCoord2f(tex[i][0], tex[i][1]);
    glVertex2f(dx * c - dy * s + cx, dx * s + dy * c + cy);
  }
  glEnd();
  EndTexturedDrawing(true);
}

void QueueTexture(int x1, int y1, int x2, int y2, bool is_mirrored, const Texture& texture,
                  const Color& color, GLint mag_filter) {
  int x_min = std::min(x1, x2), x_max = std::max(x1, x2);
  int y_min = std::min(y1, y2), y_max = std::max(y1, y2);
  float tu1 = 0, tu2 = ImageRight(texture), tv = ImageBottom(texture);
  if (is_mirrored) std::swap(tu1, tu2);
  const QuadVertex corners[4] = {{tu1, 0, x_min, y_min},
                                 {tu2, 0, x_max + 1, y_min},
                                 {tu2, tv, x_max + 1, y_max + 1},
                                 {tu1, tv, x_min, y_max + 1}};
  QuadBatchState state;
  state.texture = texture.GetGlId();
  state.mag_filter = mag_filter;
  state.clamp = true;
  state.color = color;
  QueueQuad(state, corners);
}

}  // namespace vesk
