/*
 * Shares text renderers by reference count and turns the boxes of a glyph set into textured quads.
 * Each AddRenderer that succeeds needs its ReleaseRenderer, because an entry leaves the map when
 * its count falls to zero and the destructor expects an empty map. A font is on a process-wide
 * live list from construction to destruction, and IsLive answers from that list. RenderChar wraps
 * the virtual EmitCharQuads in its own glBegin and glEnd, so a subclass that overrides the
 * emitting changes both ways of drawing.
 */
#include "marl/vesk/graphics/Font.h"

#include "marl/vesk/base/Log.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/TextRenderer.h"

namespace vesk {
namespace {

LiveList<Font> gLiveFonts;

}  // namespace

Font* Font::Load(const InputStream& stream) {
  FontFace* face = FontFace::Load(stream);
  return face != nullptr ? new Font(face, true) : nullptr;
}

Font::Font(FontFace* face, bool owns_face)
    : rend_map(std::make_unique<std::map<Key, TextRenderer*>>()), face_(face), owns_face_(owns_face) {
  gLiveFonts.Add(&live_entry_, this);
}

Font::~Font() {
  gLiveFonts.Remove(&live_entry_);
  // A face passed in without ownership is left to its owner, so several fonts can draw from one
  // face.
  if (owns_face_) delete face_;
  VESK_ASSERT(rend_map->size() == 0);
}

bool Font::IsLive(const void* address) { return address != nullptr && gLiveFonts.Contains(address); }

TextRenderer* Font::AddRenderer(int size, int style) {
  // Tested before the map is touched, so a refused size such as 0 or 513 leaves no entry behind.
  if (size < 1 || size > kMaxRendererSize) return nullptr;
  Key key(size, style);
  auto found = rend_map->find(key);
  if (found != rend_map->end()) {
    found->second->ref_count_++;
    return found->second;
  }
  TextRenderer* renderer = new TextRenderer(this, size, style);
  (*rend_map)[key] = renderer;
  return renderer;
}

void Font::ReleaseRenderer(int size, int style) {
  Key key(size, style);
  VESK_ASSERT(rend_map->count(key) > 0);
  auto found = rend_map->find(key);
  if (--found->second->ref_count_ == 0) {
    // The map holds plain pointers, so erasing alone would leak the renderer; the delete comes
    // first because erasing invalidates the iterator.
    delete found->second;
    rend_map->erase(found);
  }
}

int Font::GetX1(const GlyphSet& set, int c) const { return set.x1[c]; }
int Font::GetX2(const GlyphSet& set, int c) const { return set.x2[c]; }
int Font::GetAdvance(const GlyphSet& set, int c) const { return set.advance[c]; }
int Font::GetAscent(const GlyphSet& set) const { return set.ascent; }
int Font::GetDescent(const GlyphSet& set) const { return set.descent; }

void Font::RenderChar(const GlyphSet& set, const Texture& /*texture*/, int c) const {
  glBegin(GL_QUADS);
  EmitCharQuads(set, c, 0);
  glEnd();
}

void Font::EmitCharQuads(const GlyphSet& set, int c, int x) const { EmitGlyphQuad(set, c, x, 0, 0); }

void Font::RenderUnderline(const GlyphSet& set, int x, int y, int width) const {
  // FillRectangle includes both corners, hence the -1: x = 10 and width = 5 fill columns 10 to 14.
  FillRectangle(x, y + set.underline_offset, x + width - 1,
                y + set.underline_offset + set.underline_height - 1);
}

void Font::EmitGlyphQuad(const GlyphSet& set, int c, int dx, int dy, float depth) {
  // A character without a bitmap has no place in the atlas to draw from.
  if (!set.HasBitmap(c)) return;
  // Boxes are inclusive but vertices lie on pixel edges: x1 = 2 and x2 = 5 give edges 2 and 6.
  // GetS2 and GetT2 add the same 1, so one texel lands on one pixel.
  float left = static_cast<float>(set.x1[c] + dx), right = static_cast<float>(set.x2[c] + 1 + dx);
  float top = static_cast<float>(set.y1[c] + dy), bottom = static_cast<float>(set.y2[c] + 1 + dy);
  float s1 = set.GetS1(c), t1 = set.GetT1(c), s2 = set.GetS2(c), t2 = set.GetT2(c);
  glTexCoord2f(s1, t1);
  glVertex3f(left, top, depth);
  glTexCoord2f(s2, t1);
  glVertex3f(right, top, depth);
  glTexCoord2f(s2, t2);
  glVertex3f(right, bottom, depth);
  glTexCoord2f(s1, t2);
  glVertex3f(left, bottom, depth);
}

void Font::EmitRectangleQuad(int x1, int y1, int x2, int y2, float depth) {
  glVertex3f(static_cast<float>(x1), static_cast<float>(y1), depth);
  glVertex3f(static_cast<float>(x2 + 1), static_cast<float>(y1), depth);
  glVertex3f(static_cast<float>(x2 + 1), static_cast<float>(y2 + 1), depth);
  glVertex3f(static_cast<float>(x1), static_cast<float>(y2 + 1), depth);
}

}  // namespace vesk
