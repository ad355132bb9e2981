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

// The corners of the rectangle turned by `degrees` around its centre, from the
// top-left corner clockwise.
void RotatedCorners(int x1, int y1, int x2, int y2, float degrees, float (&corners)[4][2]) {
  float angle = degrees * 3.1415927f / 180;
  float s = std::sin(angle), c = std::cos(angle);
  float half_width = (std::abs(x2 - x1) + 1) / 2.0f;
  float half_height = (std::abs(y2 - y1) + 1) / 2.0f;
  float cx = (x1 + x2 + 1) / 2.0f, cy = (y1 + y2 + 1) / 2.0f;
  const float unturned[4][2] = {{-half_width, -half_height},
                                {half_width, -half_height},
                                {half_width, half_height},
                                {-half_width, half_height}};
  for (int i = 0; i < 4; ++i) {
    float dx = unturned[i][0], dy = unturned[i][1];
    corners[i][0] = dx * c - dy * s + cx;
    corners[i][1] = dx * s + dy * c + cy;
  }
}

// The image's texture coordinates at those corners.
void ImageCorners(const Texture& texture, bool is_mirrored, float (&coords)[4][2]) {
  float tu1 = 0, tu2 = ImageRight(texture), tv = ImageBottom(texture);
  if (is_mirrored) std::swap(tu1, tu2);
  const float corners[4][2] = {{tu1, 0}, {tu2, 0}, {tu2, tv}, {tu1, tv}};
  std::copy(&corners[0][0], &corners[0][0] + 8, &coords[0][0]);
}

// `magnified`: no pixel of the quad is larger than a texel, so OpenGL never minifies
// it.
QuadBatchState SpriteState(const Texture& texture, GLint mag_filter, bool magnified) {
  QuadBatchState state;
  state.texture = texture.GetGlId();
  state.mag_filter = mag_filter;
  const GLint own_min_filter = static_cast<GLint>(texture.GetMinFilter());
  if (magnified && mag_filter != 0 && own_min_filter != mag_filter) {
    state.min_filter = mag_filter;
    state.own_min_filter = own_min_filter;
  }
  // Magnified linearly, GL_CLAMP would blend the image's outer half texel with the
  // texture's transparent border and fade its edges; nearest magnification keeps the
  // clamping RenderTexture has always drawn with.
  state.wrap = mag_filter == GL_LINEAR ? GL_CLAMP_TO_EDGE : GL_CLAMP;
  return state;
}

// Enough rim points that the chords stay within a small part of a pixel of the curve.
int RimSegments(float radius_x, float radius_y) {
  constexpr int kFewest = 16, kMost = 512;
  float radius = std::max(radius_x, radius_y);
  return std::clamp(static_cast<int>(std::ceil(3.1415927f * radius)), kFewest, kMost);
}

// Point i of the rim, clockwise on screen from the rightmost.
void RimPoint(float cx, float cy, float radius_x, float radius_y, int i, int segments) {
  float angle = 2 * 3.1415927f * static_cast<float>(i) / static_cast<float>(segments);
  glVertex2f(cx + radius_x * std::cos(angle), cy + radius_y * std::sin(angle));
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

void DrawRectangle(int x1, int y1, int x2, int y2, int width_x, int width_y, const Color& color) {
  int x_min = std::min(x1, x2), x_max = std::max(x1, x2);
  int y_min = std::min(y1, y2), y_max = std::max(y1, y2);
  width_x = std::max(width_x, 1), width_y = std::max(width_y, 1);
  // No hole unless both bands fit; halved, so that no width overflows when doubled.
  if ((x_max - x_min) / 2 < width_x || (y_max - y_min) / 2 < width_y) {
    FillRectangle(x_min, y_min, x_max, y_max, color);
    return;
  }
  // Four bands that do not overlap: the sides run between the top and the bottom.
  FillRectangle(x_min, y_min, x_max, y_min + width_y - 1, color);
  FillRectangle(x_min, y_max - width_y + 1, x_max, y_max);
  FillRectangle(x_min, y_min + width_y, x_min + width_x - 1, y_max - width_y);
  FillRectangle(x_max - width_x + 1, y_min + width_y, x_max, y_max - width_y);
}

void DrawDottedRectangle(int x1, int y1, int x2, int y2) {
  FlushQuadBatch();
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x5555);
  DrawRectangle(x1, y1, x2, y2);
  glDisable(GL_LINE_STIPPLE);
}

void DrawSegments(const float (*points)[2], int count, const Color& color) {
  SetColor(color);
  glBegin(GL_LINES);
  for (int i = 0; i < count; ++i) glVertex2f(points[i][0], points[i][1]);
  glEnd();
}

void FillTriangle(int ax, int ay, int bx, int by, int cx, int cy) {
  FlushQuadBatch();
  glBegin(GL_TRIANGLES);
  glVertex2i(ax, ay);
  glVertex2i(bx, by);
  glVertex2i(cx, cy);
  glEnd();
}

