/*
 * Draws each glyph and underline twice, first displaced as a shadow and then in place on top. The
 * displacement is worked out from the glyph set's ascent on each call, and the box methods use the
 * same values, so measured boxes and drawn shadows agree.
 */
#include "marl/vesk/graphics/ShadowFont.h"

#include <algorithm>

namespace vesk {
namespace {

// Rounds away from zero past the next integer, so that the shadow is never on the glyph.
int OffsetFromRatio(float offset) { return static_cast<int>(offset < 0 ? offset - 1 : offset + 1); }

}  // namespace

ShadowFont* ShadowFont::Load(const InputStream& stream, float shadow_dx_ratio, float shadow_dy_ratio,
                             float shadow_brightness) {
  FontFace* face = FontFace::Load(stream);
  if (face == nullptr) return nullptr;
  // The new font is told that it owns the face loaded here.
  return new ShadowFont(face, true, shadow_dx_ratio, shadow_dy_ratio, shadow_brightness);
}

ShadowFont::ShadowFont(FontFace* face, bool owns_face, float shadow_dx_ratio, float shadow_dy_ratio,
                       float shadow_brightness)
    : Font(face, owns_face),
      shadow_dx_ratio_(shadow_dx_ratio),
      shadow_dy_ratio_(shadow_dy_ratio),
      shadow_brightness_(shadow_brightness) {}

// With ascent 20, a ratio of 0.125 gives 2.5 and an offset of 3; -0.125 gives -3, and 0 still
// gives 1.
int ShadowFont::GetShadowDx(const GlyphSet& set) const {
  return OffsetFromRatio(set.ascent * shadow_dx_ratio_);
}
int ShadowFont::GetShadowDy(const GlyphSet& set) const {
  return OffsetFromRatio(set.ascent * shadow_dy_ratio_);
}

// The box grows only on the shadow's side: an offset of -3 moves x1 left by 3 and leaves x2 alone.
int ShadowFont::GetX1(const GlyphSet& set, int c) const { return set.x1[c] + std::min(GetShadowDx(set), 0); }
int ShadowFont::GetX2(const GlyphSet& set, int c) const { return set.x2[c] + std::max(GetShadowDx(set), 0); }
// Rows count downwards, so a negative offset puts the shadow higher and adds to the ascent; a
// positive one adds to the descent.
int ShadowFont::GetAscent(const GlyphSet& set) const { return set.ascent + std::max(-GetShadowDy(set), 0); }
int ShadowFont::GetDescent(const GlyphSet& set) const { return set.descent + std::max(GetShadowDy(set), 0); }

void ShadowFont::RenderChar(const GlyphSet& set, const Texture& /*texture*/, int c) const {
  glBegin(GL_QUADS);
  EmitCharQuads(set, c, 0);
  glEnd();
}

// Opens no glBegin itself, so it must be called inside one, as RenderChar does.
void ShadowFont::EmitCharQuads(const GlyphSet& set, int c, int x) const {
  EmitGlyphQuad(set, c, x + GetShadowDx(set), GetShadowDy(set), 1 - shadow_brightness_);
  EmitGlyphQuad(set, c, x, 0, 0);
}

void ShadowFont::RenderUnderline(const GlyphSet& set, int x, int y, int width) const {
  int dx = GetShadowDx(set), dy = GetShadowDy(set);
  // `bottom` is the last row included: a top of 12 and a height of 2 give 13.
  int top = y + set.underline_offset, bottom = top + set.underline_height - 1;
  glBegin(GL_QUADS);
  EmitRectangleQuad(x + dx, top + dy, x + width - 1 + dx, bottom + dy, 1 - shadow_brightness_);
  EmitRectangleQuad(x, top, x + width - 1, bottom, 0);
  glEnd();
}

}  // namespace vesk
