// Fonts draw text through text renderers, one per (size, style), each made on first
// request and shared by reference count. `Font` draws plain glyphs; its subclasses
// change the glyph boxes and the drawing. Glyph drawing uses the vertex depth as the
// brightness under the linear fog toward black that TextRenderer::Print sets up: depth
// 0 is the full colour, depth 1 black.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "marl/vesk/graphics/FontFace.h"
#include "marl/vesk/graphics/GlyphSet.h"
#include "marl/vesk/graphics/LiveList.h"
#include "marl/vesk/graphics/Texture.h"
#include "marl/vesk/stream/InputStream.h"

namespace vesk {

class TextRenderer;

class Font {
 public:
  // A font owning a face read from the stream; null when the stream cannot be read,
  // is not a font or is not scalable.
  static Font* Load(const InputStream& stream);
  // With `owns_face`, the font deletes the face when it is destroyed.
  Font(FontFace* face, bool owns_face);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  // Every renderer must have been released.
  virtual ~Font();

  // Whether `address` is the address of a font that exists now. Text that names a
  // font by its address is checked with this before it is used.
  static bool IsLive(const void* address);

  // Glyph sets above this pixel size are refused: script markup can ask for any size,
  // and a huge one would rasterise gigabytes of glyphs.
  static constexpr int kMaxRendererSize = 512;

  // The renderer for (size, style bits), made on first request; each call must be
  // matched by a ReleaseRenderer with the same arguments. Null for a size outside
  // 1..kMaxRendererSize (nothing to release then).
  TextRenderer* AddRenderer(int size, int style);
  void ReleaseRenderer(int size, int style);
  int GetNumRenderers() const { return static_cast<int>(rend_map->size()); }
  FontFace* GetFace() const { return face_; }

  // Glyph metrics and drawing for character c (0..127) of a glyph set of this font.
  virtual int GetX1(const GlyphSet& set, int c) const;
  virtual int GetX2(const GlyphSet& set, int c) const;
  virtual int GetAdvance(const GlyphSet& set, int c) const;
  virtual int GetAscent(const GlyphSet& set) const;
  virtual int GetDescent(const GlyphSet& set) const;
  // Draws the glyph with the pen at the origin and the atlas texture bound.
  virtual void RenderChar(const GlyphSet& set, const Texture& texture, int c) const;
  // Whether RenderChar draws nothing but GL_QUADS, which EmitCharQuads then emits on
  // their own: a whole line then goes out as one draw instead of one per character.
  virtual bool HasCharQuads() const { return true; }
  // The vertices RenderChar draws, moved right by `x`, inside the caller's
  // glBegin(GL_QUADS).
  virtual void EmitCharQuads(const GlyphSet& set, int c, int x) const;
  // Draws the underline of `width` pixels starting at x on the baseline y.
  virtual void RenderUnderline(const GlyphSet& set, int x, int y, int width) const;

 protected:
  // Emit the four vertices of one quad inside glBegin(GL_QUADS): the glyph moved by
  // (dx, dy), and the pixels x1..x2, y1..y2, both at `depth`.
  static void EmitGlyphQuad(const GlyphSet& set, int c, int dx, int dy, float depth);
  static void EmitRectangleQuad(int x1, int y1, int x2, int y2, float depth);

 private:
  using Key = std::pair<int, int>;  // size, style

  std::unique_ptr<std::map<Key, TextRenderer*>> rend_map;
  FontFace* face_;
  bool owns_face_;
  LiveList<Font>::Entry live_entry_;
};

}  // namespace vesk
