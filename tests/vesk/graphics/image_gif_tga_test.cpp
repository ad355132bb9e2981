// GIF and TGA files built byte by byte.
#include <gtest/gtest.h>

#include "tests/vesk/graphics/ImageTestUtil.h"

using imagetest::Bytes;
using imagetest::GifCode;
using imagetest::LoadBytes;
using imagetest::MakeGif;
using imagetest::MakeTgaHeader;
using imagetest::PixelOf;

namespace {

// Minimum code size 2: clear is 4, end is 5, codes start 3 bits wide.
constexpr int kClear = 4;
constexpr int kEnd = 5;

std::vector<GifCode> Codes3(std::initializer_list<int> codes) {
  std::vector<GifCode> out;
  for (int code : codes) out.push_back({code, 3});
  return out;
}

TEST(GifDecode, BackgroundIndexIsNotTransparent) {
  // Indices 0 1 / 2 3 with a clear code after every two literals; background 0.
  auto image = LoadBytes(MakeGif(2, 2, 0, -1, Codes3({kClear, 0, 1, kClear, 2, 3, kEnd})));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBpp(), 32);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{10, 20, 30, 255}));
  EXPECT_EQ(PixelOf(*image, 1, 0), (Bytes{40, 50, 60, 255}));
  EXPECT_EQ(PixelOf(*image, 0, 1), (Bytes{70, 80, 90, 255}));
  EXPECT_EQ(PixelOf(*image, 1, 1), (Bytes{200, 210, 220, 255}));
}

TEST(GifDecode, ControlExtensionNamesTheTransparentIndex) {
  auto image = LoadBytes(MakeGif(2, 2, 0, 1, Codes3({kClear, 0, 1, kClear, 2, 3, kEnd})));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{10, 20, 30, 255}));
  EXPECT_EQ(image->Get(1, 0)[3], 0);
  // Its colour is filled from its neighbours, not taken from the palette.
  EXPECT_NE(PixelOf(*image, 1, 0), (Bytes{40, 50, 60, 0}));
}

TEST(GifDecode, CodeDefinedByItsOwnUse) {
  // After literal 0, code 6 is the entry being defined: "0" + "0".
  auto image = LoadBytes(MakeGif(3, 1, 0, -1, Codes3({kClear, 0, 6, kEnd})));
  ASSERT_NE(image, nullptr);
  for (int x = 0; x < 3; x++) EXPECT_EQ(PixelOf(*image, x, 0), (Bytes{10, 20, 30, 255})) << x;
}

TEST(GifDecode, TableEntriesAndWiderCodes) {
  // 0 1 make entry 6 = "0 1"; 6 makes 7 = "1 0", and the width grows to 4 bits at 8.
  std::vector<GifCode> codes = {{kClear, 3}, {0, 3}, {1, 3}, {6, 3}, {7, 4}, {kEnd, 4}};
  auto image = LoadBytes(MakeGif(6, 1, 0, -1, codes));
  ASSERT_NE(image, nullptr);
  const int want[6] = {0, 1, 0, 1, 1, 0};
  for (int x = 0; x < 6; x++) EXPECT_EQ(image->Get(x, 0)[0], want[x] ? 40 : 10) << x;
}

TEST(GifDecode, InterlacedRowsComeInFourPasses) {
  // Eight rows of one pixel: file order 0, 4, 2, 6, 1, 3, 5, 7.
  std::vector<GifCode> codes;
  const int file_rows[8] = {0, 4, 2, 6, 1, 3, 5, 7};
  for (int row : file_rows) {
    codes.push_back({kClear, 3});
    codes.push_back({row % 4, 3});
  }
  codes.push_back({kEnd, 3});
  auto image = LoadBytes(MakeGif(1, 8, 0, -1, codes, 2, true));
  ASSERT_NE(image, nullptr);
  const uint8_t reds[4] = {10, 40, 70, 200};
  for (int y = 0; y < 8; y++) EXPECT_EQ(image->Get(0, y)[0], reds[y % 4]) << y;
}

TEST(GifDecode, BadDataFails) {
  const Bytes cases[] = {
      MakeGif(2, 2, 0, -1, Codes3({kClear, 0, 1, kEnd})),                   // ends early
      MakeGif(2, 2, 0, -1, Codes3({kClear, 0, 7, 1, 1, kEnd})),             // code beyond the table
      MakeGif(2, 2, 0, -1, Codes3({kClear, 6, 1, 1, 1, kEnd})),             // table code first
      MakeGif(2, 1, 0, -1, {{512, 10}, {300, 10}, {1, 10}, {513, 10}}, 9),  // index above 255
      MakeGif(2, 1, 0, -1, Codes3({kClear, 0, 0, kEnd}), 13),               // code size above 12
      {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B},            // no image
  };
  for (const Bytes& file : cases) EXPECT_EQ(LoadBytes(file), nullptr);
}

