// Immediate-mode 2D drawing in window pixels: (0, 0) is the top-left pixel, y grows
// downward, and rectangles are given by two corners in any order, both included.
// Discs are given by a centre in pixel edges (a whole number is the corner between
// pixels) and cover the pixels whose centres they hold. Each helper restores the
// texturing and wrap state it changes; the current colour is left as set. Shapes
// drawn in a colour with alpha cover each pixel once, so they blend evenly. Every
// helper first draws the quads pending in the quad batch (QuadBatch.h), so that what it
// draws lands above them.
#pragma once

#include "marl/vesk/base/Color.h"
#include "marl/vesk/graphics/Texture.h"

namespace vesk {

void SetColor(const Color& color);
// Enables 2D texturing and binds the texture.
void BindTexture(const Texture& texture);
// Disables 2D texturing.
void UnbindTexture();

// Both end pixels are lit.
void DrawLine(int x1, int y1, int x2, int y2);
// The outline of the rectangle, one pixel wide.
void DrawRectangle(int x1, int y1, int x2, int y2);
void DrawRectangle(int x1, int y1, int x2, int y2, const Color& color);
void FillRectangle(int x1, int y1, int x2, int y2);
void FillRectangle(int x1, int y1, int x2, int y2, const Color& color);
// The outline of the rectangle drawn inward, `width_x` pixels wide at the left and
// right sides and `width_y` at the top and bottom (widths below 1 count as 1); a
// rectangle too small to have a hole is filled.
void DrawRectangle(int x1, int y1, int x2, int y2, int width_x, int width_y, const Color& color);
// The outline as DrawRectangle draws it, dotted: every other pixel along the lines.
void DrawDottedRectangle(int x1, int y1, int x2, int y2);
// Separate segments from points[0] to points[1], points[2] to points[3], and so on
// (an odd last point draws nothing), through the points as given, not pixel centres;
// each leaves out its last pixel, as OpenGL's lines do.
void DrawSegments(const float (*points)[2], int count, const Color& color);
// The triangle with corners on pixel edges (a whole number is a pixel's top-left
// corner); drawn only when wound clockwise on screen, as the window pass culls.
void FillTriangle(int ax, int ay, int bx, int by, int cx, int cy);
// The band from column edge x1 to x2 shaded from colour a at row edge ya to colour b
// at row edge yb (edges as FillTriangle's corners); colour b is left current.
void FillGradient(int x1, int x2, int ya, const Color& a, int yb, const Color& b);
// A line `width` pixels wide (at least 1) from the centre of pixel (x1, y1) to the
// centre of (x2, y2), its ends squared off half the width beyond them: a line one
// pixel wide lights both end pixels, and a line of one point is a square.
void DrawThickLine(int x1, int y1, int x2, int y2, float width, const Color& color);
// The disc, or the ellipse when the radii differ (a window stretched unevenly).
void FillDisc(float cx, float cy, float radius_x, float radius_y, const Color& color);
// The band between the ellipse of the given radii and one `width_x` and `width_y`
// smaller; a band as wide as the radius is the whole disc.
void DrawRing(float cx, float cy, float radius_x, float radius_y, float width_x, float width_y,
              const Color& color);

// The rectangle textured with coordinates (tu1, tv1) at its top-left corner and
// (tu2, tv2) at its bottom-right, clamped at the texture's edges when `clamp`.
void RenderTexture(int x1, int y1, int x2, int y2, float tu1, float tv1, float tu2, float tv2, bool clamp,
                   const Texture& texture, const Color& color);
// The image stretched over the rectangle.
void RenderTexture(int x1, int y1, int x2, int y2, const Texture& texture, const Color& color);
// The image repeated at its own size from the rectangle's top-left corner. The whole
// padded texture repeats, so an image that is not a power of two shows its padding.
void RenderTiledTexture(int x1, int y1, int x2, int y2, const Texture& texture, const Color& color);
// The image stretched over the rectangle turned by `degrees` around its centre
// (clockwise on screen for positive angles), flipped left to right when mirrored.
void RenderRotatedTexture(int x1, int y1, int x2, int y2, float degrees, bool is_mirrored,
                          const Texture& texture, const Color& color);
// The image stretched over the rectangle as RenderTexture draws it, flipped left to
// right when mirrored, with `mag_filter` set on the texture (0 leaves it): queued in the
// quad batch, so that a run of such quads of one texture becomes one draw. With
// GL_LINEAR the edges blend with the image's own edge texels only.
void QueueTexture(int x1, int y1, int x2, int y2, bool is_mirrored, const Texture& texture,
                  const Color& color, GLint mag_filter);
// The same turned by `degrees` around its centre, as RenderRotatedTexture turns it.
void QueueRotatedTexture(int x1, int y1, int x2, int y2, float degrees, bool is_mirrored,
                         const Texture& texture, const Color& color, GLint mag_filter);

}  // namespace vesk
