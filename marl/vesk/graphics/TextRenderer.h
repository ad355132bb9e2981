// Draws and measures text of one font at one size and style. Each character is a
// display list that draws its glyph and advances the pen, so a string is one call of
// the block. Bytes 128..255 are outside the character set: they draw nothing and
// measure 0.
#pragma once

#include <memory>
#include <string>

#include "marl/vesk/base/Color.h"
#include "marl/vesk/graphics/DisplayList.h"
#include "marl/vesk/graphics/GlyphSet.h"

namespace vesk {

class Font;

// The 128 character lists of one renderer.
class TextRendererDisplayLists : public DisplayLists {
 public:
  TextRendererDisplayLists(const Font* font, const GlyphSet* set);

 protected:
  void Render(int index) override;

 private:
  const Font* font_;
  const GlyphSet* set_;
  const Texture* texture_;
};

// While one lives, TextRenderer::Print leaves its glyph quads in the quad batch, so
// that the runs of one glyph set that follow each other, in any colours, are one draw
// (the software rasteriser pays for every draw); whatever draws next flushes them, and
// so does the scope's end. Held around drawing that goes through the engine's own
// drawing functions only (a fancy text's runs).
class GlyphBatchScope {
 public:
  GlyphBatchScope();
  ~GlyphBatchScope();
  GlyphBatchScope(const GlyphBatchScope&) = delete;
  GlyphBatchScope& operator=(const GlyphBatchScope&) = delete;
};

class TextRenderer {
 public:
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws the text with its top-left corner at (x, y). Texturing is off afterwards and
  // the fog state is as before. The glyphs of fonts with character quads go through
  // the quad batch (QuadBatch.h); inside a GlyphBatchScope they are left there.
  void Print(int x, int y, const std::string& text, const Color& color);

  // The advance of c; when is_last, at least up to the glyph's right edge; when
  // is_first, less the glyph's left bearing.
  int GetCharWidth(int c, bool is_first, bool is_last) const;
  // The sum of the characters' widths, the first and last clipped when asked.
  int GetTextWidth(const std::string& text, bool clip_first, bool clip_last) const;

  int GetX1(int c) const;
  int GetX2(int c) const;
  int GetAdvance(int c) const;
  int GetAscent() const;
  int GetDescent() const;

  Font* GetFont() const { return font_; }
  const GlyphSet* GetGlyphSet() const { return set_; }
  int GetSize() const { return size_; }
  int GetStyle() const { return style_; }

 private:
  // Queues the glyph quads of the characters with the pen at (ox, oy); false when
  // none has a bitmap (nothing was queued).
  bool QueueGlyphs(int ox, int oy, const std::string& chars, const Color& color) const;
  friend class Font;  // makes, counts and deletes renderers
  TextRenderer(Font* font, int size, int style);
  ~TextRenderer();

  int ref_count_ = 1;
  std::unique_ptr<TextRendererDisplayLists> display_lists_;
  Font* font_;
  GlyphSet* set_;
  int size_;
  int style_;
};

}  // namespace vesk
