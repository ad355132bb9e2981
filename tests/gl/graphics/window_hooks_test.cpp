// The game window's calls into the graphics code: OpenGL objects released before its
// context goes and restored in the next one, and its icon.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/frame/VeskFrame.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/os/Os.h"
#include "tests/support/ChildProcess.h"
#include "tests/vesk/graphics/FontTestUtil.h"

namespace {

using gltest::Rgba;
using vesk::Image;
using vesk::Texture;

constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 32;

// Draws a texture and a text during the window pass and keeps what it drew.
class DrawingFrame : public vesk::VeskFrame {
 public:
  DrawingFrame(const Texture* texture, vesk::TextRenderer* renderer)
      : texture_(texture), renderer_(renderer) {}
  mutable std::vector<Rgba> picture;

  void Render() const override {
    vesk::RenderTexture(4, 4, 23, 23, *texture_, vesk::kWhite);
    renderer_->Print(30, 4, "Hooks", vesk::kWhite);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<Rgba> flipped(kPictureWidth * kPictureHeight);
    glReadPixels(0, viewport[3] - kPictureHeight, kPictureWidth, kPictureHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    picture.clear();
    for (int r = kPictureHeight - 1; r >= 0; --r) {
      picture.insert(picture.end(), flipped.begin() + r * kPictureWidth,
                     flipped.begin() + (r + 1) * kPictureWidth);
    }
  }

 private:
  const Texture* texture_;
  vesk::TextRenderer* renderer_;
};

std::unique_ptr<Image> SolidImage(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  return std::make_unique<Image>(pixels.data(), 4, 4, 32);
}

class WindowHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool is_os_up = false;
    if (!is_os_up) vesk::Os::Init();
    is_os_up = true;
  }
};

TEST_F(WindowHooks, TexturesAndTextSurviveWindowRecreation) {
  std::unique_ptr<Image> image = SolidImage(0, 255, 0);
  Texture texture(image.get(), GL_LINEAR, GL_LINEAR);
  std::unique_ptr<vesk::Font> font = fonttest::LoadDejaVu();
  ASSERT_NE(font, nullptr);
  fonttest::HeldRenderer renderer(font.get(), 16, 0);
  const Texture& atlas = *renderer.set().texture;
  EXPECT_EQ(texture.GetGlId(), 0u);
  EXPECT_EQ(atlas.GetGlId(), 0u);
  {
    vesk::VeskWindow window;
    auto* frame = new DrawingFrame(&texture, renderer.get());
    window.AddFrame(frame, 0);
    std::vector<std::vector<Rgba>> pictures;
    for (int width : {320, 400}) {
      ASSERT_TRUE(window.Create(width, width * 3 / 4, false, vesk::VeskWindowSettings()));
      EXPECT_NE(texture.GetGlId(), 0u) << width;
      EXPECT_NE(atlas.GetGlId(), 0u) << width;
      EXPECT_EQ(glIsTexture(texture.GetGlId()), GL_TRUE);
      window.Think(10);
      pictures.push_back(frame->picture);
    }
    ASSERT_EQ(pictures[0].size(), static_cast<size_t>(kPictureWidth * kPictureHeight));
    EXPECT_EQ(pictures[0][10 * kPictureWidth + 10], (Rgba{0, 255, 0, 255}));
    int lit_text = 0;
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 30; x < kPictureWidth; ++x) lit_text += pictures[0][y * kPictureWidth + x].r > 0 ? 1 : 0;
    }
    EXPECT_GT(lit_text, 60);
    EXPECT_TRUE(pictures[0] == pictures[1]);
    window.Destroy();
    EXPECT_EQ(texture.GetGlId(), 0u);
    EXPECT_EQ(atlas.GetGlId(), 0u);
  }
}

// The icon of the window with this title as xprop reads it: width, height and ARGB
// cardinals, comma-separated.
std::string IconProperty(const std::string& title) {
  testsupport::ChildResult found =
      testsupport::RunProgram({"xdotool", "search", "--name", "^" + title + "$"}, {}, "", 10000);
  std::string id = found.out.substr(0, found.out.find('\n'));
  if (id.empty()) return "no window: " + found.err;
  testsupport::ChildResult icon = testsupport::RunProgram(
      {"xprop", "-id", id, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"}, {}, "", 10000);
  return icon.out + icon.err;
}

// The icon property once it equals `expected` (the server may see our change after
// xprop asks), or as last read after about two seconds.
std::string AwaitIcon(const std::string& title, const std::string& expected) {
  std::string property;
  for (int attempt = 0; attempt < 40 && property != expected; ++attempt) {
    if (attempt > 0) vesk::Os::Sleep(50);
    property = IconProperty(title);
  }
  return property;
}

// 32 rows of `left` for the left 16 pixels and `right` for the others.
std::string IconCardinals(const std::string& left, const std::string& right) {
  std::string text = "_NET_WM_ICON = 32, 32";
  for (int i = 0; i < 32 * 32; ++i) text += ", " + (i % 32 < 16 ? left : right);
  return text + "\n";
}

TEST_F(WindowHooks, IconReachesTheWindowWithItsMask) {
  // 8 x 4: the left half opaque red, the right half fully transparent blue.
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 32; ++i) {
    bool left = i % 8 < 4;
    pixels.insert(pixels.end(), {static_cast<uint8_t>(left ? 255 : 0), 0,
                                 static_cast<uint8_t>(left ? 0 : 255), static_cast<uint8_t>(left ? 255 : 0)});
  }
  Image half(pixels.data(), 8, 4, 32);
  std::unique_ptr<Image> green = SolidImage(0, 255, 0);

  std::string title = "icon test " + std::to_string(getpid());
  vesk::VeskWindow window;
  window.SetTitle(title);
  window.SetIcon(&half);
  ASSERT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
  // Opaque red is 0xFFFF0000; transparent pixels are black.
  std::string red_and_clear = IconCardinals("4294901760", "0");
  EXPECT_EQ(AwaitIcon(title, red_and_clear), red_and_clear);
  window.SetIcon(green.get());
  std::string green_icon = IconCardinals("4278255360", "4278255360");
  EXPECT_EQ(AwaitIcon(title, green_icon), green_icon);
  // Re-created windows get the icon too.
  ASSERT_TRUE(window.Create(400, 300, false, vesk::VeskWindowSettings()));
  EXPECT_EQ(AwaitIcon(title, green_icon), green_icon);
}

}  // namespace
