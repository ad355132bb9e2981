// A font whose glyphs are shaded by a vertical brightness profile: control points at
// positions from -1 (the top of the tallest glyph) through 0 (the baseline) to 1 (the
// bottom of the deepest descender), with brightness interpolated linearly between.
#pragma once

#include <vector>

#include "marl/vesk/graphics/Font.h"

namespace vesk {

class GradientFont : public Font {
 public:
  // The middle points' positions must lie strictly between -1 and 1 in increasing
  // order, each with one brightness.
  static GradientFont* Load(const InputStream& stream, float top_brightness, float bottom_brightness,
                            const std::vector<float>& mid_pos, const std::vector<float>& mid_brightness);
  GradientFont(FontFace* face, bool owns_face, float top_brightness, float bottom_brightness);
  GradientFont(FontFace* face, bool owns_face, float top_brightness, float bottom_brightness, float mid_pos,
               float mid_brightness);
  GradientFont(FontFace* face, bool owns_face, float top_brightness, float bottom_brightness,
               const std::vector<float>& mid_pos, const std::vector<float>& mid_brightness);

  void RenderChar(const GlyphSet& set, const Texture& texture, int c) const override;
  // Its glyphs are quad strips.
  bool HasCharQuads() const override { return false; }
  void RenderUnderline(const GlyphSet& set, int x, int y, int width) const override;

  struct ProfilePoint {
    int row;  // relative to the baseline
    float brightness;
  };
  // The brightness profile over rows top..bottom of the glyph set: a point where the
  // span starts inside an interval, the control points within the span, and a point
  // where it ends inside an interval.
  std::vector<ProfilePoint> GetProfile(const GlyphSet& set, int top, int bottom) const;

 private:
  std::vector<float> positions_;
  std::vector<float> brightnesses_;
};

}  // namespace vesk
