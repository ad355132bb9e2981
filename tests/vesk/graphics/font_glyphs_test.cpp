// Glyph sets (boxes, bold widening, italic shear, atlas packing) and the metrics the
// renderers and font classes derive from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FontTestUtil.h"
#include "marl/vesk/graphics/GradientFont.h"
#include "marl/vesk/graphics/ShadowFont.h"

namespace {

using fonttest::HeldRenderer;
using fonttest::LoadDejaVu;
using vesk::Font;
using vesk::GlyphSet;

class GlyphSetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(font_, nullptr); }
  std::unique_ptr<Font> font_ = LoadDejaVu();
};

int TallestRows(const GlyphSet& set) {
  int rows = 0;
  for (int c = 0; c < GlyphSet::kNumChars; ++c) {
    if (set.HasBitmap(c)) rows = std::max(rows, set.y2[c] - set.y1[c] + 1);
  }
  return rows;
}

TEST_F(GlyphSetTest, BoxesAndLineMetricsFollowTheBitmaps) {
  HeldRenderer renderer(font_.get(), 20, 0);
  const GlyphSet& set = renderer.set();
  int ascent = 0, descent = 0;
  for (int c = 0; c < GlyphSet::kNumChars; ++c) {
    ASSERT_TRUE(set.HasBitmap(c)) << c;  // DejaVu renders every ASCII code
    ascent = std::max(ascent, -set.y1[c]);
    descent = std::max(descent, set.y2[c]);
  }
  EXPECT_EQ(set.ascent, ascent);
  EXPECT_EQ(set.descent, descent);
  EXPECT_EQ(set.underline_offset, descent / 3);
  EXPECT_EQ(set.underline_height, std::max(descent / 2 - descent / 3, 1));
  // Capitals stand on the baseline; 'g' hangs below it; a space has no pixels.
  EXPECT_EQ(set.y2['H'], -1);
  EXPECT_GT(set.y2['g'], 0);
  EXPECT_LT(set.y1['H'], -10);
  EXPECT_EQ(set.x2[' '], set.x1[' '] - 1);
  EXPECT_GT(set.advance[' '], 0);
  EXPECT_GT(set.advance['W'], set.advance['i']);
}

TEST_F(GlyphSetTest, AtlasHoldsEveryGlyphOnceInASnugPowerOfTwo) {
  HeldRenderer renderer(font_.get(), 18, 0);
  const GlyphSet& set = renderer.set();
  const vesk::Image& atlas = *set.atlas;
  EXPECT_EQ(atlas.GetBpp(), 8);
  EXPECT_EQ(set.atlas_width, atlas.GetInternalWidth());
  EXPECT_EQ(set.atlas_height, atlas.GetInternalHeight());
  EXPECT_EQ(set.atlas_width & (set.atlas_width - 1), 0);
  EXPECT_EQ(set.atlas_height & (set.atlas_height - 1), 0);
  int used_height = 0;
  std::vector<int> owner(static_cast<size_t>(set.atlas_width) * set.atlas_height, -1);
  for (int c = 0; c < GlyphSet::kNumChars; ++c) {
    int w = set.x2[c] - set.x1[c] + 1, h = set.y2[c] - set.y1[c] + 1;
    ASSERT_GE(set.atlas_x[c], 0);
    ASSERT_LE(set.atlas_x[c] + w, set.atlas_width) << c;
    ASSERT_LE(set.atlas_y[c] + h, set.atlas_height) << c;
    used_height = std::max(used_height, set.atlas_y[c] + h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int& cell = owner[static_cast<size_t>(set.atlas_y[c] + y) * set.atlas_width + set.atlas_x[c] + x];
        ASSERT_EQ(cell, -1) << "glyphs " << cell << " and " << c << " overlap";
        cell = c;
      }
    }
  }
  // Halving the height once more would cut glyphs off.
  EXPECT_GT(used_height, set.atlas_height / 2);
  // The atlas holds coverage: 'H' has fully covered stems.
  const uint8_t* row = atlas.Get(set.atlas_x['H'], set.atlas_y['H'] + 2);
  EXPECT_EQ(*std::max_element(row, row + set.x2['H'] - set.x1['H'] + 1), 255);
  // Texture coordinates span the glyph's pixels.
  EXPECT_FLOAT_EQ(set.GetS2('H') - set.GetS1('H'),
                  static_cast<float>(set.x2['H'] - set.x1['H'] + 1) / set.atlas_width);
  EXPECT_FLOAT_EQ(set.GetT1('H'), static_cast<float>(set.atlas_y['H']) / set.atlas_height);
}

