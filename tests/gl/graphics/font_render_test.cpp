// Text drawn into a real context and read back: placement, colour, fog handling, the
// bytes past the character set, underline, and the shadow and gradient fonts.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/GradientFont.h"
#include "marl/vesk/graphics/ShadowFont.h"
#include "tests/vesk/graphics/FontTestUtil.h"

namespace {

using fonttest::HeldRenderer;
using gltest::GlTestWindow;
using gltest::Rgba;
using vesk::Color;
using vesk::Font;
using vesk::GlyphSet;

// Both corners are inclusive, as LitBounds reports them, so a width is x2 - x1 + 1.
struct Bounds {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Bounds& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

// GoogleTest uses this operator to print both boxes when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

// The window is shared by the suite, while font_ is loaded anew for each test. OpenGL state such
// as fog therefore has to be put back by the test that changes it.
class FontRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = new GlTestWindow(256, 128); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(window_->IsOpen());
    ASSERT_NE(font_, nullptr);
    window_->BeginFrame();
  }

  static Bounds Lit() {
    Bounds b;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // On a black frame the failure is recorded and the zero box returned.
    EXPECT_TRUE(window_->LitBounds(&b.x1, &b.y1, &b.x2, &b.y2));
    return b;
  }
  // The brightest red in columns x1 to x2 of a row. Taking the maximum passes over the dimmer,
  // partly covered pixels at glyph edges.
  static int MaxRed(int y, int x1, int x2) {
    std::vector<Rgba> row = window_->ReadRect(x1, y, x2 - x1 + 1, 1);
    int best = 0;
    for (const Rgba& p : row) best = std::max(best, static_cast<int>(p.r));
    return best;
  }

  std::unique_ptr<Font> font_ = fonttest::LoadDejaVu();
  static GlTestWindow* window_;
};

GlTestWindow* FontRenderTest::window_ = nullptr;

TEST_F(FontRenderTest, TextStartsAtItsTopLeftWithTheMeasuredExtent) {
  HeldRenderer r(font_.get(), 20, 0);
  const GlyphSet& set = r.set();
  // The pen starts at 10 - x1['H'], so that the first glyph's ink begins at x = 10. Two advances
  // later the third H ends at its own x2.
  r->Print(10, 10, "HHH", vesk::kWhite);
  // The first glyph's left edge is at x; the tallest glyph's top would be at y.
  Bounds expected = {10, 10 + set.ascent + set.y1['H'], 10 + 2 * set.advance['H'] + set.x2['H'] - set.x1['H'],
                     10 + set.ascent + set.y2['H']};
  EXPECT_EQ(Lit(), expected);
  EXPECT_LE(expected.x2 - expected.x1 + 1, r->GetTextWidth("HHH", true, true));
  EXPECT_EQ(window_->ReadPixel(expected.x1 + 1, expected.y1 + 2), (Rgba{255, 255, 255, 255}));
}

TEST_F(FontRenderTest, TextTakesTheColourAndLeavesTexturingOff) {
  HeldRenderer r(font_.get(), 24, 0);
  r->Print(5, 5, "Ix", Color(1, 0, 0));
  std::vector<Rgba> all = window_->ReadRect(0, 0, window_->width(), window_->height());
  int red = 0;
  for (const Rgba& p : all) {
    ASSERT_EQ(p.g, 0);
    ASSERT_EQ(p.b, 0);
    // Smoothed edges give darker reds, so just the fully covered pixels are counted; green and
    // blue must be 0 everywhere.
    red += p.r == 255 ? 1 : 0;
  }
  EXPECT_GT(red, 20);
  EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
}

// A snapshot of the fog settings, compared value for value, so that any of them left changed by
// printing shows up.
struct FogState {
  bool enabled;
  GLfloat color[4];
  GLfloat start, end;
  GLint mode;
  static FogState Read() {
    FogState s = {};
    s.enabled = glIsEnabled(GL_FOG) == GL_TRUE;
    glGetFloatv(GL_FOG_COLOR, s.color);
    glGetFloatv(GL_FOG_START, &s.start);
    glGetFloatv(GL_FOG_END, &s.end);
    glGetIntegerv(GL_FOG_MODE, &s.mode);
    return s;
  }
  bool operator==(const FogState& o) const {
    return enabled == o.enabled && std::equal(color, color + 4, o.color) && start == o.start &&
           end == o.end && mode == o.mode;
  }
};

