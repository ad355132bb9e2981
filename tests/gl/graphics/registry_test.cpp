// Textures and display lists across the life of the context: made before it exists,
// released before it goes, uploaded or recorded again in the next one.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "marl/vesk/graphics/DisplayList.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/GlObject.h"
#include "marl/vesk/base/Log.h"
#include "tests/vesk/graphics/FontTestUtil.h"
#include "tests/vesk/graphics/ImageTestUtil.h"

namespace {

using gltest::GlTestWindow;
using gltest::Rgba;
using vesk::Image;
using vesk::Texture;

// A 4 x 4 image of one opaque colour, so that any sampled point of it, filtered or not, gives the
// same pixel.
std::unique_ptr<Image> SolidImage(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  return std::make_unique<Image>(pixels.data(), 4, 4, 32);
}

// Fills the pixel at (index, 0) when recorded list `index` runs, counting recordings.
class CountingList : public vesk::DisplayList {
 public:
  int recordings = 0;

 protected:
  void Render() override {
    ++recordings;
    // Both corners are inclusive, so this lights exactly one pixel. No colour is given here: the
    // list draws in the one current at the call, which is why the tests set white first.
    vesk::FillRectangle(0, 0, 0, 0);
  }
};

// Four lists in one block. List `index` lights pixel (index, 1), so the lit pixels show which
// lists were called.
class CountingLists : public vesk::DisplayLists {
 public:
  CountingLists() : DisplayLists(4) {}
  // One counter for each list; the size has to match the 4 given to DisplayLists, since Render
  // indexes it with the list's number.
  std::vector<int> recordings = std::vector<int>(4, 0);

