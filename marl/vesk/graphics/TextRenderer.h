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

class TextRenderer {
 public:
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws the text with its top-left corner at (x, y). Texturing is off afterwards and
  // the fog state is as before.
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
