/*
 * Draws glyphs and underlines with a vertical brightness gradient carried in the vertex depth. The
 * constructor stores control points on a scale from -1 at the ascent through 0 at the baseline to
 * 1 at the descent. GetProfile converts them to pixel rows for a glyph set and cuts them to the
 * rows being drawn. RenderChar and RenderUnderline then emit one pair of vertices per profile
 * point in a quad strip, and OpenGL blends the brightness between them.
 */
#include "marl/vesk/graphics/GradientFont.h"

#include "marl/vesk/base/Log.h"

namespace vesk {

GradientFont* GradientFont::Load(const InputStream& stream, float top_brightness, float bottom_brightness,
                                 const std::vector<float>& mid_pos,
                                 const std::vector<float>& mid_brightness) {
  FontFace* face = FontFace::Load(stream);
  if (face == nullptr) return nullptr;
  return new GradientFont(face, true, top_brightness, bottom_brightness, mid_pos, mid_brightness);
}

GradientFont::GradientFont(FontFace* face, bool owns_face, float top_brightness, float bottom_brightness)
    : GradientFont(face, owns_face, top_brightness, bottom_brightness, std::vector<float>(),
                   std::vector<float>()) {}

GradientFont::GradientFont(FontFace* face, bool owns_face, float top_brightness, float bottom_brightness,
                           float mid_pos, float mid_brightness)
    : GradientFont(face, owns_face, top_brightness, bottom_brightness, std::vector<float>{mid_pos},
                   std::vector<float>{mid_brightness}) {}

GradientFont::GradientFont(FontFace* face, bool owns_face, float top_brightness, float bottom_brightness,
                           const std::vector<float>& mid_pos, const std::vector<float>& mid_brightness)
    : Font(face, owns_face) {
  VESK_ASSERT(mid_pos.size() == mid_brightness.size());
  // The fixed ends at -1 and 1 enclose the middle points, which must rise strictly between them;
  // GetProfile walks the list from top to bottom and relies on that order.
  positions_.push_back(-1);
  brightnesses_.push_back(top_brightness);
  for (size_t i = 0; i < mid_pos.size(); ++i) {
    VESK_ASSERT(mid_pos[i] > -1 && mid_pos[i] < 1);
    VESK_ASSERT(mid_pos[i] > positions_.back());
    positions_.push_back(mid_pos[i]);
    brightnesses_.push_back(mid_brightness[i]);
  }
  positions_.push_back(1);
  brightnesses_.push_back(bottom_brightness);
}

std::vector<GradientFont::ProfilePoint> GradientFont::GetProfile(const GlyphSet& set, int top,
                                                                 int bottom) const {
  std::vector<ProfilePoint> profile;
  int previous_row = 0;
  for (size_t i = 0; i < positions_.size(); ++i) {
    float position = positions_[i];
    // Negative positions scale by the ascent and the others by the descent, truncated toward zero:
    // -0.5 with an ascent of 20 is row -10.
    int row = static_cast<int>(position * (position < 0 ? set.ascent : set.descent));
    // Brightness at `at`, which lies after the previous point and not after this one.
    auto interpolate = [&](int at) {
      // Both uses below require previous_row < row, so the divisor is at least 1 even if two
      // positions truncate to the same row.
      float fraction = static_cast<float>(at - previous_row) / (row - previous_row);
      return brightnesses_[i - 1] + (brightnesses_[i] - brightnesses_[i - 1]) * fraction;
    };
    // Starts the profile at the box's top when that falls between two control points. With
    // controls of brightness 1 at row -20 and 0 at row 5, rows -10 to 2 yield (-10, 0.6) here and
    // (2, 0.12) below.
    if (i > 0 && profile.empty() && previous_row < top && top < row)
      profile.push_back({top, interpolate(top)});
    if (row > bottom) {
      if (i > 0 && previous_row <= bottom) profile.push_back({bottom, interpolate(bottom)});
      break;
    }
    if (row >= top) profile.push_back({row, brightnesses_[i]});
    previous_row = row;
  }
  return profile;
}

void GradientFont::RenderChar(const GlyphSet& set, const Texture& /*texture*/, int c) const {
  if (!set.HasBitmap(c)) return;
  float left = static_cast<float>(set.x1[c]), right = static_cast<float>(set.x2[c] + 1);
  float s1 = set.GetS1(c), t1 = set.GetT1(c), s2 = set.GetS2(c), t2 = set.GetT2(c);
  int y1 = set.y1[c], y2 = set.y2[c];
  std::vector<ProfilePoint> profile = GetProfile(set, y1, y2);
  glBegin(GL_QUAD_STRIP);
  for (size_t k = 0; k < profile.size(); ++k) {
    const ProfilePoint& point = profile[k];
    // The first point takes the top edge of its row and the others the bottom edge, so rows -10 to
    // 2 span edges -10 to 3, the full 13 pixels.
    float y = static_cast<float>(k == 0 ? point.row : point.row + 1);
    // Runs from t1 at row y1 to t2 at row y2; a glyph one row high would divide by zero, so it
    // takes t1.
    float t = y2 == y1 ? t1 : t1 + (t2 - t1) * (point.row - y1) / (y2 - y1);
    float depth = 1 - point.brightness;
    glTexCoord2f(s1, t);
    glVertex3f(left, y, depth);
    glTexCoord2f(s2, t);
    glVertex3f(right, y, depth);
  }
  glEnd();
}

void GradientFont::RenderUnderline(const GlyphSet& set, int x, int y, int width) const {
  int top = set.underline_offset;
  // The rows are looked up relative to the baseline, as for glyphs, so the underline takes the
  // brightness the gradient has at that height; y is added afterwards.
  std::vector<ProfilePoint> profile = GetProfile(set, top, top + set.underline_height - 1);
  glBegin(GL_QUAD_STRIP);
  for (size_t k = 0; k < profile.size(); ++k) {
    const ProfilePoint& point = profile[k];
    // An underline on row 1 alone, between two controls, gets two points with that same row, and
    // this choice of edge spreads them to y + 1 and y + 2.
    float row = static_cast<float>(y + (k == 0 ? point.row : point.row + 1));
    float depth = 1 - point.brightness;
    glVertex3f(static_cast<float>(x), row, depth);
    glVertex3f(static_cast<float>(x + width), row, depth);
  }
  glEnd();
}

}  // namespace vesk
