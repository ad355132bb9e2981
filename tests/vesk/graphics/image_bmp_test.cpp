// BMP files built byte by byte: depths, masks, palettes and run-length data.
#include <gtest/gtest.h>

#include "marl/vesk/graphics/ImageDecoders.h"
#include "tests/vesk/graphics/ImageTestUtil.h"

using imagetest::Bytes;
using imagetest::LoadBytes;
using imagetest::MakeBmp;
using imagetest::PixelOf;
using imagetest::PutLe32;

namespace {

constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitfields = 3;

// Palette entry i is the colour (i, 2i, 3i), stored blue first.
Bytes Palette(int entries, int entry_size = 4) {
  Bytes out;
  for (int i = 0; i < entries; i++) {
    out.push_back(static_cast<uint8_t>(3 * i));
    out.push_back(static_cast<uint8_t>(2 * i));
    out.push_back(static_cast<uint8_t>(i));
    if (entry_size == 4) out.push_back(0);
  }
  return out;
}

Bytes Entry(int i) {
  return {static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(3 * i)};
}

Bytes Masks(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  Bytes out;
  for (uint32_t mask : {red, green, blue, alpha}) PutLe32(&out, mask);
  return out;
}

TEST(BmpDecode, ThreePixelRowsCarryThreeBytesOfPadding) {
  // Bottom row first; each row is 9 bytes of pixels and 3 of padding.
  Bytes rows = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0xEE, 0xEE, 0xEE,
                10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE};
  Bytes file = MakeBmp(3, 2, 24, 0, {}, rows);
  auto image = LoadBytes(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBpp(), 24);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{12, 11, 10}));
  EXPECT_EQ(PixelOf(*image, 2, 0), (Bytes{18, 17, 16}));
  EXPECT_EQ(PixelOf(*image, 0, 1), (Bytes{3, 2, 1}));
  EXPECT_EQ(PixelOf(*image, 2, 1), (Bytes{9, 8, 7}));
  file.pop_back();  // a short last row
  EXPECT_EQ(LoadBytes(file), nullptr);
}

TEST(BmpDecode, ThirtyTwoBitsWithZeroFourthBytesAreTransparent) {
  auto image = LoadBytes(MakeBmp(2, 1, 32, 0, {}, {10, 20, 30, 0, 40, 50, 60, 0}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBpp(), 32);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{30, 20, 10, 0}));
  EXPECT_EQ(PixelOf(*image, 1, 0), (Bytes{60, 50, 40, 0}));
}

TEST(BmpDecode, ThirtyTwoBitMasks) {
  const Bytes pixel = {0x12, 0x34, 0x56, 0x78};  // little-endian 0x78563412
  struct Case {
    Bytes masks;
    Bytes want;
  };
  const Case cases[] = {
      {Masks(0xFF0000, 0xFF00, 0xFF, 0xFF000000), {0x56, 0x34, 0x12, 0x78}},
      {Masks(0xFF, 0xFF00, 0xFF0000, 0xFF000000), {0x12, 0x34, 0x56, 0x78}},
      // A channel without a mask is 0; no alpha mask means opaque.
      {Masks(0, 0xFF00, 0xFF, 0xFF000000), {0, 0x34, 0x12, 0x78}},
      {Masks(0xFF0000, 0xFF00, 0xFF, 0), {0x56, 0x34, 0x12, 255}},
      // Wider fields keep their top eight bits (10-10-10-2).
      {Masks(0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000), {0xE1, 0x63, 0x04, 0x55}},
  };
  for (const Case& c : cases) {
    auto image = LoadBytes(MakeBmp(1, 1, 32, kBitfields, c.masks, pixel));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(PixelOf(*image, 0, 0), c.want);
  }
}