TEST_F(GlyphSetTest, BoldWidensEveryGlyphByAShareOfTheTallest) {
  // At size 25 DejaVu's tallest glyph has 31 rows: every glyph widens by 2 columns.
  for (int size : {12, 25, 40}) {
    HeldRenderer plain(font_.get(), size, 0);
    HeldRenderer bold(font_.get(), size, vesk::kFontStyleBold);
    const GlyphSet& p = plain.set();
    const GlyphSet& b = bold.set();
    int extra = (TallestRows(p) - 1) / 30 + 1;
    if (size == 25) {
      EXPECT_EQ(TallestRows(p), 31);
      EXPECT_EQ(extra, 2);
    }
    for (int c = 0; c < GlyphSet::kNumChars; ++c) {
      ASSERT_EQ(b.x1[c], p.x1[c]) << c;
      ASSERT_EQ(b.x2[c], p.x2[c] + extra) << c;
      ASSERT_EQ(b.advance[c], p.advance[c] + extra) << c;
      ASSERT_EQ(b.y1[c], p.y1[c]) << c;
      ASSERT_EQ(b.y2[c], p.y2[c]) << c;
    }
    // Each bold pixel is the saturated sum of the plain pixels at x - extra .. x.
    int w = p.x2['M'] - p.x1['M'] + 1;
    for (int y = 0; y <= p.y2['M'] - p.y1['M']; ++y) {
      const uint8_t* source = p.atlas->Get(p.atlas_x['M'], p.atlas_y['M'] + y);
      const uint8_t* wide = b.atlas->Get(b.atlas_x['M'], b.atlas_y['M'] + y);
      for (int x = 0; x < w + extra; ++x) {
        int sum = 0;
        for (int k = std::max(0, x - extra); k <= std::min(x, w - 1); ++k) sum += source[k];
        ASSERT_EQ(wide[x], std::min(255, sum)) << size << ": " << x << "," << y;
      }
    }
  }
}

TEST_F(GlyphSetTest, ItalicLeansTheGlyphsRight) {
  HeldRenderer plain(font_.get(), 30, 0);
  HeldRenderer italic(font_.get(), 30, vesk::kFontStyleItalic);
  const GlyphSet& p = plain.set();
  const GlyphSet& i = italic.set();
  // A tall upright stroke becomes about 0.3 of its height wider.
  int height = p.y2['l'] - p.y1['l'] + 1;
  int widening = (i.x2['l'] - i.x1['l']) - (p.x2['l'] - p.x1['l']);
  EXPECT_NEAR(widening, 0.3 * height, 2);
  EXPECT_EQ(i.advance['l'], p.advance['l']);
  // Above the baseline it leans right: the top of 'l' starts further right.
  EXPECT_GT(i.x2['l'], p.x2['l']);
}

TEST_F(GlyphSetTest, CharWidthsClipTheEndsOfTheText) {
  HeldRenderer r(font_.get(), 20, 0);
  const GlyphSet& set = r.set();
  for (int c : {'A', 'j', 'f', 'W', ' '}) {
    EXPECT_EQ(r->GetCharWidth(c, false, false), set.advance[c]) << c;
    EXPECT_EQ(r->GetCharWidth(c, true, false), set.advance[c] - set.x1[c]) << c;
    EXPECT_EQ(r->GetCharWidth(c, false, true), std::max(set.advance[c], set.x2[c] + 1)) << c;
    EXPECT_EQ(r->GetCharWidth(c, true, true), std::max(set.advance[c], set.x2[c] + 1) - set.x1[c]) << c;
  }
  EXPECT_EQ(r->GetTextWidth("Wolf", false, false),
            set.advance['W'] + set.advance['o'] + set.advance['l'] + set.advance['f']);
  EXPECT_EQ(r->GetTextWidth("Wolf", true, true), r->GetCharWidth('W', true, false) + set.advance['o'] +
                                                     set.advance['l'] + r->GetCharWidth('f', false, true));
  EXPECT_EQ(r->GetTextWidth("", true, true), 0);
  EXPECT_EQ(r->GetTextWidth("j", true, true), r->GetCharWidth('j', true, true));
}

