// The padded raster: construction, padding, resampling and the transparent fill.
#include <gtest/gtest.h>

#include <string>

#include "tests/vesk/graphics/ImageTestUtil.h"

using imagetest::Bytes;
using imagetest::PixelOf;
using vesk::Image;

namespace {

TEST(Image, InternalSizeIsAPowerOfTwoOfAtLeastFour) {
  // 0 and 1 give the minimum of 4, an exact power stays as it is and one more than a power
  // doubles: 64 stays 64, 65 gives 128.
  const int cases[][2] = {{0, 4},   {1, 4},   {4, 4},    {5, 8},        {8, 8},
                          {63, 64}, {64, 64}, {65, 128}, {65536, 65536}};
  for (const auto& c : cases) EXPECT_EQ(Image::InternalSize(c[0]), c[1]) << c[0];
}

TEST(Image, SizedConstructorIsAllZero) {
  Image image(5, 3, 16);
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetHeight(), 3);
  EXPECT_EQ(image.GetInternalWidth(), 8);
  EXPECT_EQ(image.GetInternalHeight(), 4);
  EXPECT_EQ(image.GetBpp(), 16);
  // The 5 x 3 image is stored as 8 x 4 pixels of 2 bytes, so the 64 bytes checked include the
  // padding.
  Bytes all(image.GetPixels(), image.GetPixels() + 8 * 4 * 2);
  EXPECT_EQ(all, Bytes(64, 0));
}

TEST(Image, GetAddressesPaddedRows) {
  Image image(5, 3, 24);
  EXPECT_EQ(image.Get(0, 0), image.GetPixels());
  // The row step is the internal width 8, not the visible 5: (2, 1) lies (2 + 8) * 3 = 30 bytes
  // in.
  EXPECT_EQ(image.Get(2, 1) - image.GetPixels(), (2 + 1 * 8) * 3);
  const Image& constant = image;
  EXPECT_EQ(constant.Get(4, 2) - constant.GetPixels(), (4 + 2 * 8) * 3);
}

TEST(Image, OneByOneRepeatsThePixelOnceRightAndOnceDown) {
  const uint8_t pixel[4] = {10, 20, 30, 40};
  Image image(pixel, 1, 1, 32);
  ASSERT_EQ(image.GetInternalWidth(), 4);
  ASSERT_EQ(image.GetInternalHeight(), 4);
  const Bytes p(pixel, pixel + 4);
  const Bytes zero(4, 0);
  for (int y = 0; y < 4; y++) {
    for (int x = 0; x < 4; x++) {
      // The pixel appears at (0, 0), (1, 0), (0, 1) and (1, 1); padding further out stays zero.
      EXPECT_EQ(PixelOf(image, x, y), x < 2 && y < 2 ? p : zero) << x << "," << y;
    }
  }
}

TEST(Image, SixtyFourSquareIsCopiedWithoutPadding) {
  Bytes pixels(64 * 64 * 3);
  // 7 is odd, so 256 bytes in a row take 256 different values and a copy shifted by a few bytes
  // shows.
  for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<uint8_t>(i * 7 + 3);
  Image image(pixels.data(), 64, 64, 24);
  EXPECT_EQ(image.GetInternalWidth(), 64);
  EXPECT_EQ(image.GetInternalHeight(), 64);
  EXPECT_EQ(Bytes(image.GetPixels(), image.GetPixels() + pixels.size()), pixels);
}

TEST(Image, PixelConstructorPadsEveryDepth) {
  for (int bpp : {8, 16, 24, 32}) {
    const int width = 5, height = 3, bytes = bpp / 8;
    Bytes pixels(static_cast<size_t>(width * height * bytes));
    // The values run from 1 to at most 60, so none is zero and none can be mistaken for unfilled
    // storage.
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<uint8_t>(i + 1);
    Image image(pixels.data(), width, height, bpp);
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        const uint8_t* want = pixels.data() + (y * width + x) * bytes;
        ASSERT_EQ(PixelOf(image, x, y), Bytes(want, want + bytes)) << bpp << " bpp at " << x << "," << y;
      }
    }
    imagetest::ExpectEdgePadding(image);
  }
}

TEST(Image, EmptyImagesHaveAllZeroPadding) {
  const uint8_t none[1] = {0};
  // With a side of zero there is no edge pixel to repeat, so the padding must stay zero; a 0 x 5
  // image still gets storage of 4 x 8.
  for (auto size : {std::pair<int, int>{0, 0}, {0, 5}, {5, 0}}) {
    Image image(none, size.first, size.second, 32);
    EXPECT_EQ(image.GetInternalWidth(), Image::InternalSize(size.first));
    Bytes all(image.GetPixels(),
              image.GetPixels() + image.GetInternalWidth() * image.GetInternalHeight() * 4);
    EXPECT_EQ(all, Bytes(all.size(), 0));
  }
}

TEST(Image, DepthOutsideTheFourIsAnAssertion) {
  for (int bpp : {0, 12, 40}) {
    // A failed assertion ends the process with code 255, so the constructor runs in a child and
    // its output is searched.
    auto child = testsupport::RunInChild([bpp] { Image image(2, 2, bpp); });
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exit_code, 255);
    EXPECT_NE(child.out.find("Assertion failed on line #"), std::string::npos);
    EXPECT_NE(child.out.find("bpp_ > 0 && bpp_ <= 32 && bpp%8 == 0."), std::string::npos) << child.out;
  }
}

// A 2 x 1 image of the given depth holding `first` and `second`.
Image MakePair(int bpp, const Bytes& first, const Bytes& second) {
  Bytes pixels = first;
  pixels.insert(pixels.end(), second.begin(), second.end());
  return Image(pixels.data(), 2, 1, bpp);
}