TEST(BmpDecode, FiveAndSixBitChannelsAreWidenedToEightBits) {
  // 0x7FFF: all ones; (16, 1, 0); (1, 30, 31).
  const Bytes pixels = {0xFF, 0x7F, 0x20, 0x40, 0xDF, 0x07, 0, 0};
  const Bytes want[3] = {{255, 255, 255}, {132, 8, 0}, {8, 247, 255}};
  for (int bit_count : {15, 16}) {
    auto image = LoadBytes(MakeBmp(3, 1, bit_count, 0, {}, pixels));
    ASSERT_NE(image, nullptr) << bit_count;
    EXPECT_EQ(image->GetBpp(), 24);
    for (int x = 0; x < 3; x++) EXPECT_EQ(PixelOf(*image, x, 0), want[x]) << bit_count << " bits, x " << x;
  }
  // 5-6-5: green 32 of 63 widens to 130.
  auto image =
      LoadBytes(MakeBmp(2, 1, 16, kBitfields, Masks(0xF800, 0x7E0, 0x1F, 0), {0xFF, 0xFF, 0x00, 0x04}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 0, 0), (Bytes{255, 255, 255}));
  EXPECT_EQ(PixelOf(*image, 1, 0), (Bytes{0, 130, 0}));
}

TEST(BmpDecode, FixedLayoutWhereNoMasksApply) {
  // Pixel data after a gap (uncompressed), and 24 bits with a compression field
  // that asks for masks: neither reads masks.
  struct Case {
    int bit_count;
    uint32_t compression;
    Bytes extra;
    Bytes want;
  };
  const Case cases[] = {
      {24, 0, Bytes(8, 0xAB), {0x33, 0x22, 0x11}},
      {24, kBitfields, Bytes(16, 0), {0x33, 0x22, 0x11}},
      {32, 0, Bytes(8, 0xAB), {0x33, 0x22, 0x11, 0x44}},
      {16, 0, Bytes(8, 0xAB), {66, 132, 140}},  // 0x2211: red 8, green 16, blue 17
  };
  for (const Case& c : cases) {
    auto image = LoadBytes(MakeBmp(1, 1, c.bit_count, c.compression, c.extra, {0x11, 0x22, 0x33, 0x44}));
    ASSERT_NE(image, nullptr) << c.bit_count;
    EXPECT_EQ(PixelOf(*image, 0, 0), c.want) << c.bit_count << " bits, compression " << c.compression;
  }
}

TEST(BmpDecode, PalettedDepthsPackIndicesHighBitsFirst) {
  struct Case {
    int bit_count;
    Bytes row;
    std::vector<int> indices;
  };
  const Case cases[] = {
      {1, {0xA0, 0, 0, 0}, {1, 0, 1, 0}},
      {4, {0x1F, 0x70, 0, 0}, {1, 15, 7, 0}},
      {8, {3, 255, 0, 128}, {3, 255, 0, 128}},
  };
  for (const Case& c : cases) {
    auto image = LoadBytes(MakeBmp(4, 1, c.bit_count, 0, Palette(1 << c.bit_count), c.row));
    ASSERT_NE(image, nullptr) << c.bit_count;
    for (int x = 0; x < 4; x++)
      EXPECT_EQ(PixelOf(*image, x, 0), Entry(c.indices[x])) << c.bit_count << " x " << x;
  }
}

TEST(BmpDecode, CoreHeaderHasThreeBytePaletteEntries) {
  Bytes file = {'B', 'M'};
  PutLe32(&file, 0);
  PutLe32(&file, 0);
  PutLe32(&file, 14 + 12 + 256 * 3);
  PutLe32(&file, 12);
  for (uint32_t value : {2u, 1u, 1u, 8u}) imagetest::PutLe16(&file, value);  // width, height, planes, bits
  Bytes palette = Palette(256, 3);
  file.insert(file.end(), palette.begin(), palette.end());
  file.insert(file.end(), {9, 77, 0, 0});
  auto image = LoadBytes(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 0, 0), Entry(9));
  EXPECT_EQ(PixelOf(*image, 1, 0), Entry(77));
}