TEST_F(FontRenderTest, PrintingLeavesTheFogAsItFoundIt) {
  HeldRenderer r(font_.get(), 16, 0);
  // Colour, start and end differ from OpenGL's initial values (black, 0 and 1), so printing that
  // reset them instead of restoring them would be caught.
  const GLfloat color[4] = {0.25f, 0.5f, 0.75f, 1};
  glFogfv(GL_FOG_COLOR, color);
  glFogf(GL_FOG_START, 5);
  glFogf(GL_FOG_END, 7);
  glFogi(GL_FOG_MODE, GL_EXP);
  for (bool enabled : {true, false}) {
    enabled ? glEnable(GL_FOG) : glDisable(GL_FOG);
    FogState before = FogState::Read();
    // The empty text is tried as well, since it must leave the fog alone even though it has
    // nothing to draw.
    for (const char* text : {"", "fog"}) {
      r->Print(3, 3, text, vesk::kWhite);
      EXPECT_TRUE(FogState::Read() == before) << enabled << " '" << text << "'";
    }
  }
  // The empty text drew nothing; the other did.
  window_->BeginFrame();
  r->Print(3, 3, "", vesk::kWhite);
  EXPECT_EQ(window_->CountLit(), 0);
  // The window outlives this test, so fog is switched off for the tests that follow.
  glDisable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_EXP);
}

TEST_F(FontRenderTest, BytesPastTheCharacterSetDrawNothing) {
  HeldRenderer r(font_.get(), 20, 0);
  r->Print(4, 4, "\xC3\xA9\x80\xFF", vesk::kWhite);
  EXPECT_EQ(window_->CountLit(), 0);
  // The literal is split because a hex escape takes in every hex digit after it: "\xE9B" would be
  // read as one number.
  r->Print(4, 4,
           "A\xE9"
           "B\xFF",
           vesk::kWhite);
  std::vector<Rgba> mixed = window_->ReadRect(0, 0, 100, 50);
  window_->BeginFrame();
  r->Print(4, 4, "AB", vesk::kWhite);
  std::vector<Rgba> plain = window_->ReadRect(0, 0, 100, 50);
  // Equality also shows that the skipped bytes do not move the pen: B lands where it does in "AB".
  EXPECT_TRUE(mixed == plain);
  // Rules out two blank frames comparing equal.
  EXPECT_GT(window_->CountLit(), 0);
}

TEST_F(FontRenderTest, UnderlineRunsUnderTheWholeText) {
  HeldRenderer r(font_.get(), 20, vesk::kFontStyleUnderline);
  const GlyphSet& set = r.set();
  r->Print(10, 10, "nu", vesk::kWhite);
  int width = r->GetTextWidth("nu", true, true);
  // The underline starts at the pen position, which lies x1['n'] to the left of where the first
  // glyph's ink starts.
  int ox = 10 - set.x1['n'];
  int top = 10 + set.ascent + set.underline_offset;
  for (int y = top; y < top + set.underline_height; ++y) {
    // One extra pixel is read at each side, so index 0 and index width + 1 must be black and 1 to
    // width white.
    std::vector<Rgba> row = window_->ReadRect(ox - 1, y, width + 2, 1);
    EXPECT_EQ(row.front(), (Rgba{0, 0, 0, 255})) << y;
    EXPECT_EQ(row.back(), (Rgba{0, 0, 0, 255})) << y;
    for (int x = 1; x <= width; ++x) ASSERT_EQ(row[x], (Rgba{255, 255, 255, 255})) << x << "," << y;
  }
}

TEST_F(FontRenderTest, BoldTextIsWider) {
  HeldRenderer plain(font_.get(), 20, 0);
  HeldRenderer bold(font_.get(), 20, vesk::kFontStyleBold);
  plain->Print(10, 10, "HH", vesk::kWhite);
  Bounds thin = Lit();
  window_->BeginFrame();
  bold->Print(10, 10, "HH", vesk::kWhite);
  Bounds wide = Lit();
  int extra = bold.set().x2['H'] - plain.set().x2['H'];
  EXPECT_EQ(extra, 1);
  // The second H moves right by the first one's extra pixel of advance and is itself one pixel
  // wider, 2 in all.
  EXPECT_EQ(wide.x2, thin.x2 + 2 * extra);
  EXPECT_EQ(wide.x1, thin.x1);
  EXPECT_EQ(wide.y1, thin.y1);
}

