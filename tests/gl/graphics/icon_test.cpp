// Window icons: the 32 x 32 picture made from an image.
#include "marl/vesk/graphics/Icon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using vesk::Image;

// Copies GetBpp() / 8 bytes from the pixel, so comparing two results also compares the channel
// count: 4 values for a 32-bit image, 3 for a 24-bit one.
std::vector<uint8_t> PixelAt(const Image& image, int x, int y) {
  const uint8_t* p = image.Get(x, y);
  return std::vector<uint8_t>(p, p + image.GetBpp() / 8);
}

TEST(IconImage, ScalesToThirtyTwoSquareWithAOneBitMask) {
  // 64 x 16, 32 bits: column x has red x * 4, alpha 0 in the left quarter, 7 elsewhere.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Red stays within a byte, at most 4 * 63 = 252, and blue is the row, so a scaled pixel
      // tells which source pixel it came from.
      pixels.insert(pixels.end(), {static_cast<uint8_t>(4 * x), 9, static_cast<uint8_t>(y),
                                   static_cast<uint8_t>(x < 16 ? 0 : 7)});
    }
  }
  Image image(pixels.data(), 64, 16, 32);
  std::unique_ptr<Image> icon(vesk::CreateIconImage(image));
  ASSERT_EQ(icon->GetWidth(), 32);
  ASSERT_EQ(icon->GetHeight(), 32);
  ASSERT_EQ(icon->GetBpp(), 32);
  EXPECT_EQ(icon->GetInternalWidth(), 32);
  // Icon pixel (x, y) comes from image pixel (2x, y / 2).
  EXPECT_EQ(PixelAt(*icon, 7, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
  // Read from image pixel (16, 3): red 4 * 16 = 64, blue 3. Alpha 7 becomes 255, because the mask
  // only knows clear and opaque. Column 7 reads column 14, whose alpha is 0, and is black as well
  // as clear.
  EXPECT_EQ(PixelAt(*icon, 8, 6), (std::vector<uint8_t>{64, 9, 3, 255}));
  EXPECT_EQ(PixelAt(*icon, 31, 31), (std::vector<uint8_t>{248, 9, 15, 255}));
}

TEST(IconImage, OpaqueImagesStayOpaqueAndIconSizedOnesAreCopied) {
  std::vector<uint8_t> rgb(32 * 32 * 3, 0);
  // The product wraps at 256. A row of 96 bytes moves the pattern on by 160, so a copy shifted by
  // a pixel or a row does not match.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
  Image image(rgb.data(), 32, 32, 24);
  std::unique_ptr<Image> icon(vesk::CreateIconImage(image));
  ASSERT_EQ(icon->GetBpp(), 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint8_t* source = image.Get(x, y);
      ASSERT_EQ(PixelAt(*icon, x, y), (std::vector<uint8_t>{source[0], source[1], source[2], 255}))
          << x << "," << y;
    }
  }
}

}  // namespace