TEST_F(GlyphSetTest, BytesPastTheCharacterSetMeasureNothing) {
  HeldRenderer r(font_.get(), 20, 0);
  for (int c : {128, 200, 255, -1, -62}) {
    EXPECT_EQ(r->GetCharWidth(c, true, true), 0) << c;
    EXPECT_EQ(r->GetAdvance(c), 0) << c;
    EXPECT_EQ(r->GetX1(c), 0) << c;
    EXPECT_EQ(r->GetX2(c), 0) << c;
  }
  EXPECT_EQ(r->GetTextWidth("\xC3\xA9\xFF", true, true), 0);
  EXPECT_EQ(r->GetTextWidth("ca\xC3\xA9t\x80", false, false), r->GetTextWidth("cat", false, false));
  EXPECT_EQ(r->GetTextWidth("A\xFF"
                            "B",
                            true, true),
            r->GetTextWidth("AB", true, true));
}

TEST_F(GlyphSetTest, ShadowOffsetsGrowWithTheAscentAndWidenTheBoxes) {
  vesk::ShadowFont shadow(font_->GetFace(), false, 0.05f, 0.05f, 0);
  vesk::ShadowFont up_left(font_->GetFace(), false, -0.05f, -0.1f, 0.5f);
  // DejaVu's ascent equals the size: 12 gives trunc(0.6 + 1) = 1, 30 gives trunc(1.5 + 1) = 2.
  const std::vector<std::pair<int, int>> cases = {{12, 1}, {30, 2}};
  for (const auto& [size, offset] : cases) {
    HeldRenderer r(&shadow, size, 0);
    const GlyphSet& set = r.set();
    ASSERT_EQ(set.ascent, size);
    EXPECT_EQ(shadow.GetShadowDx(set), offset) << size;
    EXPECT_EQ(shadow.GetShadowDy(set), offset) << size;
    EXPECT_EQ(r->GetX1('A'), set.x1['A']);
    EXPECT_EQ(r->GetX2('A'), set.x2['A'] + offset);
    EXPECT_EQ(r->GetAscent(), set.ascent);
    EXPECT_EQ(r->GetDescent(), set.descent + offset);
    EXPECT_EQ(r->GetAdvance('A'), set.advance['A']);

    HeldRenderer u(&up_left, size, 0);
    int dx = up_left.GetShadowDx(set), dy = up_left.GetShadowDy(set);
    EXPECT_EQ(dx, static_cast<int>(size * -0.05f - 1));
    EXPECT_EQ(dy, static_cast<int>(size * -0.1f - 1));
    EXPECT_EQ(u->GetX1('A'), set.x1['A'] + dx);
    EXPECT_EQ(u->GetX2('A'), set.x2['A']);
    EXPECT_EQ(u->GetAscent(), set.ascent - dy);
    EXPECT_EQ(u->GetDescent(), set.descent);
  }
  // A zero ratio still moves the shadow one pixel.
  vesk::ShadowFont flat(font_->GetFace(), false, 0, 0, 0);
  HeldRenderer r(&flat, 12, 0);
  EXPECT_EQ(flat.GetShadowDx(r.set()), 1);
}

struct ProfileCase {
  int top, bottom;
  std::vector<std::pair<int, float>> expected;
};

TEST_F(GlyphSetTest, GradientProfileCutsTheControlPointsToTheSpan) {
  // Control points at rows -10 (1.0), 0 (0.8) and 4 (0.5) for ascent 10, descent 4.
  vesk::GradientFont gradient(font_->GetFace(), false, 1.0f, 0.5f, 0.0f, 0.8f);
  GlyphSet& set = *font_->GetFace()->AddGlyphSet(12, 0);
  set.ascent = 10;
  set.descent = 4;
  const ProfileCase cases[] = {
      {-10, 4, {{-10, 1.0f}, {0, 0.8f}, {4, 0.5f}}},
      {-5, 2, {{-5, 0.9f}, {0, 0.8f}, {2, 0.65f}}},
      {1, 3, {{1, 0.725f}, {3, 0.575f}}},
      {-10, -10, {{-10, 1.0f}, {-10, 1.0f}}},
      {0, 0, {{0, 0.8f}, {0, 0.8f}}},
      {2, 6, {{2, 0.65f}, {4, 0.5f}}},
  };
  for (const ProfileCase& c : cases) {
    std::vector<vesk::GradientFont::ProfilePoint> profile = gradient.GetProfile(set, c.top, c.bottom);
    ASSERT_EQ(profile.size(), c.expected.size()) << c.top << ".." << c.bottom;
    for (size_t k = 0; k < profile.size(); ++k) {
      EXPECT_EQ(profile[k].row, c.expected[k].first) << c.top << ".." << c.bottom << " #" << k;
      EXPECT_NEAR(profile[k].brightness, c.expected[k].second, 1e-5)
          << c.top << ".." << c.bottom << " #" << k;
    }
  }
  font_->GetFace()->ReleaseGlyphSet(12, 0);
}

}  // namespace
