// Truncated and corrupted files load as null or as a sound image, never crash.
// Meant to run under the sanitizers too.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/vesk/graphics/ImageTestUtil.h"

using imagetest::Bytes;
using imagetest::LoadBytes;
using vesk::Image;

namespace {

// A loaded image must be consistent and its whole buffer readable.
void ExpectSound(const Image& image) {
  ASSERT_GE(image.GetWidth(), 0);
  ASSERT_LE(image.GetWidth(), Image::kMaxSide);
  ASSERT_GE(image.GetHeight(), 0);
  ASSERT_LE(image.GetHeight(), Image::kMaxSide);
  ASSERT_EQ(image.GetInternalWidth(), Image::InternalSize(image.GetWidth()));
  ASSERT_EQ(image.GetInternalHeight(), Image::InternalSize(image.GetHeight()));
  ASSERT_TRUE(image.GetBpp() == 24 || image.GetBpp() == 32) << image.GetBpp();
  size_t bytes =
      static_cast<size_t>(image.GetInternalWidth()) * image.GetInternalHeight() * (image.GetBpp() / 8);
  unsigned sum = 0;
  for (size_t i = 0; i < bytes; i++) sum += image.GetPixels()[i];
  EXPECT_GE(sum + 1, 1u);
}

class Corruption : public ::testing::TestWithParam<const char*> {};

TEST_P(Corruption, EveryPrefixLoadsOrFails) {
  const std::string name = GetParam();
  const Bytes file = imagetest::ReadFixture(name);
  auto whole = LoadBytes(file);
  ASSERT_NE(whole, nullptr);
  // Run-length and raw data are needed to the last pixel; GIF, JPEG and PNG may
  // still give the whole image when only trailing bytes are missing.
  const bool needs_every_byte =
      name.find(".bmp") != std::string::npos || name.find(".tga") != std::string::npos;
  for (size_t length = 0; length < file.size(); length++) {
    auto image = LoadBytes(Bytes(file.begin(), file.begin() + static_cast<long>(length)));
    if (!image) continue;
    EXPECT_FALSE(needs_every_byte) << "prefix of " << length << " bytes loaded";
    EXPECT_EQ(image->GetWidth(), whole->GetWidth()) << length;
    EXPECT_EQ(image->GetHeight(), whole->GetHeight()) << length;
    EXPECT_EQ(image->GetBpp(), whole->GetBpp()) << length;
    ExpectSound(*image);
  }
}

TEST_P(Corruption, ChangedBytesLoadOrFail) {
  const Bytes file = imagetest::ReadFixture(GetParam());
  std::mt19937 random(std::hash<std::string>()(GetParam()) & 0xFFFF);
  for (int round = 0; round < 2000; round++) {
    Bytes bytes = file;
    int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; i++) {
      // Half of the changes land in the headers, where sizes and tables live.
      size_t span = random() % 2 ? std::min<size_t>(bytes.size(), 64) : bytes.size();
      bytes[random() % span] = static_cast<uint8_t>(random());
    }
    auto image = LoadBytes(bytes);
    if (image) ExpectSound(*image);
    if (HasFatalFailure()) FAIL() << "round " << round;
  }
}

const char* const kFiles[] = {
    "bmp4.bmp",
    "bmp8-rle.bmp",
    "bmp16-565.bmp",
    "bmp32-bitfields.bmp",
    "gif.gif",
    "gif-transparent-interlaced.gif",
    "jpeg-subsampled.jpg",
    "jpeg-progressive.jpg",
    "tga24-rle.tga",
    "tga32.tga",
    "png-palette-trns.png",
    "png-gray2.png",
    "png-interlaced.png",
};

INSTANTIATE_TEST_SUITE_P(Files, Corruption, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