TEST_F(FontRenderTest, ShadowFallsBelowAndRightInItsBrightness) {
  vesk::ShadowFont shadow(font_->GetFace(), false, 0.05f, 0.05f, 0.25f);
  HeldRenderer r(&shadow, 40, 0);
  const GlyphSet& set = r.set();
  int d = shadow.GetShadowDx(set);
  ASSERT_EQ(d, 3);  // trunc(40 * 0.05 + 1)
  r->Print(20, 10, "I", vesk::kWhite);
  Bounds lit = Lit();
  int glyph_left = 20, glyph_right = 20 + set.x2['I'] - set.x1['I'];
  int glyph_top = 10 + r->GetAscent() + set.y1['I'];
  int glyph_bottom = 10 + r->GetAscent() + set.y2['I'];
  // The shadow is the glyph moved by d = 3 both ways, so the box grows at the right and bottom
  // while its top and left stay.
  EXPECT_EQ(lit, (Bounds{glyph_left, glyph_top, glyph_right + d, glyph_bottom + d}));
  int middle = (glyph_top + glyph_bottom) / 2;
  EXPECT_EQ(window_->ReadPixel(glyph_right - 1, middle), (Rgba{255, 255, 255, 255}));
  // The shadow shows its brightness (a quarter of the colour) where the glyph is not.
  Rgba shade = window_->ReadPixel(glyph_right + d - 1, middle);
  // A quarter of 255 is 63.75, hence 64.
  EXPECT_NEAR(shade.r, 64, 2);
  EXPECT_EQ(shade.r, shade.g);
}

TEST_F(FontRenderTest, GradientRunsFromTheTopBrightnessToTheBottom) {
  vesk::GradientFont gradient(font_->GetFace(), false, 1.0f, 0.5f);
  HeldRenderer r(&gradient, 40, 0);
  const GlyphSet& set = r.set();
  // The character reaching deepest below the baseline.
  int deepest = 'g';
  for (int c = 32; c < 127; ++c) {
    if (set.y2[c] > set.y2[deepest]) deepest = c;
  }
  // The set's descent must come from this character, since the gradient's lower end is expected at
  // its bottom row.
  ASSERT_EQ(set.y2[deepest], set.descent);
  std::string text = std::string("H") + static_cast<char>(deepest);
  r->Print(10, 10, text, vesk::kWhite);
  int baseline = 10 + set.ascent;
  int h_left = 10, h_right = 10 + set.x2['H'] - set.x1['H'];
  // Brightness falls linearly from 1 at the top of the tallest glyph to 0.5 at the
  // bottom of the deepest.
  auto expected = [&](int row) { return 255 * (1 - 0.5 * (row + set.ascent) / (set.ascent + set.descent)); };
  int h_top = set.y1['H'];
  // Rows count from the baseline, negative upwards: row -ascent gives 255 and row descent gives
  // 127.5.
  EXPECT_NEAR(MaxRed(baseline + h_top, h_left, h_right), expected(h_top), 6);
  EXPECT_GT(MaxRed(baseline + h_top, h_left, h_right), 240);
  // The second glyph's pen position is the first one's, 10 - x1['H'], plus the advance of H.
  int deep_left = 10 - set.x1['H'] + set.advance['H'] + set.x1[deepest];
  int deep_right = deep_left + set.x2[deepest] - set.x1[deepest];
  int bottom_value = MaxRed(baseline + set.descent, deep_left, deep_right);
  EXPECT_NEAR(bottom_value, 128, 8);
  EXPECT_EQ(MaxRed(baseline + set.descent + 1, 0, window_->width() - 1), 0);
}

TEST_F(FontRenderTest, GradientUnderlineIsShadedToo) {
  vesk::GradientFont gradient(font_->GetFace(), false, 0.0f, 0.0f);
  HeldRenderer r(&gradient, 20, vesk::kFontStyleUnderline);
  const GlyphSet& set = r.set();
  r->Print(10, 10, "a", vesk::kWhite);
  // Brightness 0 everywhere: glyph and underline come out black.
  EXPECT_EQ(window_->CountLit(), 0);
  // The control: the same text at full brightness must show its underline, so the black result
  // above came from the shading.
  vesk::GradientFont bright(font_->GetFace(), false, 1.0f, 1.0f);
  HeldRenderer b(&bright, 20, vesk::kFontStyleUnderline);
  b->Print(10, 10, "a", vesk::kWhite);
  int row = 10 + set.ascent + set.underline_offset;
  EXPECT_EQ(window_->ReadPixel(10 - set.x1['a'] + 2, row), (Rgba{255, 255, 255, 255}));
}

}  // namespace