TEST(GifDecode, CodeSizeTwelveDecodesNothingOutOfBounds) {
  // Clear is 4096 and literals are 12 bits wide; any literal above 255 fails.
  EXPECT_EQ(LoadBytes(MakeGif(1, 1, 0, -1, {{4096, 13}, {300, 13}, {4097, 13}}, 12)), nullptr);
  auto image = LoadBytes(MakeGif(1, 1, 0, -1, {{4096, 13}, {3, 13}, {4097, 13}}, 12));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{200, 210, 220, 255}));
}

Bytes Bgr(uint8_t b, uint8_t g, uint8_t r) { return {b, g, r}; }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(TgaDecode, RunHeader0x81MakesTwoCopies) {
  Bytes file = Concat({MakeTgaHeader(10, 3, 1, 24, 0), {0x81}, Bgr(1, 2, 3), {0x00}, Bgr(4, 5, 6)});
  auto image = LoadBytes(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{3, 2, 1}));
  EXPECT_EQ(PixelOf(*image, 1, 0), (Bytes{3, 2, 1}));
  EXPECT_EQ(PixelOf(*image, 2, 0), (Bytes{6, 5, 4}));
}

TEST(TgaDecode, RunsAreCutAtTheLastPixel) {
  // A repeat of 4 and a literal run of 3 for 2 x 1 and 3 x 1 images.
  auto repeat = LoadBytes(Concat({MakeTgaHeader(10, 2, 1, 24, 0), {0x83}, Bgr(1, 2, 3)}));
  ASSERT_NE(repeat, nullptr);
  EXPECT_EQ(PixelOf(*repeat, 1, 0), (Bytes{3, 2, 1}));
  imagetest::ExpectEdgePadding(*repeat);
  auto literal = LoadBytes(Concat({MakeTgaHeader(10, 2, 1, 24, 0), {0x02}, Bgr(1, 2, 3), Bgr(4, 5, 6)}));
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(PixelOf(*literal, 1, 0), (Bytes{6, 5, 4}));
}

TEST(TgaDecode, RowsAreTakenInFileOrderWhateverTheOriginBit) {
  for (uint8_t descriptor : {0x00, 0x20}) {
    Bytes file = Concat({MakeTgaHeader(2, 1, 2, 32, descriptor), {1, 2, 3, 4, 5, 6, 7, 8}});
    auto image = LoadBytes(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetBpp(), 32);
    EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{3, 2, 1, 4}));
    EXPECT_EQ(PixelOf(*image, 0, 1), (Bytes{7, 6, 5, 8}));
  }
}

TEST(TgaDecode, IdFieldIsSkipped) {
  Bytes file = Concat({MakeTgaHeader(2, 1, 1, 24, 0), Bgr(1, 2, 3)});
  file[0] = 3;
  file.insert(file.begin() + 18, {'a', 'b', 'c'});
  auto image = LoadBytes(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{3, 2, 1}));
}

TEST(TgaDecode, SixteenBitPixelsAreWidened) {
  // x1r5g5b5 little-endian: all ones; red 16, green 1, blue 0.
  for (int type : {2, 10}) {
    Bytes pixels = type == 2 ? Bytes{0xFF, 0xFF, 0x20, 0x40} : Bytes{0x01, 0xFF, 0xFF, 0x20, 0x40};
    auto image = LoadBytes(Concat({MakeTgaHeader(type, 2, 1, 16, 0), pixels}));
    ASSERT_NE(image, nullptr) << type;
    EXPECT_EQ(image->GetBpp(), 24);
    EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{255, 255, 255}));
    EXPECT_EQ(PixelOf(*image, 1, 0), (Bytes{132, 8, 0}));
  }
}

TEST(TgaDecode, RefusedFiles) {
  const Bytes cases[] = {
      Concat({MakeTgaHeader(2, 2, 1, 24, 0), Bgr(1, 2, 3)}),           // short raw data
      Concat({MakeTgaHeader(10, 3, 1, 24, 0), {0x81}, Bgr(1, 2, 3)}),  // runs end early
      Concat({MakeTgaHeader(2, 1, 1, 8, 0), {7}}),                     // depth 8
      MakeTgaHeader(2, 65535, 65535, 24, 0),                           // too many pixels
      {0, 0, 2, 0, 0, 0, 0, 0, 0, 0},                                  // short header
  };
  for (const Bytes& file : cases) EXPECT_EQ(LoadBytes(file), nullptr);
}

}  // namespace
