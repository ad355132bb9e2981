/*
 * Rasterises 128 characters of a face and packs them into one alpha texture. The constructor's
 * steps depend on their order: Rasterise fills the boxes and advances, Embolden widens them,
 * MeasureLines reads the line metrics from the boxes, and BuildAtlas packs the final bitmaps. The
 * steps share one vector of bitmaps, in which is_present marks the characters to handle. A
 * character without a bitmap keeps -1 as its atlas position, which is what HasBitmap tests.
 */
#include "marl/vesk/graphics/GlyphSet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <vector>

#include "marl/vesk/base/Log.h"

namespace vesk {
namespace {

// Character height in 26.6 points per unit of size: 1.25 points.
constexpr FT_F26Dot6 kCharHeightPerSize = 80;
// The italic shear in 16.16: x += 0.3 * y.
constexpr FT_Fixed kItalicShear = 19660;
// Bold glyphs widen by one column per 30 rows of the tallest glyph, plus one.
constexpr int kBoldRowsPerColumn = 30;
// A power of two, and the sides are later only doubled or halved, so the requested atlas size
// stays a power of two.
constexpr int kInitialAtlasSide = 64;

// The rendered glyph's coverage as one byte per pixel; false for pixel modes other
// than 8-bit grey and 1-bit mono.
bool CopyBitmap(const FT_Bitmap& source, GlyphBitmap* bitmap) {
  if (source.pixel_mode != FT_PIXEL_MODE_GRAY && source.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  bitmap->width = static_cast<int>(source.width);
  bitmap->rows = static_cast<int>(source.rows);
  bitmap->pixels.assign(static_cast<size_t>(bitmap->width) * bitmap->rows, 0);
  for (int r = 0; r < bitmap->rows; ++r) {
    // Rows are stepped by pitch, not width, because FreeType may pad them.
    const unsigned char* row = source.buffer + static_cast<ptrdiff_t>(r) * source.pitch;
    uint8_t* out = bitmap->pixels.data() + static_cast<size_t>(r) * bitmap->width;
    for (int x = 0; x < bitmap->width; ++x) {
      if (source.pixel_mode == FT_PIXEL_MODE_GRAY) {
        out[x] = row[x];
      } else {
        // Mono rows hold eight pixels a byte, leftmost in the top bit: x = 10 reads byte 1 with
        // mask 0x20.
        out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
      }
    }
  }
  bitmap->is_present = true;
  return true;
}

// Smears every row `extra` columns to the right, saturating.
void Widen(int extra, GlyphBitmap* bitmap) {
  int width = bitmap->width + extra;
  std::vector<uint8_t> wide(static_cast<size_t>(width) * bitmap->rows);
  for (int r = 0; r < bitmap->rows; ++r) {
    const uint8_t* row = bitmap->pixels.data() + static_cast<size_t>(r) * bitmap->width;
    for (int x = 0; x < width; ++x) {
      int sum = 0;
      // Output column x sums source columns x - extra to x, cut to the row. With extra = 1 the row
      // 100, 200 becomes 100, 255, 200, the middle sum of 300 being capped.
      for (int k = std::max(0, x - extra); k <= std::min(x, bitmap->width - 1); ++k) sum += row[k];
      wide[static_cast<size_t>(r) * width + x] = static_cast<uint8_t>(std::min(255, sum));
    }
  }
  bitmap->width = width;
  bitmap->pixels.swap(wide);
}

}  // namespace

GlyphSet::GlyphSet(FT_FaceRec_* face, int size, int style) {
  std::fill(atlas_x, atlas_x + kNumChars, -1);
  std::fill(atlas_y, atlas_y + kNumChars, -1);
  std::vector<GlyphBitmap> bitmaps = Rasterise(face, size, style);
  if (style & kFontStyleBold) Embolden(&bitmaps);
  MeasureLines(bitmaps);
  BuildAtlas(bitmaps);
  texture = std::make_unique<Texture>(atlas.get(), GL_LINEAR, GL_LINEAR);
}

std::vector<GlyphBitmap> GlyphSet::Rasterise(FT_FaceRec_* face, int size, int style) {
  FT_F26Dot6 char_height = static_cast<FT_F26Dot6>(size) * kCharHeightPerSize;
  // Size 16 gives 1280, which is 20 points in 26.6 units. The face is shared between glyph sets,
  // so its size is set anew for each.
  FT_Set_Char_Size(face, char_height, char_height, 0, 0);
  std::vector<GlyphBitmap> bitmaps(kNumChars);
  for (int c = 0; c < kNumChars; ++c) {
    FT_UInt index = FT_Get_Char_Index(face, c);
    // A character that fails at this or a later step keeps a zero box and advance, and the later
    // passes skip it.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    if ((style & kFontStyleItalic) && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // Applied to the outline, so it must precede rendering. A point 10 pixels above the baseline
      // moves 3 to the right; the advance is unchanged.
      FT_Matrix shear = {0x10000, kItalicShear, 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    if (!CopyBitmap(slot->bitmap, &bitmaps[c])) continue;
    x1[c] = slot->bitmap_left;
    // bitmap_top counts upward from the baseline, so its sign is flipped: a top of 12 with 15 rows
    // gives y1 = -12 and y2 = 2.
    y1[c] = -slot->bitmap_top;
    x2[c] = x1[c] + bitmaps[c].width - 1;
    y2[c] = y1[c] + bitmaps[c].rows - 1;
    advance[c] = static_cast<int>(slot->advance.x / 64);
  }
  return bitmaps;
}

void GlyphSet::Embolden(std::vector<GlyphBitmap>* bitmaps) {
  int extra = 0;
  for (int c = 0; c < kNumChars; ++c) {
    // One amount serves the whole set, so all glyphs thicken alike: a greatest y2 - y1 of 44 gives
    // 44 / 30 + 1 = 2 columns.
    if ((*bitmaps)[c].is_present) extra = std::max(extra, (y2[c] - y1[c]) / kBoldRowsPerColumn + 1);
  }
  for (int c = 0; c < kNumChars; ++c) {
    if (!(*bitmaps)[c].is_present) continue;
    x2[c] += extra;
    advance[c] += extra;
    Widen(extra, &(*bitmaps)[c]);
  }
}

void GlyphSet::MeasureLines(const std::vector<GlyphBitmap>& bitmaps) {
  bool is_first = true;
  for (int c = 0; c < kNumChars; ++c) {
    if (!bitmaps[c].is_present) continue;
    // The first present glyph seeds both measures, so they can go below zero when the glyphs call
    // for it.
    descent = is_first ? y2[c] : std::max(descent, y2[c]);
    ascent = is_first ? -y1[c] : std::max(ascent, -y1[c]);
    is_first = false;
  }
  // A descent of 12 puts the underline at offset 4 with height 2; a descent of 3 gives offset 1
  // and the minimum height of 1.
  underline_offset = descent / 3;
  underline_height = std::max(descent / 2 - underline_offset, 1);
}

void GlyphSet::BuildAtlas(const std::vector<GlyphBitmap>& bitmaps) {
  // Pass 0 finds the atlas size, doubling it until every glyph fits, then trims the
  // unused height; pass 1 places the glyphs.
  int width = kInitialAtlasSide, height = kInitialAtlasSide, used_height = 0;
  while (!PackAtlas(0, bitmaps, width, height, &used_height)) {
    width *= 2;
    height *= 2;
  }
  while (height > 1 && height / 2 >= used_height) height /= 2;
  // With 50 rows used, a height of 128 is trimmed to 64 and no further, since 32 would cut glyphs
  // off.
  atlas = std::make_unique<Image>(width, height, 8);
  // The image pads tiny heights up to its minimum; coordinates follow its size.
  atlas_width = atlas->GetInternalWidth();
  atlas_height = atlas->GetInternalHeight();
  // The width is the one that fitted in pass 0, so the glyphs break into the same rows and stay
  // within the trimmed height.
  PackAtlas(1, bitmaps, width, height, &used_height);
}

GlyphSet::~GlyphSet() = default;

bool GlyphSet::PackAtlas(int pass, const std::vector<GlyphBitmap>& bitmaps, int width, int height,
                         int* used_height) {
  int x = 0, y = 0, row_height = 0;
  for (int c = 0; c < kNumChars; ++c) {
    const GlyphBitmap& bitmap = bitmaps[c];
    if (!bitmap.is_present) continue;
    if (x + bitmap.width > width) {
      x = 0;
      y += row_height;
      row_height = 0;
    }
    // The width test catches a glyph wider than the whole atlas, which starting a new row cannot
    // help.
    if (y + bitmap.rows > height || bitmap.width > width) {
      VESK_ASSERT(pass == 0);
      return false;
    }
    if (pass == 1) {
      atlas_x[c] = x;
      atlas_y[c] = y;
      for (int r = 0; r < bitmap.rows; ++r) {
        std::memcpy(atlas->Get(x, y + r), bitmap.pixels.data() + static_cast<size_t>(r) * bitmap.width,
                    bitmap.width);
      }
    }
    x += bitmap.width;
    row_height = std::max(row_height, bitmap.rows);
  }
  *used_height = y + row_height;
  return true;
}

}  // namespace vesk