void FillGradient(int x1, int x2, int ya, const Color& a, int yb, const Color& b) {
  FlushQuadBatch();
  glBegin(GL_QUADS);
  glColor4f(a.red, a.green, a.blue, a.alpha);
  glVertex2i(x1, ya);
  glVertex2i(x2, ya);
  glColor4f(b.red, b.green, b.blue, b.alpha);
  glVertex2i(x2, yb);
  glVertex2i(x1, yb);
  glEnd();
}

void DrawThickLine(int x1, int y1, int x2, int y2, float width, const Color& color) {
  SetColor(color);
  float half = (width >= 1 ? width : 1) / 2;
  float ax = x1 + kPixelCentre, ay = y1 + kPixelCentre;
  float bx = x2 + kPixelCentre, by = y2 + kPixelCentre;
  float length = std::hypot(bx - ax, by - ay);
  // Half the width along the line and across it; a line of one point lies along x.
  float along_x = length > 0 ? (bx - ax) / length * half : half;
  float along_y = length > 0 ? (by - ay) / length * half : 0;
  float across_x = -along_y, across_y = along_x;
  // Wound clockwise on screen, as the window pass's culling keeps.
  glBegin(GL_QUADS);
  glVertex2f(ax - along_x - across_x, ay - along_y - across_y);
  glVertex2f(bx + along_x - across_x, by + along_y - across_y);
  glVertex2f(bx + along_x + across_x, by + along_y + across_y);
  glVertex2f(ax - along_x + across_x, ay - along_y + across_y);
  glEnd();
}

void FillDisc(float cx, float cy, float radius_x, float radius_y, const Color& color) {
  SetColor(color);
  if (!(radius_x > 0 && radius_y > 0)) return;
  int segments = RimSegments(radius_x, radius_y);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(cx, cy);
  for (int i = 0; i <= segments; ++i) RimPoint(cx, cy, radius_x, radius_y, i, segments);
  glEnd();
}

void DrawRing(float cx, float cy, float radius_x, float radius_y, float width_x, float width_y,
              const Color& color) {
  float inner_x = radius_x - width_x, inner_y = radius_y - width_y;
  if (!(inner_x > 0 && inner_y > 0)) {
    FillDisc(cx, cy, radius_x, radius_y, color);
    return;
  }
  SetColor(color);
  int segments = RimSegments(radius_x, radius_y);
  // Inner point first: the strip's quads then wind clockwise on screen.
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i <= segments; ++i) {
    RimPoint(cx, cy, inner_x, inner_y, i, segments);
    RimPoint(cx, cy, radius_x, radius_y, i, segments);
  }
  glEnd();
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
  float corners[4][2], coords[4][2];
  RotatedCorners(x1, y1, x2, y2, degrees, corners);
  ImageCorners(texture, is_mirrored, coords);
  BeginTexturedDrawing(texture, color, true);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(coords[i][0], coords[i][1]);
    glVertex2f(corners[i][0], corners[i][1]);
  }
  glEnd();
  EndTexturedDrawing(true);
}

void QueueTexture(int x1, int y1, int x2, int y2, bool is_mirrored, const Texture& texture,
                  const Color& color, GLint mag_filter) {
  float left = static_cast<float>(std::min(x1, x2)), right = static_cast<float>(std::max(x1, x2)) + 1;
  float top = static_cast<float>(std::min(y1, y2)), bottom = static_cast<float>(std::max(y1, y2)) + 1;
  float coords[4][2];
  ImageCorners(texture, is_mirrored, coords);
  const QuadVertex corners[4] = {{coords[0][0], coords[0][1], left, top, color},
                                 {coords[1][0], coords[1][1], right, top, color},
                                 {coords[2][0], coords[2][1], right, bottom, color},
                                 {coords[3][0], coords[3][1], left, bottom, color}};
  // At its own size too: rounding may put the level of detail a hair above zero, where
  // the minification filter decides, but every pixel centre then falls on a texel
  // centre, where linear and nearest filtering give the same colour.
  const bool magnified = right - left >= static_cast<float>(texture.GetWidth()) &&
                         bottom - top >= static_cast<float>(texture.GetHeight());
  QueueQuad(SpriteState(texture, mag_filter, magnified), corners);
}

void QueueRotatedTexture(int x1, int y1, int x2, int y2, float degrees, bool is_mirrored,
                         const Texture& texture, const Color& color, GLint mag_filter) {
  float turned[4][2], coords[4][2];
  RotatedCorners(x1, y1, x2, y2, degrees, turned);
  ImageCorners(texture, is_mirrored, coords);
  QuadVertex corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = {coords[i][0], coords[i][1], turned[i][0], turned[i][1], color};
  QueueQuad(SpriteState(texture, mag_filter, false), corners);
}

}  // namespace vesk
