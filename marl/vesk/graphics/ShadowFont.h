// A font whose glyphs and underlines cast a drop shadow, offset by a fraction of the
// glyph set's ascent (always at least one pixel) and drawn at a set brightness.
#pragma once

#include "marl/vesk/graphics/Font.h"

namespace vesk {

class ShadowFont : public Font {
 public:
  static ShadowFont* Load(const InputStream& stream, float shadow_dx_ratio, float shadow_dy_ratio,
                          float shadow_brightness);
  ShadowFont(FontFace* face, bool owns_face, float shadow_dx_ratio, float shadow_dy_ratio,
             float shadow_brightness);

  // The shadow's offset in pixels for a glyph set.
  int GetShadowDx(const GlyphSet& set) const;
  int GetShadowDy(const GlyphSet& set) const;

  // The boxes grow to hold the shadow.
  int GetX1(const GlyphSet& set, int c) const override;
  int GetX2(const GlyphSet& set, int c) const override;
  int GetAscent(const GlyphSet& set) const override;
  int GetDescent(const GlyphSet& set) const override;
  void RenderChar(const GlyphSet& set, const Texture& texture, int c) const override;
  void EmitCharQuads(const GlyphSet& set, int c, int x) const override;
  void RenderUnderline(const GlyphSet& set, int x, int y, int width) const override;

 private:
  float shadow_dx_ratio_;
  float shadow_dy_ratio_;
  float shadow_brightness_;
};

}  // namespace vesk
