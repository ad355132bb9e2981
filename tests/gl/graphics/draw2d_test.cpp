// The 2D drawing helpers, drawn into a real context and read back.
#include "marl/vesk/graphics/Draw2d.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GlTestWindow.h"
#include "marl/vesk/graphics/QuadBatch.h"

namespace {

using gltest::GlTestWindow;
using gltest::Rgba;
using vesk::Color;
using vesk::Image;
using vesk::Texture;

// Alpha is 255 although BeginFrame clears it to 0: glReadPixels returns full alpha when the buffer
// stores no alpha bits, and the exact comparisons here depend on that.
constexpr Rgba kBlackPixel = {0, 0, 0, 255};
constexpr Rgba kWhitePixel = {255, 255, 255, 255};

// A 32-bit image whose pixel (x, y) is (8x, 8y, 200, 255): every pixel distinct.
std::unique_ptr<Image> GradientImage(int width, int height) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distinct values hold up to a size of 32: 8 * 31 is 248, while 8 * 32 would wrap to 0 in a
      // byte.
      pixels.insert(pixels.end(), {static_cast<uint8_t>(8 * x), static_cast<uint8_t>(8 * y), 200, 255});
    }
  }
  return std::make_unique<Image>(pixels.data(), width, height, 32);
}

// A 32-bit image, left half red and right half green.
std::unique_ptr<Image> HalvesImage(int width, int height) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At width 16, columns 0 to 7 are red and 8 to 15 green; an odd width gives the extra column
      // to green.
      bool left = x < width / 2;
      pixels.insert(pixels.end(),
                    {static_cast<uint8_t>(left ? 255 : 0), static_cast<uint8_t>(left ? 0 : 255), 0, 255});
    }
  }
  return std::make_unique<Image>(pixels.data(), width, height, 32);
}

// The expected window pixel for an opaque image pixel. It reads three bytes, so the image must
// have at least 24 bits per pixel; alpha is set to what the window reads back.
Rgba ImagePixel(const Image& image, int x, int y) {
  const uint8_t* p = image.Get(x, y);
  return {p[0], p[1], p[2], 255};
}

// One window, and so one OpenGL context, serves the whole suite. State a test changes carries over
// to the next one, which is why SetUp clears the frame and sets up culling again each time.
class Draw2dTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = new GlTestWindow(128, 128); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is drawn without a
    // window.
    ASSERT_TRUE(window_->IsOpen());
    window_->BeginFrame();
    // As the window pass draws: shapes wound counter-clockwise on screen are culled.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
  }
  void TearDown() override { glDisable(GL_CULL_FACE); }

  // The lit pixels of the top-left w x h area as a picture: '#' lit, '.' black.
  static std::vector<std::string> Picture(int w, int h) {
    std::vector<Rgba> pixels = window_->ReadRect(0, 0, w, h);
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Anything that differs from pure black counts as lit, so a partly blended edge pixel also
        // shows as '#'.
        if (!(pixels[y * w + x] == kBlackPixel)) rows[y][x] = '#';
      }
    }
    return rows;
  }

  // The window shows the image's own pixels, texel for pixel, from (left, top).
  static void ExpectImageAt(const Image& image, int left, int top) {
    int w = image.GetWidth(), h = image.GetHeight();
    std::vector<Rgba> drawn = window_->ReadRect(left, top, w, h);
    for (int y = 0; y < h; ++y) {
      // ASSERT_EQ returns from this helper alone: the first wrong pixel is reported and the
      // calling test carries on with its next check.
      for (int x = 0; x < w; ++x) ASSERT_EQ(drawn[y * w + x], ImagePixel(image, x, y)) << x << "," << y;
    }
  }

  static GlTestWindow* window_;
};

GlTestWindow* Draw2dTest::window_ = nullptr;

TEST_F(Draw2dTest, FillRectangleCoversBothCornersInEitherOrder) {
  // Both corners belong to the rectangle, so 2 to 5 is four pixels along each axis, and the larger
  // corner may come first.
  vesk::FillRectangle(5, 5, 2, 2, vesk::kWhite);
  std::vector<std::string> expected = {
      "........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........",
  };
  EXPECT_EQ(Picture(8, 8), expected);
  EXPECT_EQ(window_->ReadPixel(3, 3), kWhitePixel);
}