 protected:
  void Render(int index) override {
    ++recordings[index];
    vesk::FillRectangle(index, 1, index, 1);
  }
};

TEST(GlRegistryTest, TextureMadeBeforeTheWindowUploadsWithItAndAgainAfterRecreation) {
  std::unique_ptr<Image> image = SolidImage(0, 255, 0);
  // Declared outside the loop so that the same texture lives through both windows. Without a
  // context its id stays 0.
  Texture texture(image.get(), GL_LINEAR, GL_LINEAR);
  EXPECT_FALSE(vesk::IsGlContextLive());
  EXPECT_EQ(texture.GetGlId(), 0u);

  for (int round = 0; round < 2; ++round) {
    {
      // The inner block destroys the window before the check after it, which expects the texture's
      // id to be back at 0 while the texture itself is still alive.
      GlTestWindow window(128, 128);
      ASSERT_TRUE(window.IsOpen());
      ASSERT_NE(texture.GetGlId(), 0u) << round;
      EXPECT_EQ(glIsTexture(texture.GetGlId()), GL_TRUE);
      window.BeginFrame();
      vesk::RenderTexture(0, 0, 9, 9, texture, vesk::kWhite);
      EXPECT_EQ(window.ReadPixel(5, 5), (Rgba{0, 255, 0, 255})) << round;
    }
    EXPECT_EQ(texture.GetGlId(), 0u) << round;
  }
}

TEST(GlRegistryTest, TextureMadeWhileTheWindowExistsUploadsAtOnce) {
  GlTestWindow window(128, 128);
  ASSERT_TRUE(window.IsOpen());
  std::unique_ptr<Image> image = SolidImage(0, 0, 255);
  Texture texture(image.get(), GL_LINEAR, GL_LINEAR);
  EXPECT_NE(texture.GetGlId(), 0u);
  // The release has to come before the upload: uploading a texture that still has an id fails a
  // check, as the death test below shows. The window stays open throughout, so this covers the two
  // calls apart from window creation.
  vesk::ReleaseAllGlData();
  EXPECT_EQ(texture.GetGlId(), 0u);
  vesk::UploadAllTextures();
  EXPECT_NE(texture.GetGlId(), 0u);
}

TEST(GlRegistryTest, DisplayListRecordsOnceAndAgainAfterRecreation) {
  CountingList list;
  for (int round = 1; round <= 2; ++round) {
    GlTestWindow window(128, 128);
    ASSERT_TRUE(window.IsOpen());
    // 0 in both rounds: at first because nothing has been recorded yet, then because the previous
    // window took the list with it at the end of the loop body.
    EXPECT_EQ(list.GetGlId(), 0u);
    for (int call = 0; call < 2; ++call) {
      window.BeginFrame();
      vesk::SetColor(vesk::kWhite);
      // The first call has to record and draw, the second only to draw; the picture is checked
      // after each, so a call that merely recorded would fail with no pixel lit.
      list.Call();
      EXPECT_EQ(window.ReadPixel(0, 0), (Rgba{255, 255, 255, 255})) << round << " " << call;
      EXPECT_EQ(window.CountLit(), 1);
    }
    // Two calls a round but one recording: 1 after the first round, 2 after the second.
    EXPECT_EQ(list.recordings, round);
    EXPECT_NE(list.GetGlId(), 0u);
  }
  EXPECT_EQ(list.GetGlId(), 0u);
}

TEST(GlRegistryTest, DisplayListBlockRecordsEveryListAndCallsTheChosenOnes) {
  CountingLists lists;
  for (int round = 1; round <= 2; ++round) {
    GlTestWindow window(128, 128);
    ASSERT_TRUE(window.IsOpen());
    window.BeginFrame();
    vesk::SetColor(vesk::kWhite);
    // Offsets into the block, in no particular order: lists 3 and 1 light (3, 1) and (1, 1), hence
    // two lit pixels.
    const GLubyte offsets[] = {3, 1};
    lists.Call(2, GL_UNSIGNED_BYTE, offsets);
    // Calling two lists records all four, once per context.
    EXPECT_EQ(lists.recordings, std::vector<int>(4, round));
    EXPECT_EQ(window.CountLit(), 2);
    EXPECT_EQ(window.ReadPixel(1, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(window.ReadPixel(3, 1), (Rgba{255, 255, 255, 255}));
    // Starts at the second offset, so it calls list 1 alone. The block is already recorded and the
    // counters must not move.
    lists.Call(1, GL_UNSIGNED_BYTE, offsets + 1);
    EXPECT_EQ(lists.recordings, std::vector<int>(4, round));
  }
  EXPECT_EQ(lists.GetBase(), 0u);
}

TEST(GlRegistryTest, TextDrawsAlikeAfterRecreation) {
  std::unique_ptr<vesk::Font> font = fonttest::LoadDejaVu();
  ASSERT_NE(font, nullptr);
  // Made before any window and kept for both, so its glyph texture has to be uploaded by each
  // window rather than by the renderer's construction.
  fonttest::HeldRenderer renderer(font.get(), 16, vesk::kFontStyleUnderline);
  std::vector<std::vector<Rgba>> pictures;
  for (int round = 0; round < 2; ++round) {
    GlTestWindow window(128, 128);
    ASSERT_TRUE(window.IsOpen());
    EXPECT_NE(renderer.set().texture->GetGlId(), 0u);
    window.BeginFrame();
    renderer->Print(2, 2, "Again", vesk::kWhite);
    pictures.push_back(window.ReadRect(0, 0, 96, 32));
    // Guards the comparison below, which two blank pictures would pass.
    EXPECT_GT(window.CountLit(), 50);
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST(GlRegistryTest, ObjectsLeaveTheRegistryWhenDestroyed) {
  // The registries are shared by the whole process, so the test compares with the counts it
  // started from instead of with 0. No window is open: objects register without a context.
  int textures = vesk::GetTextureRegistry().Count();
  int lists = vesk::GetDisplayListRegistry().Count();
  int blocks = vesk::GetDisplayListsRegistry().Count();
  {
    std::unique_ptr<Image> image = SolidImage(1, 2, 3);
    // On the heap so that it can go before `second`, which was registered after it.
    auto first = std::make_unique<Texture>(image.get(), GL_LINEAR, GL_LINEAR);
    Texture second(image.get(), GL_LINEAR, GL_LINEAR);
    CountingList list;
    // Holds four lists but registers as one block, so its registry grows by 1.
    CountingLists block;
    EXPECT_EQ(vesk::GetTextureRegistry().Count(), textures + 2);
    EXPECT_EQ(vesk::GetDisplayListRegistry().Count(), lists + 1);
    EXPECT_EQ(vesk::GetDisplayListsRegistry().Count(), blocks + 1);
    first.reset();  // removal from the front of the list
    EXPECT_EQ(vesk::GetTextureRegistry().Count(), textures + 1);
  }
  EXPECT_EQ(vesk::GetTextureRegistry().Count(), textures);
  EXPECT_EQ(vesk::GetDisplayListRegistry().Count(), lists);
  EXPECT_EQ(vesk::GetDisplayListsRegistry().Count(), blocks);
}

TEST(GlRegistryTest, TextureLoadOwnsTheDecodedImageAndFailsOnGarbage) {
  GlTestWindow window(128, 128);
  ASSERT_TRUE(window.IsOpen());
  // A 2 x 1 BMP, blue then white (stored blue, green, red; rows padded to 4 bytes).
  imagetest::Bytes bmp = imagetest::MakeBmp(2, 1, 24, 0, {}, {255, 0, 0, 255, 255, 255, 0, 0});
  // Load returns a texture the caller owns, or null. With a context live it is uploaded at once,
  // like one made from an image.
  std::unique_ptr<Texture> plain(Texture::Load(imagetest::MemoryStream(bmp), GL_NEAREST, GL_NEAREST));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetWidth(), 2);
  EXPECT_EQ(plain->GetBpp(), 24);
  EXPECT_NE(plain->GetGlId(), 0u);

  // The colour key makes white transparent, which needs an alpha channel: the 24-bit picture
  // becomes a 32-bit one.
  std::unique_ptr<Texture> keyed(
      Texture::Load(imagetest::MemoryStream(bmp), vesk::kWhite, 0, GL_NEAREST, GL_NEAREST));
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(keyed->GetBpp(), 32);
  window.BeginFrame();
  // Inclusive corners (0, 0) and (1, 0) cover two pixels, one for each texel, so neither pixel
  // mixes blue with the keyed white.
  vesk::RenderTexture(0, 0, 1, 0, *keyed, vesk::kWhite);
  EXPECT_EQ(window.ReadPixel(0, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(window.ReadPixel(1, 0), (Rgba{0, 0, 0, 255}));  // keyed out

  imagetest::Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  // Bytes that are no image, and below a file that does not exist, give null from Load instead of
  // ending the program as a failed check would.
  EXPECT_EQ(Texture::Load(imagetest::MemoryStream(garbage), GL_LINEAR, GL_LINEAR), nullptr);
  EXPECT_EQ(Texture::Load(imagetest::MemoryStream(garbage), vesk::kWhite, 0, GL_LINEAR, GL_LINEAR), nullptr);
  EXPECT_EQ(Texture::Load(vesk::InputStream("/nonexistent/texture.png"), GL_LINEAR, GL_LINEAR), nullptr);
}

// The checks end the program. They run in a freshly started copy of the test program,
// since a forked child would share this process's X connection and Mesa's threads.
void PrintFatalError(const std::string& message) { fprintf(stderr, "%s\n", message.c_str()); }

TEST(GlRegistryDeathTest, UploadingAnUploadedTextureFailsItsCheck) {
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  // The texture is made while the window exists and so already has an id when UploadAllTextures
  // reaches it. A window that fails to open exits with 3, which cannot be mistaken for the 255 of
  // a failed check. The line number in the message is left open, so edits to Texture.cpp do not
  // break the match.
  EXPECT_EXIT(
      {
        vesk::SetFatalErrorHandler(PrintFatalError);
        GlTestWindow window(128, 128);
        if (!window.IsOpen()) _exit(3);
        std::unique_ptr<Image> image = SolidImage(1, 2, 3);
        Texture texture(image.get(), GL_LINEAR, GL_LINEAR);
        vesk::UploadAllTextures();
      },
      ::testing::ExitedWithCode(255), "Assertion failed on line #[0-9]+ of file .*Texture\\.cpp:\n\ngl_id_ == 0");
}

TEST(GlRegistryDeathTest, TextureWithoutAnImageFailsItsCheck) {
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  // No window is needed: the constructor itself checks the image. If it returned, the statement
  // would finish without exiting and the test would fail.
  EXPECT_EXIT(
      {
        vesk::SetFatalErrorHandler(PrintFatalError);
        Texture texture(nullptr, GL_LINEAR, GL_LINEAR);
      },
      ::testing::ExitedWithCode(255), "image != 0");
}

}  // namespace
