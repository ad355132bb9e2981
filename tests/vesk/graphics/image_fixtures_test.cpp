// Every fixture made by data/make-images.sh decodes to ImageMagick's pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/vesk/graphics/ImageTestUtil.h"

using imagetest::Bytes;

namespace {

// Checks the image decoders against stored reference pixels, once for each row of a table of
// sample files. A row gives a file name with the size, depth and tolerance expected of it, and the
// parameterized suite runs three tests on each row. The first compares decoded pixels with a raw
// RGBA dump kept under the same name plus ".rgba"; the second checks the enlarged internal size
// and the padding; the third loads the file from a stream on disk and from memory and compares the
// buffers. A new row therefore needs both the image and its dump.
struct Fixture {
  const char* name;
  int width;
  int height;
  int bpp;
  int tolerance;  // largest allowed channel difference
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// file name instead of as a dump of the struct's bytes.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class FixtureDecode : public ::testing::TestWithParam<Fixture> {};

TEST_P(FixtureDecode, MatchesImageMagick) {
  const Fixture& f = GetParam();
  Bytes reference = imagetest::ReadFixture(std::string(f.name) + ".rgba");
  // The dump has no header, just four bytes per pixel, so 13 x 7 needs exactly 364 bytes. A wrong
  // size must stop the test here, before the loops index into the buffer.
  ASSERT_EQ(reference.size(), static_cast<size_t>(f.width * f.height * 4));
  auto image = imagetest::LoadBytes(imagetest::ReadFixture(f.name));
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetWidth(), f.width);
  ASSERT_EQ(image->GetHeight(), f.height);
  ASSERT_EQ(image->GetBpp(), f.bpp);
  for (int y = 0; y < f.height; y++) {
    for (int x = 0; x < f.width; x++) {
      // Reference rows are packed without padding: in a 13-wide image, pixel (2, 1) starts at (13
      // + 2) * 4 = 60. The decoded image has padded rows, so it is addressed through Get instead.
      const uint8_t* want = reference.data() + (y * f.width + x) * 4;
      const uint8_t* got = image->Get(x, y);
      // A 24-bit pixel has only three bytes, so got[3] would not belong to it.
      if (f.bpp == 32) {
        ASSERT_EQ(got[3], want[3]) << "alpha at " << x << "," << y;
        // A transparent pixel's colour is the fill's, not the file's.
        if (want[3] == 0 && std::string(f.name).find(".gif") != std::string::npos) continue;
      }
      for (int c = 0; c < 3; c++) {
        int difference = std::abs(got[c] - want[c]);
        ASSERT_LE(difference, f.tolerance) << "channel " << c << " at " << x << "," << y;
      }
    }
  }
}

TEST_P(FixtureDecode, PaddingRepeatsTheEdge) {
  const Fixture& f = GetParam();
  // GIFs fill the colours of every transparent pixel, padding included.
  bool filled = std::string(f.name).find(".gif") != std::string::npos;
  auto image = imagetest::LoadBytes(imagetest::ReadFixture(f.name));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetInternalWidth(), vesk::Image::InternalSize(f.width));
  EXPECT_EQ(image->GetInternalHeight(), vesk::Image::InternalSize(f.height));
  imagetest::ExpectEdgePadding(*image, filled);
}

TEST_P(FixtureDecode, LoadsFromAFileStreamAtAnOffset) {
  // Decoders start at the stream's position, not at the file's first byte.
  const Fixture& f = GetParam();
  Bytes file = imagetest::ReadFixture(f.name);
  // The prefix is five bytes long and must match the SkipBytes count below.
  std::string contents = "junk!" + std::string(file.begin(), file.end());
  testsupport::TempDir dir;
  vesk::InputStream stream(dir.Write("image.bin", contents));
  ASSERT_TRUE(stream.SkipBytes(5));
  std::unique_ptr<vesk::Image> from_file(vesk::Image::Load(stream));
  auto from_memory = imagetest::LoadBytes(file);
  ASSERT_NE(from_file, nullptr);
  ASSERT_NE(from_memory, nullptr);
  ASSERT_EQ(from_file->GetBpp(), from_memory->GetBpp());
  // Counts the padded area, so the comparison covers the padding as well as the visible pixels.
  size_t bytes = static_cast<size_t>(from_file->GetInternalWidth()) * from_file->GetInternalHeight() *
                 (from_file->GetBpp() / 8);
  EXPECT_EQ(memcmp(from_file->GetPixels(), from_memory->GetPixels(), bytes), 0);
}

const Fixture kFixtures[] = {
    {"bmp1.bmp", 13, 7, 24, 0},
    {"bmp4.bmp", 13, 7, 24, 0},
    {"bmp8.bmp", 13, 7, 24, 0},
    {"bmp8-rle.bmp", 13, 7, 24, 0},
    {"bmp24.bmp", 13, 7, 24, 0},
    {"bmp24-v5.bmp", 13, 7, 24, 0},
    {"bmp24-narrow.bmp", 3, 2, 24, 0},
    {"bmp32.bmp", 13, 7, 32, 0},
    {"bmp32-bitfields.bmp", 13, 7, 32, 0},
    {"bmp16-555.bmp", 13, 7, 24, 0},
    {"bmp16-565.bmp", 13, 7, 24, 0},
    {"gif.gif", 13, 7, 32, 0},
    {"gif-interlaced.gif", 13, 7, 32, 0},
    {"gif-transparent.gif", 13, 7, 32, 0},
    {"gif-transparent-interlaced.gif", 13, 7, 32, 0},
    // Exact with this libjpeg; another build's inverse DCT may round differently.
    {"jpeg-baseline.jpg", 13, 7, 24, 2},
    {"jpeg-subsampled.jpg", 13, 7, 24, 2},
    {"jpeg-progressive.jpg", 13, 7, 24, 2},
    // Gray widens to three equal channels; CMYK (here Adobe's inverted YCCK) becomes RGB.
    {"jpeg-gray.jpg", 13, 7, 24, 2},
    {"jpeg-cmyk.jpg", 13, 7, 24, 2},
    {"tga24.tga", 13, 7, 24, 0},
    {"tga24-rle.tga", 13, 7, 24, 0},
    {"tga24-topdown.tga", 13, 7, 24, 0},
    {"tga32.tga", 13, 7, 32, 0},
    {"tga32-rle.tga", 13, 7, 32, 0},
    {"png-rgb.png", 13, 7, 32, 0},
    {"png-rgba.png", 13, 7, 32, 0},
    {"png-rgb16.png", 13, 7, 32, 0},
    {"png-rgba16.png", 13, 7, 32, 0},
    {"png-palette.png", 13, 7, 32, 0},
    {"png-palette-trns.png", 13, 7, 32, 0},
    {"png-gray8.png", 13, 7, 32, 0},
    {"png-gray2.png", 13, 7, 32, 0},
    {"png-gray-alpha.png", 13, 7, 32, 0},
    {"png-interlaced.png", 13, 7, 32, 0},
};

INSTANTIATE_TEST_SUITE_P(All, FixtureDecode, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must stay unique after the replacement: "bmp8-rle.bmp"
                             // becomes "bmp8_rle_bmp". The cast keeps a negative char out of
                             // isalnum, where it would be undefined behaviour.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