TEST_F(Draw2dTest, DrawLineOfOnePointLightsOnePixel) {
  vesk::SetColor(vesk::kWhite);
  // OpenGL's line rule leaves out the end pixel, so a plain line of zero length would light
  // nothing; the helper still has to light its point.
  vesk::DrawLine(3, 4, 3, 4);
  EXPECT_EQ(window_->CountLit(), 1);
  EXPECT_EQ(window_->ReadPixel(3, 4), kWhitePixel);
}

TEST_F(Draw2dTest, DrawLineLightsBothEnds) {
  vesk::SetColor(vesk::kWhite);
  vesk::DrawLine(1, 2, 6, 2);
  // Drawn upwards, from row 7 to row 4, so the end pixel is also checked when the line runs
  // towards smaller coordinates.
  vesk::DrawLine(0, 7, 0, 4);
  std::vector<std::string> expected = {
      "........", "........", ".######.", "........", "#.......", "#.......", "#.......", "#.......",
  };
  EXPECT_EQ(Picture(8, 8), expected);
}

TEST_F(Draw2dTest, DrawRectangleOutlinesTheInclusiveRectangle) {
  // Columns 1 to 6 and rows 1 to 5 give an outline 6 wide and 5 high, with its inside left black.
  vesk::DrawRectangle(1, 1, 6, 5, vesk::kWhite);
  std::vector<std::string> expected = {
      "........", ".######.", ".#....#.", ".#....#.", ".#....#.", ".######.", "........", "........",
  };
  EXPECT_EQ(Picture(8, 8), expected);
}

TEST_F(Draw2dTest, ThickRectangleOutlineGrowsInwardOrFillsASmallRectangle) {
  struct Case {
    int x1, y1, x2, y2, width_x, width_y;
    std::vector<std::string> expected;
  };
  // The first case has its corners reversed, with sides 2 wide and 1 high. In the second, widths 0
  // and -3 both act as 1. In the third, two sides of 2 need 4 pixels but the rectangle has 3, so
  // it is filled.
  const Case cases[] = {
      {8,
       6,
       1,
       1,
       2,
       1,
       {"..........", ".########.", ".##....##.", ".##....##.", ".##....##.", ".##....##.", ".########.",
        ".........."}},
      {1,
       1,
       4,
       4,
       0,
       -3,
       {"..........", ".####.....", ".#..#.....", ".#..#.....", ".####.....", "..........", "..........",
        ".........."}},
      {1,
       1,
       3,
       3,
       2,
       2,
       {"..........", ".###......", ".###......", ".###......", "..........", "..........", "..........",
        ".........."}},
  };
  for (const Case& c : cases) {
    window_->BeginFrame();
    vesk::DrawRectangle(c.x1, c.y1, c.x2, c.y2, c.width_x, c.width_y, vesk::kWhite);
    EXPECT_EQ(Picture(10, 8), c.expected) << c.x1 << "," << c.y1 << " " << c.width_x << "x" << c.width_y;
  }
}

