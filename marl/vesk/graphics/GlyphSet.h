// The glyphs of one font face rasterised at one pixel size and style into an 8-bit
// alpha atlas texture. Glyph boxes are relative to the pen position on the baseline,
// inclusive, with y downward.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/Texture.h"

struct FT_FaceRec_;

namespace vesk {

// Style bits of fonts and text renderers.
constexpr int kFontStyleBold = 1;
constexpr int kFontStyleItalic = 2;
constexpr int kFontStyleUnderline = 4;

// One glyph's coverage, one byte per pixel, top row first.
struct GlyphBitmap {
  bool is_present = false;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> pixels;
};

class GlyphSet {
 public:
  // The character set: the 128 ASCII codes.
  static constexpr int kNumChars = 128;
  static bool IsChar(int c) { return c >= 0 && c < kNumChars; }

  // Rasterises the face at character height `size` * 1.25 points (at the default
  // resolution) with the bold and italic bits of `style`.
  GlyphSet(FT_FaceRec_* face, int size, int style);
  GlyphSet(const GlyphSet&) = delete;
  GlyphSet& operator=(const GlyphSet&) = delete;
  ~GlyphSet();

  bool HasBitmap(int c) const { return atlas_x[c] >= 0; }
  // Texture coordinates of the glyph's bitmap in the atlas.
  float GetS1(int c) const { return static_cast<float>(atlas_x[c]) / atlas_width; }
  float GetT1(int c) const { return static_cast<float>(atlas_y[c]) / atlas_height; }
  float GetS2(int c) const { return static_cast<float>(atlas_x[c] + x2[c] - x1[c] + 1) / atlas_width; }
  float GetT2(int c) const { return static_cast<float>(atlas_y[c] + y2[c] - y1[c] + 1) / atlas_height; }

  int ref_count = 1;
  // The atlas (8 bits, alpha) comes first so that it outlives the texture borrowing it.
  std::unique_ptr<Image> atlas;
  std::unique_ptr<Texture> texture;
  int atlas_width = 0, atlas_height = 0;
  int atlas_x[kNumChars];  // -1 for characters without a bitmap
  int atlas_y[kNumChars];
  int x1[kNumChars] = {}, y1[kNumChars] = {}, x2[kNumChars] = {}, y2[kNumChars] = {};
  int advance[kNumChars] = {};
  int descent = 0;
  int ascent = 0;
  int underline_offset = 0;
  int underline_height = 1;

 private:
  // Renders every character, filling in its box and advance.
  std::vector<GlyphBitmap> Rasterise(FT_FaceRec_* face, int size, int style);
  // Widens every glyph by a share of the tallest glyph's height.
  void Embolden(std::vector<GlyphBitmap>* bitmaps);
  void MeasureLines(const std::vector<GlyphBitmap>& bitmaps);
  void BuildAtlas(const std::vector<GlyphBitmap>& bitmaps);
  // Walks the glyphs left to right in rows over a width x height atlas; pass 1 also
  // records and copies each glyph. False when they do not fit (only in pass 0).
  bool PackAtlas(int pass, const std::vector<GlyphBitmap>& bitmaps, int width, int height, int* used_height);
};

}  // namespace vesk
