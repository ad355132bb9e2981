// Format detection, JPEG and PNG edge cases and the colour-keyed load.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/vesk/graphics/ImageTestUtil.h"

using imagetest::Bytes;
using imagetest::LoadBytes;
using imagetest::MemoryStream;
using imagetest::ReadFixture;
using vesk::Color;
using vesk::Image;

namespace {

// Failure to load is a null image, both for bytes that no loader accepts and for a path that does
// not exist.
TEST(ImageLoad, UnknownOrMissingDataIsNull) {
  const Bytes cases[] = {
      {},
      {'B'},
      {'G', 'I', 'F', '8', '8', 'a', 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 8, 0, 7},         // gray TGA
      {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 24, 0, 1, 2, 3},  // colour-mapped
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
  };
  for (const Bytes& bytes : cases) EXPECT_EQ(LoadBytes(bytes), nullptr);
  std::unique_ptr<Image> missing(Image::Load(vesk::InputStream("/nonexistent/image.png")));
  EXPECT_EQ(missing, nullptr);
}

TEST(ImageLoad, TruncatedJpegEndsWhereTheDataEnds) {
  Bytes file = ReadFixture("jpeg-baseline.jpg");
  auto whole = LoadBytes(file);
  // Three quarters of the file still hold the header, so size and depth are known. The pixels are
  // not compared.
  file.resize(file.size() * 3 / 4);
  auto cut = LoadBytes(file);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->GetWidth(), 13);
  EXPECT_EQ(cut->GetHeight(), 7);
  EXPECT_EQ(cut->GetBpp(), whole->GetBpp());
}

TEST(ImageLoad, PaletteWithoutTransparencyIsOpaque) {
  auto image = LoadBytes(ReadFixture("png-palette.png"));
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->GetBpp(), 32);
  for (int y = 0; y < image->GetHeight(); y++) {
    for (int x = 0; x < image->GetWidth(); x++) EXPECT_EQ(image->Get(x, y)[3], 255) << x << "," << y;
  }
}

TEST(ImageLoad, DamagedPngFails) {
  Bytes file = ReadFixture("png-rgb.png");
  // The closing IEND chunk takes 12 bytes, so cutting 30 also removes 18 bytes of what stands
  // before it.
  Bytes truncated(file.begin(), file.end() - 30);
  Bytes bad_crc = file;
  bad_crc[29] ^= 0x55;  // the IHDR checksum
  Bytes huge = file;
  // Byte 16 is the highest byte of the big-endian width, after the 8-byte signature and the
  // chunk's length and type; 0x7F makes the width at least 2130706432.
  huge[16] = 0x7F;  // width far beyond the limits (the checksum is checked later)
  for (const Bytes& bytes : {truncated, bad_crc, huge}) EXPECT_EQ(LoadBytes(bytes), nullptr);
}

// The alpha the keyed load must give pixel i of the reference, for a key colour.
Bytes KeyedAlphas(const Bytes& rgba, int red, int green, int blue, int tolerance) {
  Bytes alphas;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    // A distance equal to the tolerance is still keyed: (15, 10, 30) against the key (10, 20, 30)
    // is 5 + 10 + 0 = 15, which goes at tolerance 15 and stays at 14.
    int distance = abs(rgba[i] - red) + abs(rgba[i + 1] - green) + abs(rgba[i + 2] - blue);
    alphas.push_back(distance <= tolerance ? 0 : 255);
  }
  return alphas;
}

TEST(ImageLoad, ColourKeyByTolerance) {
  const Bytes reference = ReadFixture("bmp24.bmp.rgba");
  // Pixel (5, 3) is keyed with every tolerance; the truncated key is its colour.
  const uint8_t* key = reference.data() + (3 * 13 + 5) * 4;
  // Adding 0.9 makes the load prove that it truncates: a channel of 100 becomes 100.9 / 255, which
  // truncates back to 100 but would round to 101, and tolerance 0 would then miss the pixel.
  Color color((key[0] + 0.9f) / 255.0f, (key[1] + 0.9f) / 255.0f, (key[2] + 0.9f) / 255.0f);
  // 0 keys exact matches only; 765 is 3 * 255, the largest distance two colours can have.
  for (int tolerance : {0, 60, 200, 765}) {
    std::unique_ptr<Image> image(Image::Load(MemoryStream(ReadFixture("bmp24.bmp")), color, tolerance));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetBpp(), 32);
    Bytes want = KeyedAlphas(reference, key[0], key[1], key[2], tolerance);
    int keyed = 0;
    for (int y = 0; y < 7; y++) {
      for (int x = 0; x < 13; x++) {
        const uint8_t* p = image->Get(x, y);
        EXPECT_EQ(p[3], want[y * 13 + x]) << "tolerance " << tolerance << " at " << x << "," << y;
        const uint8_t* source = &reference[(y * 13 + x) * 4];
        // Keyed pixels may get new colours from the transparent fill, so only opaque ones must
        // still match the source.
        if (p[3] == 255) {
          EXPECT_EQ(Bytes(p, p + 3), Bytes(source, source + 3));
        }
        keyed += p[3] == 0;
      }
    }
    // The key's own pixel always goes; the widest tolerance takes everything.
    EXPECT_EQ(image->Get(5, 3)[3], 0);
    if (tolerance == 765) {
      EXPECT_EQ(keyed, 13 * 7);
    }
  }
}