TEST_F(Draw2dTest, ThickLineCoversItsWidthAndSquaresBothEnds) {
  struct Case {
    int x1, y1, x2, y2;
    float width;
    std::vector<std::string> expected;
  };
  // Width 0.2 draws like width 1. Width 3 reaches (3 - 1) / 2 = 1 pixel to each side and past each
  // end: the line from x = 2 to 5 lights columns 1 to 6 in rows 2 to 4. With both ends on (4, 4)
  // that leaves a 3 x 3 square.
  const Case cases[] = {
      {1,
       2,
       6,
       2,
       1,
       {"........", "........", ".######.", "........", "........", "........", "........", "........"}},
      {6,
       2,
       1,
       2,
       0.2f,
       {"........", "........", ".######.", "........", "........", "........", "........", "........"}},
      {2,
       3,
       5,
       3,
       3,
       {"........", "........", ".######.", ".######.", ".######.", "........", "........", "........"}},
      {3,
       5,
       3,
       1,
       3,
       {"..###...", "..###...", "..###...", "..###...", "..###...", "..###...", "..###...", "........"}},
      {4,
       4,
       4,
       4,
       3,
       {"........", "........", "........", "...###..", "...###..", "...###..", "........", "........"}},
  };
  for (const Case& c : cases) {
    // Each case needs a black frame, or pixels of the previous line would show up in its picture.
    window_->BeginFrame();
    vesk::DrawThickLine(c.x1, c.y1, c.x2, c.y2, c.width, vesk::kWhite);
    EXPECT_EQ(Picture(8, 8), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(Draw2dTest, SlantedThickLineLightsBothEndsAndItsMiddleOnly) {
  // The line runs 80 across and 40 down, so its middle is (50, 30). Its half-width is 2 pixels,
  // measured at right angles to the line.
  vesk::DrawThickLine(10, 10, 90, 50, 4, vesk::kWhite);
  for (auto [x, y] : {std::pair{10, 10}, std::pair{90, 50}, std::pair{50, 30}}) {
    EXPECT_EQ(window_->ReadPixel(x, y), kWhitePixel) << x << "," << y;
  }
  // Across the line from its middle, pixel centres 1.3 pixels off are inside and 3.6 outside.
  EXPECT_EQ(window_->ReadPixel(49, 31), kWhitePixel);
  EXPECT_EQ(window_->ReadPixel(48, 33), kBlackPixel);
  // This pixel is 6 rows below the start, which is about 5.4 pixels across the line and so well
  // outside the half-width.
  EXPECT_EQ(window_->ReadPixel(10, 16), kBlackPixel);
}

// Pixels at half a pixel inside and outside the edge: centre (64, 64), radii 20 and 12.
TEST_F(Draw2dTest, DiscCoversThePixelsWhoseCentresItHolds) {
  // The centre is the corner point between pixels, not the middle of one. Pixel 83 has its centre
  // at 83.5, 19.5 out and inside the radius of 20; pixel 84 is 20.5 out.
  vesk::FillDisc(64, 64, 20, 12, vesk::kWhite);
  for (auto [x, y] :
       {std::pair{64, 64}, std::pair{44, 64}, std::pair{83, 64}, std::pair{64, 52}, std::pair{64, 75}}) {
    EXPECT_EQ(window_->ReadPixel(x, y), kWhitePixel) << x << "," << y;
  }
  // The last point, (80, 74), lies within the disc's bounding box but outside the ellipse: (16.5 /
  // 20)² + (10.5 / 12)² is about 1.45, more than 1. It tells a disc from a filled rectangle.
  for (auto [x, y] :
       {std::pair{43, 64}, std::pair{84, 64}, std::pair{64, 51}, std::pair{64, 76}, std::pair{80, 74}}) {
    EXPECT_EQ(window_->ReadPixel(x, y), kBlackPixel) << x << "," << y;
  }
  // 764 pixel centres lie inside the ellipse; the rim's chords may cut off a few.
  EXPECT_NEAR(window_->CountLit(), 762, 3);
}

TEST_F(Draw2dTest, RingLeavesItsMiddleEmptyUnlessAsWideAsTheRadius) {
  vesk::DrawRing(64, 64, 20, 20, 5, 5, vesk::kWhite);
  // Lit from 15 to 20 pixels out from the centre, on each side.
  for (auto [x, y] :
       {std::pair{44, 64}, std::pair{48, 64}, std::pair{79, 64}, std::pair{83, 64}, std::pair{64, 44}}) {
    EXPECT_EQ(window_->ReadPixel(x, y), kWhitePixel) << x << "," << y;
  }
  // Pixels 49 and 78 have their centres 14.5 from the middle, just inside the hole; 43 and 84 are
  // 20.5 out, just past the rim.
  for (auto [x, y] :
       {std::pair{64, 64}, std::pair{49, 64}, std::pair{78, 64}, std::pair{43, 64}, std::pair{84, 64}}) {
    EXPECT_EQ(window_->ReadPixel(x, y), kBlackPixel) << x << "," << y;
  }
  window_->BeginFrame();
  // A ring as wide as its radius has an inner radius of 20 - 20 = 0, so no hole is left and the
  // centre is lit.
  vesk::DrawRing(64, 64, 20, 20, 20, 20, vesk::kWhite);
  EXPECT_EQ(window_->ReadPixel(64, 64), kWhitePixel);
}

// Half-transparent white over black: a pixel drawn twice would come out brighter.
TEST_F(Draw2dTest, HalfTransparentShapesCoverEachPixelOnce) {
  // Without blending the shapes would come out fully white, and the brightness check below would
  // say nothing about overlap.
  ASSERT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
  const Color half(1, 1, 1, 0.5f);
  // The four shapes lie apart from each other, so a pixel covered twice can come only from
  // overlapping pieces of a single shape.
  vesk::DrawRectangle(2, 2, 40, 30, 3, 4, half);
  vesk::DrawThickLine(50, 10, 120, 40, 5, half);
  vesk::DrawRing(64, 90, 30, 20, 6, 4, half);
  vesk::FillDisc(20, 100, 10, 10, half);
  std::vector<Rgba> pixels = window_->ReadRect(0, 0, 128, 128);
  int lit = 0;
  for (const Rgba& p : pixels) {
    if (p == kBlackPixel) continue;
    ++lit;
    // Half of 255 is 127.5, hence 128 give or take 1. With ordinary alpha blending, a second layer
    // would raise the pixel to about 191.
    ASSERT_NEAR(p.r, 128, 1);
  }
  // Guards against a pass with little or nothing drawn, since the loop skips black pixels. The
  // four shapes together cover roughly 1800.
  EXPECT_GT(lit, 1000);
}

TEST_F(Draw2dTest, StretchedTextureShowsOnlyTheImage) {
  // 30 x 30 pads to 32 x 32; stretched at 1:1 the image shows texel for pixel.
  std::unique_ptr<Image> image = GradientImage(30, 30);
  Texture texture(image.get(), GL_LINEAR, GL_LINEAR);
  // Corners are inclusive, so 10 to 39 and 20 to 49 are 30 pixels each, one for each texel of the
  // unpadded image.
  vesk::RenderTexture(10, 20, 39, 49, texture, vesk::kWhite);
  ExpectImageAt(*image, 10, 20);
  // The pixels just past the right and bottom edges stay black, so the two padding texels are not
  // drawn there.
  EXPECT_EQ(window_->ReadPixel(40, 20), kBlackPixel);
  EXPECT_EQ(window_->ReadPixel(10, 50), kBlackPixel);
}

TEST_F(Draw2dTest, StretchedTextureScalesUpWithoutPadding) {
  std::unique_ptr<Image> image = GradientImage(30, 30);
  Texture texture(image.get(), GL_NEAREST, GL_NEAREST);
  // 60 pixels show 30 texels, two pixels to a texel. Pixel 31 samples at 31.5 / 2 = 15.75, texel
  // 15, and pixel 17 at 8.75, texel 8.
  vesk::RenderTexture(0, 0, 59, 59, texture, vesk::kWhite);
  EXPECT_EQ(window_->ReadPixel(0, 0), ImagePixel(*image, 0, 0));
  // Were the padding stretched in as well, pixel 59 would sample 59.5 * 32 / 60, about 31.7, and
  // show texel 31 instead of 29.
  EXPECT_EQ(window_->ReadPixel(59, 0), ImagePixel(*image, 29, 0));
  EXPECT_EQ(window_->ReadPixel(59, 59), ImagePixel(*image, 29, 29));
  EXPECT_EQ(window_->ReadPixel(31, 17), ImagePixel(*image, 15, 8));
}

TEST_F(Draw2dTest, TiledTextureRepeatsAtItsOwnSize) {
  std::unique_ptr<Image> image = GradientImage(32, 32);
  Texture texture(image.get(), GL_LINEAR, GL_LINEAR);
  // 64 x 32 pixels hold two whole tiles side by side. At one texel per pixel, samples fall on
  // texel centres, so even linear filtering returns the exact image colours.
  vesk::RenderTiledTexture(0, 0, 63, 31, texture, vesk::kWhite);
  ExpectImageAt(*image, 0, 0);
  ExpectImageAt(*image, 32, 0);
  EXPECT_EQ(window_->ReadPixel(64, 0), kBlackPixel);
}

TEST_F(Draw2dTest, TiledTextureWithCornersReversedTilesAlike) {
  std::unique_ptr<Image> image = GradientImage(32, 32);
  Texture texture(image.get(), GL_NEAREST, GL_NEAREST);
  // The tiles must still start at the top-left and keep their direction; row 5 is compared in both
  // tiles.
  vesk::RenderTiledTexture(63, 31, 0, 0, texture, vesk::kWhite);
  std::vector<Rgba> drawn = window_->ReadRect(0, 0, 64, 32);
  for (int x = 0; x < 32; ++x) {
    EXPECT_EQ(drawn[5 * 64 + x], ImagePixel(*image, x, 5)) << x;
    EXPECT_EQ(drawn[5 * 64 + x + 32], ImagePixel(*image, x, 5)) << x;
  }
}

TEST_F(Draw2dTest, TiledTextureOfAnUnpaddedSizeIncludesThePadding) {
  // 30 x 30 in a 32 x 32 texture: each 30-pixel tile holds all 32 texels, so the
  // zero padding shows (transparent, hence black) at the end of every tile.
  std::unique_ptr<Image> image = GradientImage(30, 30);
  Texture texture(image.get(), GL_NEAREST, GL_NEAREST);
  vesk::RenderTiledTexture(0, 0, 59, 29, texture, vesk::kWhite);
  // Pixel 3 samples at 3.5 * 32 / 30, about 3.7, which is still texel 3, so its row matches the
  // image's. Pixel 30 starts the second tile at texel 0.
  EXPECT_EQ(window_->ReadPixel(0, 3), ImagePixel(*image, 0, 3));
  EXPECT_EQ(window_->ReadPixel(30, 3), ImagePixel(*image, 0, 3));
  // The last pixel of a tile samples at 29.5 * 32 / 30, about 31.5: texel 31, in the zero padding.
  EXPECT_EQ(window_->ReadPixel(29, 3), kBlackPixel);
  EXPECT_EQ(window_->ReadPixel(59, 3), kBlackPixel);
  // Texel 30 repeats the image's last column.
  EXPECT_EQ(window_->ReadPixel(28, 3), ImagePixel(*image, 29, 3));
}

TEST_F(Draw2dTest, RotatedTextureTurnsClockwiseAroundTheCentre) {
  // 20 x 10 centred on (50, 45); at 90 degrees it stands 10 wide and 20 tall.
  std::unique_ptr<Image> image = HalvesImage(16, 8);
  Texture texture(image.get(), GL_NEAREST, GL_NEAREST);
  vesk::RenderRotatedTexture(40, 40, 59, 49, 90, false, texture, vesk::kWhite);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(window_->LitBounds(&x1, &y1, &x2, &y2));
  // Five pixels either side of x = 50 span 45 to 55, so the last lit column is 54. Ten either side
  // of y = 45 span 35 to 55, so the last lit row is 54.
  EXPECT_EQ(x1, 45);
  EXPECT_EQ(x2, 54);
  EXPECT_EQ(y1, 35);
  EXPECT_EQ(y2, 54);
  // The image's left half (red) turns to the top, its right half (green) to the bottom.
  EXPECT_EQ(window_->ReadPixel(50, 38), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(window_->ReadPixel(50, 52), (Rgba{0, 255, 0, 255}));
}

TEST_F(Draw2dTest, MirroredRotatedTextureFlipsLeftAndRight) {
  std::unique_ptr<Image> image = HalvesImage(16, 8);
  Texture texture(image.get(), GL_NEAREST, GL_NEAREST);
  vesk::RenderRotatedTexture(40, 40, 59, 49, 0, true, texture, vesk::kWhite);
  // Mirroring puts the green half on the left; the unmirrored drawing below is the control, with
  // red on the left.
  EXPECT_EQ(window_->ReadPixel(42, 45), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(window_->ReadPixel(57, 45), (Rgba{255, 0, 0, 255}));
  window_->BeginFrame();
  vesk::RenderRotatedTexture(40, 40, 59, 49, 0, false, texture, vesk::kWhite);
  EXPECT_EQ(window_->ReadPixel(42, 45), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(window_->ReadPixel(57, 45), (Rgba{0, 255, 0, 255}));
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(window_->LitBounds(&x1, &y1, &x2, &y2));
  // At angle 0 the quad covers exactly the inclusive rectangle it was given, with no pixel lost or
  // added at its edges.
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{40, 40, 59, 49}));
}

// The queued quad lands where the drawn one does, pixel for pixel, in either direction.
TEST_F(Draw2dTest, QueuedRotatedTextureMatchesTheDrawnOne) {
  std::unique_ptr<Image> image = GradientImage(16, 8);
  Texture texture(image.get(), GL_NEAREST, GL_NEAREST);
  // A right angle, a slanted angle and a negative one, each plain and mirrored, make six
  // comparisons.
  for (float degrees : {90.0f, 30.0f, -135.0f}) {
    for (bool is_mirrored : {false, true}) {
      window_->BeginFrame();
      vesk::RenderRotatedTexture(30, 40, 89, 69, degrees, is_mirrored, texture, vesk::kWhite);
      std::vector<Rgba> drawn = window_->ReadRect(0, 0, 128, 128);
      // The first drawing is saved in `drawn` and cleared away, so that it cannot hide a queued
      // quad that is missing or misplaced.
      window_->BeginFrame();
      // The filter passed here matches the one the texture was made with; another filter could
      // change the colours even with the quad in the right place.
      vesk::QueueRotatedTexture(30, 40, 89, 69, degrees, is_mirrored, texture, vesk::kWhite, GL_NEAREST);
      // The queue has to be flushed before the read-back, so that the quad is in the back buffer
      // when it is compared.
      vesk::FlushQuadBatch();
      EXPECT_TRUE(drawn == window_->ReadRect(0, 0, 128, 128)) << degrees << " " << is_mirrored;
    }
  }
  vesk::ReturnQuadBatchArrays();
}

TEST_F(Draw2dTest, ColourModulatesTheTexture) {
  std::unique_ptr<Image> image = HalvesImage(16, 8);
  Texture texture(image.get(), GL_NEAREST, GL_NEAREST);
  // Red at half alpha over black gives 255 * 0.5 = 127.5, while the green of the red half stays 0.
  vesk::RenderTexture(0, 0, 15, 7, texture, Color(1, 1, 1, 0.5f));
  Rgba left = window_->ReadPixel(2, 2);
  EXPECT_NEAR(left.r, 128, 1);
  EXPECT_EQ(left.g, 0);
}

// Every depth uploads with its own format: alpha, luminance + alpha, RGB and RGBA.
TEST_F(Draw2dTest, EveryImageDepthUploadsAndDraws) {
  struct Case {
    int bpp;
    std::vector<uint8_t> pixel;
    Color color;
    Rgba expected;
  };
  // Alpha-only texels carry no colour, so the 8-bit case takes its red from the drawing colour.
  // The 16-bit case spreads one luminance of 128 over red, green and blue. Alpha is 255 in each
  // case, so the black background does not mix in.
  const Case cases[] = {
      {8, {255}, Color(1, 0, 0), {255, 0, 0, 255}},
      {16, {128, 255}, vesk::kWhite, {128, 128, 128, 255}},
      {24, {10, 200, 30}, vesk::kWhite, {10, 200, 30, 255}},
      {32, {40, 50, 60, 255}, vesk::kWhite, {40, 50, 60, 255}},
  };
  for (const Case& c : cases) {
    window_->BeginFrame();
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
    // All 16 pixels are alike, so neither the filter nor stretching 4 texels over 8 pixels can
    // change the expected colour.
    Image image(pixels.data(), 4, 4, c.bpp);
    Texture texture(&image, GL_LINEAR, GL_LINEAR);
    EXPECT_NE(texture.GetGlId(), 0u);
    vesk::RenderTexture(0, 0, 7, 7, texture, c.color);
    EXPECT_EQ(window_->ReadPixel(3, 3), c.expected) << c.bpp;
  }
}

TEST_F(Draw2dTest, MipmappedTextureUploadsAndDraws) {
  std::unique_ptr<Image> image = GradientImage(32, 32);
  // The mipmap filter goes in the last argument, the minifying one; OpenGL does not accept it for
  // magnification.
  Texture texture(image.get(), GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
  ASSERT_NE(texture.GetGlId(), 0u);
  EXPECT_EQ(glIsTexture(texture.GetGlId()), GL_TRUE);
  // 32 texels over 8 pixels is 4 per pixel along each axis, so the texture is minified and its
  // mipmap levels come into use.
  vesk::RenderTexture(0, 0, 7, 7, texture, vesk::kWhite);
  Rgba drawn = window_->ReadPixel(4, 4);
  // Minified eightfold: a blend of the whole image.
  EXPECT_NEAR(drawn.b, 200, 2);
  // Red and green vary over the image, so their blend depends on the level sampled; the bound is
  // loose and mainly rules out a black or missing level. Blue is 200 in every texel and can be
  // checked closely.
  EXPECT_GT(drawn.r, 40);
  EXPECT_GT(drawn.g, 40);
}

TEST_F(Draw2dTest, HelpersRestoreTexturingAndWrapModes) {
  std::unique_ptr<Image> image = GradientImage(8, 8);
  Texture texture(image.get(), GL_LINEAR, GL_LINEAR);
  vesk::RenderTexture(0, 0, 7, 7, texture, vesk::kWhite);
  vesk::RenderRotatedTexture(0, 0, 7, 7, 30, false, texture, vesk::kWhite);
  vesk::RenderTiledTexture(0, 0, 7, 7, texture, vesk::kWhite);
  EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
  EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);
  // glGetTexParameteriv reports on the bound texture, so this one must be bound before its wrap
  // modes are read.
  glBindTexture(GL_TEXTURE_2D, texture.GetGlId());
  GLint wrap_s = 0, wrap_t = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap_s);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap_t);
  EXPECT_EQ(wrap_s, GL_REPEAT);
  EXPECT_EQ(wrap_t, GL_REPEAT);
  // OpenGL keeps an error until it is fetched, so one check at the end covers the calls above as
  // well.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
