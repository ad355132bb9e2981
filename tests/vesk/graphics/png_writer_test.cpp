/*
 * Saves images with SavePng and loads them back with Image::Load, so writer and loader are checked
 * against each other and not against a stored file. A generated pattern is compared value by value
 * after the round trip, and writes that must be refused have to return false. Each test keeps its
 * files in its own TempDir.
 */
#include "marl/vesk/graphics/PngWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/stream/InputStream.h"
#include "tests/support/ChildProcess.h"

namespace {

using vesk::Image;

TEST(PngWriter, WrittenImagesLoadBackPixelForPixel) {
  testsupport::TempDir dir;
  for (int bpp : {24, 32}) {
    SCOPED_TRACE(bpp);
    // An odd size, so rows are not a power of two apart in the image's storage.
    Image image(37, 5, bpp);
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        // The factor 85 sets the channels apart, so swapped channels show; sums above 255 wrap in
        // the cast.
        for (int c = 0; c < bpp / 8; ++c) image.Get(x, y)[c] = static_cast<uint8_t>(x * 7 + y * 31 + c * 85);
      }
    }
    std::string path = dir.path() + "/out" + std::to_string(bpp) + ".png";
    ASSERT_TRUE(vesk::SavePng(image, path));
    std::unique_ptr<Image> loaded(Image::Load(vesk::InputStream(path)));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetWidth(), 37);
    ASSERT_EQ(loaded->GetHeight(), 5);
    // The loader gives every PNG an alpha channel: opaque where the file has none.
    ASSERT_EQ(loaded->GetBpp(), 32);
    // Mismatches are counted so that a broken file gives one failure and not up to 740.
    int differences = 0;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 37; ++x) {
        for (int c = 0; c < 4; ++c) {
          uint8_t expected = c < bpp / 8 ? image.Get(x, y)[c] : 255;
          differences += loaded->Get(x, y)[c] != expected;
        }
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

TEST(PngWriter, RefusedWritesLeaveNoFile) {
  testsupport::TempDir dir;
  Image image(4, 4, 24);
  EXPECT_FALSE(vesk::SavePng(image, dir.path() + "/no/such/folder/out.png"));
  Image grey(4, 4, 8);
  std::string path = dir.path() + "/grey.png";
  EXPECT_FALSE(vesk::SavePng(grey, path));
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

}  // namespace