TEST(BmpDecode, RunLength8) {
  const Bytes data = {
      3, 5,               // bottom row: three of index 5
      0, 0,               // end of line
      0, 3,  7, 8, 9, 0,  // absolute run of three, padded to an even count
      0, 0,               // end of line
      0, 2,  2, 0,        // move right by two
      5, 10,              // five of index 10: two fit, the rest fall off the row
      0, 1,               // end of bitmap
  };
  auto image = LoadBytes(MakeBmp(4, 3, 8, kRle8, Palette(256), data));
  ASSERT_NE(image, nullptr);
  const int want[3][4] = {{0, 0, 10, 10}, {7, 8, 9, 0}, {5, 5, 5, 0}};
  for (int y = 0; y < 3; y++) {
    for (int x = 0; x < 4; x++) EXPECT_EQ(PixelOf(*image, x, y), Entry(want[y][x])) << x << "," << y;
  }
}

TEST(BmpDecode, RunLength4) {
  const Bytes data = {
      3, 0x12,                       // 1, 2, 1
      0, 5,    0x34, 0x56, 0x70, 0,  // absolute run of five nibbles in three bytes, padded
      0, 1,
  };
  auto image = LoadBytes(MakeBmp(8, 1, 4, kRle4, Palette(16), data));
  ASSERT_NE(image, nullptr);
  const int want[8] = {1, 2, 1, 3, 4, 5, 6, 7};
  for (int x = 0; x < 8; x++) EXPECT_EQ(PixelOf(*image, x, 0), Entry(want[x])) << x;
}

TEST(BmpDecode, BadRunLengthDataFails) {
  const Bytes cases[] = {
      {0, 2, 4, 0, 0, 1},  // moves to x = width
      {0, 2, 0, 3, 0, 1},  // moves below the last row
      {2, 1, 0, 0},        // no end of bitmap
      {0, 5, 1, 2},        // absolute run cut short
  };
  for (const Bytes& data : cases) EXPECT_EQ(LoadBytes(MakeBmp(4, 2, 8, kRle8, Palette(256), data)), nullptr);
}

TEST(BmpDecode, RunsPastTheTopRowAreDropped) {
  Bytes data;
  for (int i = 0; i < 10; i++) data.insert(data.end(), {255, 1, 0, 0});
  data.insert(data.end(), {0, 1});
  auto image = LoadBytes(MakeBmp(3, 2, 8, kRle8, Palette(256), data));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(*image, 2, 0), Entry(1));
  imagetest::ExpectEdgePadding(*image);
}

TEST(BmpDecode, RefusedHeaders) {
  const Bytes cases[] = {
      MakeBmp(2, -2, 24, 0, {}, Bytes(16, 0)),  // top-down
      MakeBmp(-2, 2, 24, 0, {}, Bytes(16, 0)),      MakeBmp(65537, 1, 24, 0, {}, {}),
      MakeBmp(2, 2, 2, 0, {}, Bytes(16, 0)),         // unsupported depth
      MakeBmp(65536, 65536, 24, 0, {}, {}),          // too many pixels
      MakeBmp(2, 2, 24, 0, {}, Bytes(15, 0)),        // short data
      {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0},  // short header
  };
  for (const Bytes& file : cases) EXPECT_EQ(LoadBytes(file), nullptr);
}

TEST(BmpDecode, EmptyBitmapLoads) {
  auto image = LoadBytes(MakeBmp(0, 0, 24, 0, {}, {}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 0);
  EXPECT_EQ(image->GetInternalWidth(), 4);
}

TEST(ImageLimits, PaddedAreaIsCapped) {
  EXPECT_TRUE(vesk::IsLoadableSize(8192, 8192));
  EXPECT_TRUE(vesk::IsLoadableSize(65536, 1024));
  EXPECT_TRUE(vesk::IsLoadableSize(0, 0));
  EXPECT_FALSE(vesk::IsLoadableSize(8193, 8192));
  EXPECT_FALSE(vesk::IsLoadableSize(65536, 1025));
  EXPECT_FALSE(vesk::IsLoadableSize(65537, 1));
  EXPECT_FALSE(vesk::IsLoadableSize(-1, 1));
  // Run-length data can describe a large empty image in a few bytes.
  EXPECT_NE(LoadBytes(MakeBmp(300, 300, 8, kRle8, Palette(256), {0, 1})), nullptr);
  EXPECT_EQ(LoadBytes(MakeBmp(8193, 8193, 8, kRle8, Palette(256), {0, 1})), nullptr);
}

}  // namespace