TEST(Image, CreateResizedConvertsBetweenDepths) {
  struct Case {
    int from_bpp;
    Bytes from;
    int to_bpp;
    Bytes to;
  };
  // 8 bits hold alpha alone, 16 hold luminance and alpha. Missing colour becomes white and missing
  // alpha 255; colour becomes luminance by the whole-number average of the channels: (30 + 60 +
  // 91) / 3 = 60 and (10 + 20 + 31) / 3 = 20.
  const Case cases[] = {
      {8, {100}, 32, {255, 255, 255, 100}},
      {8, {100}, 16, {255, 100}},
      {8, {100}, 24, {255, 255, 255}},
      {16, {90, 7}, 32, {90, 90, 90, 7}},
      {16, {90, 7}, 24, {90, 90, 90}},
      {16, {90, 7}, 8, {7}},
      {24, {30, 60, 91}, 16, {60, 255}},
      {24, {30, 60, 91}, 32, {30, 60, 91, 255}},
      {24, {30, 60, 91}, 8, {255}},
      {32, {10, 20, 30, 40}, 8, {40}},
      {32, {10, 20, 30, 40}, 24, {10, 20, 30}},
      {32, {10, 20, 31, 40}, 16, {20, 40}},
      {32, {10, 20, 30, 40}, 32, {10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    Image source = MakePair(c.from_bpp, c.from, c.from);
    std::unique_ptr<Image> result(source.CreateResized(2, 1, c.to_bpp));
    ASSERT_EQ(result->GetBpp(), c.to_bpp);
    EXPECT_EQ(PixelOf(*result, 0, 0), c.to) << c.from_bpp << " -> " << c.to_bpp;
    EXPECT_EQ(PixelOf(*result, 1, 0), c.to) << c.from_bpp << " -> " << c.to_bpp;
  }
}

TEST(Image, CreateResizedTakesTheNearestPixelAndPads) {
  Bytes pixels(4 * 2);
  for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<uint8_t>(10 * (i + 1));
  Image source(pixels.data(), 4, 2, 8);  // rows 10 20 30 40 / 50 60 70 80
  std::unique_ptr<Image> smaller(source.CreateResized(2, 1, 8));
  EXPECT_EQ(*smaller->Get(0, 0), 10);
  // Column 1 of 2 comes from source column 1 * 4 / 2 = 2, hence 30 and not an average.
  EXPECT_EQ(*smaller->Get(1, 0), 30);
  std::unique_ptr<Image> larger(source.CreateResized(6, 3, 8));
  // Source positions round down: x * 4 / 6 gives columns 0 0 1 2 2 3, and y * 2 / 3 gives rows 0 0
  // 1.
  const int want[3][6] = {{10, 10, 20, 30, 30, 40}, {10, 10, 20, 30, 30, 40}, {50, 50, 60, 70, 70, 80}};
  for (int y = 0; y < 3; y++) {
    for (int x = 0; x < 6; x++) EXPECT_EQ(*larger->Get(x, y), want[y][x]) << x << "," << y;
  }
  EXPECT_EQ(larger->GetInternalWidth(), 8);
  imagetest::ExpectEdgePadding(*larger);
}

TEST(Image, TransparentFillAveragesNeighboursInPlaceWithWrapping) {
  // 4 x 4 has no padding, so the wrap reaches the opposite edges.
  Bytes pixels(4 * 4 * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 90;
    pixels[i + 1] = 9;
    pixels[i + 3] = 255;
  }
  for (int x : {0, 1}) {
    for (int c = 0; c < 4; c++) pixels[x * 4 + c] = 0;
  }
  Image image(pixels.data(), 4, 4, 32);
  image.FillTransparentColors();
  // (0, 0): seven opaque neighbours of 90 and two zeros. (1, 0) then sees the new
  // (0, 0) = 70: (7 * 90 + 70) / 9.
  EXPECT_EQ(PixelOf(image, 0, 0), (Bytes{70, 7, 0, 0}));
  // Quotients are cut, not rounded: red is 700 / 9 = 77.8, stored as 77. Green goes the same way,
  // 63 / 9 = 7 at (0, 0) and then (63 + 7) / 9 = 7.8, stored as 7.
  EXPECT_EQ(PixelOf(image, 1, 0), (Bytes{77, 7, 0, 0}));
  EXPECT_EQ(PixelOf(image, 2, 0), (Bytes{90, 9, 0, 255}));
}

TEST(Image, TransparentFillOnLuminanceAlpha) {
  Bytes pixels(4 * 4 * 2);
  for (size_t i = 0; i < pixels.size(); i += 2) {
    pixels[i] = 180;
    // Alpha 1 is enough to leave a pixel as it is; only 0 marks one for the fill.
    pixels[i + 1] = 1;
  }
  pixels[2 * (4 + 2)] = 0;  // (2, 1)
  pixels[2 * (4 + 2) + 1] = 0;
  Image image(pixels.data(), 4, 4, 16);
  image.FillTransparentColors();
  // Eight neighbours of 180 and the pixel's own 0 are divided by 9: 1440 / 9 = 160. The alpha
  // stays 0.
  EXPECT_EQ(PixelOf(image, 2, 1), (Bytes{160, 0}));
  EXPECT_EQ(PixelOf(image, 3, 1), (Bytes{180, 1}));
}

TEST(Image, TransparentFillNeedsAnAlphaChannel) {
  auto child = testsupport::RunInChild([] {
    // 24 bits have no alpha to tell which pixels to fill, so the call is an assertion failure.
    Image image(2, 2, 24);
    image.FillTransparentColors();
  });
  EXPECT_EQ(child.exit_code, 255);
  EXPECT_NE(child.out.find("bpp_ == 16 || bpp_ == 32."), std::string::npos) << child.out;
}

}  // namespace