TEST(ImageLoad, KeyedPixelsTakeTheirNeighboursColours) {
  std::unique_ptr<Image> keyed(Image::Load(MemoryStream(ReadFixture("bmp24.bmp")), vesk::kBlack, 0));
  ASSERT_NE(keyed, nullptr);
  // The same steps by hand: 32 bits, alpha 0 where black, transparent fill.
  auto plain = LoadBytes(ReadFixture("bmp24.bmp"));
  std::unique_ptr<Image> want(plain->CreateResized(13, 7, 32));
  for (int y = 0; y < 7; y++) {
    for (int x = 0; x < 13; x++) {
      uint8_t* p = want->Get(x, y);
      p[3] = p[0] == 0 && p[1] == 0 && p[2] == 0 ? 0 : 255;
    }
  }
  want->FillTransparentColors();
  // 13 x 7 is stored as 16 x 8, so these 512 bytes cover the padding as well as the visible
  // pixels.
  EXPECT_EQ(Bytes(keyed->GetPixels(), keyed->GetPixels() + 16 * 8 * 4),
            Bytes(want->GetPixels(), want->GetPixels() + 16 * 8 * 4));
  EXPECT_EQ(keyed->Get(0, 0)[3], 0);
  EXPECT_NE(imagetest::PixelOf(*keyed, 0, 0), (Bytes{0, 0, 0, 0}));
}

TEST(ImageLoad, ColourKeyNeedsTwentyFourBits) {
  // The RGB PNG belongs here because PNG files load with 32 bits even when they have no alpha.
  for (const char* name : {"png-rgb.png", "gif.gif", "bmp32.bmp", "tga32.tga"}) {
    std::unique_ptr<Image> image(Image::Load(MemoryStream(ReadFixture(name)), vesk::kBlack, 0));
    EXPECT_EQ(image, nullptr) << name;
  }
  std::unique_ptr<Image> missing(Image::Load(MemoryStream({}), vesk::kBlack, 0));
  EXPECT_EQ(missing, nullptr);
}

TEST(ImageLoad, ColourKeyTruncatesTheColour) {
  // 0.5 * 255 = 127.5 keys 127 and not 128.
  Bytes file = imagetest::MakeBmp(2, 1, 24, 0, {}, {0, 0, 127, 0, 0, 128, 0, 0});
  // BMP stores blue, green, red, so the pixels are reds 127 and 128, and the last two bytes pad
  // the 6-byte row to 8.
  std::unique_ptr<Image> image(Image::Load(MemoryStream(file), Color(0.5f, 0.0f, 0.0f), 0));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Get(0, 0)[3], 0);
  EXPECT_EQ(image->Get(1, 0)[3], 255);
}

// The progressive fixture with its last scan repeated `extra` more times.
Bytes WithRepeatedLastScan(int extra) {
  Bytes file = ReadFixture("jpeg-progressive.jpg");
  size_t last = 0;
  for (size_t i = 0; i + 1 < file.size(); i++) {
    // FF DA starts a scan. Later matches overwrite earlier ones, so the offset of the last scan
    // remains.
    if (file[i] == 0xFF && file[i + 1] == 0xDA) last = i;
  }
  // The file must end with the two-byte end marker FF D9; it is left out of both pieces and put
  // back once after the copies.
  Bytes scan(file.begin() + static_cast<long>(last), file.end() - 2);
  Bytes out(file.begin(), file.end() - 2);
  for (int i = 0; i < extra; i++) out.insert(out.end(), scan.begin(), scan.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

TEST(ImageLoad, JpegWithThousandsOfScansIsRefused) {
  EXPECT_NE(LoadBytes(WithRepeatedLastScan(100)), nullptr);
  EXPECT_EQ(LoadBytes(WithRepeatedLastScan(3000)), nullptr);
}

}  // namespace
