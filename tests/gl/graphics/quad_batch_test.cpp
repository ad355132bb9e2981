// The quad batch: queued quads of one texture drawn as one run, in the drawing order
// of everything else, and out of the way of scripts' gl calls.
#include "marl/vesk/graphics/QuadBatch.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "marl/glbind/GlBinding.h"
#include "marl/vesk/graphics/Draw2d.h"

namespace {

using gltest::GlTestWindow;
using gltest::Rgba;
using vesk::Color;
using vesk::Image;
using vesk::Texture;

constexpr Rgba kRedPixel = {255, 0, 0, 255};
constexpr Rgba kGreenPixel = {0, 255, 0, 255};
constexpr Rgba kBluePixel = {0, 0, 255, 255};

std::unique_ptr<Image> SolidImage(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 8 * 8; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  return std::make_unique<Image>(pixels.data(), 8, 8, 32);
}

class QuadBatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = new GlTestWindow(128, 128);
    red_image_ = SolidImage(255, 0, 0).release();
    blue_image_ = SolidImage(0, 0, 255).release();
    red_ = new Texture(red_image_, GL_NEAREST, GL_NEAREST);
    blue_ = new Texture(blue_image_, GL_NEAREST, GL_NEAREST);
  }
  static void TearDownTestSuite() {
    delete red_;
    delete blue_;
    delete red_image_;
    delete blue_image_;
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(window_->IsOpen());
    window_->BeginFrame();
    L = luaL_newstate();
    luaL_openlibs(L);
    marl::RegisterGlBinding(L);
  }
  void TearDown() override {
    vesk::ReturnQuadBatchArrays();
    lua_close(L);
  }

  // Queues the texture over the square from (x, y), `size` pixels on a side.
  static void Queue(const Texture& texture, int x, int y, int size, const Color& color = vesk::kWhite) {
    vesk::QueueTexture(x, y, x + size - 1, y + size - 1, false, texture, color, GL_NEAREST);
  }

  // Runs a chunk of script; "" when it succeeded, else its error.
  std::string Run(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) == 0) return "";
    std::string error = lua_tostring(L, -1);
    lua_pop(L, 1);
    return error;
  }

  static Rgba Pixel(int x, int y) {
    vesk::FlushQuadBatch();
    return window_->ReadPixel(x, y);
  }

  static GlTestWindow* window_;
  static Image* red_image_;
  static Image* blue_image_;
  static Texture* red_;
  static Texture* blue_;
  lua_State* L = nullptr;
};

GlTestWindow* QuadBatchTest::window_ = nullptr;
Image* QuadBatchTest::red_image_ = nullptr;
Image* QuadBatchTest::blue_image_ = nullptr;
Texture* QuadBatchTest::red_ = nullptr;
Texture* QuadBatchTest::blue_ = nullptr;

// Red squares at (10, 10) and (50, 50), 40 on a side, with a green draw of the window's
// middle between them: where the first square and the green overlap green must win,
// where the green and the second square overlap red must.
TEST_F(QuadBatchTest, DrawingBetweenQuadsOfOneTextureKeepsItsPlace) {
  struct Case {
    const char* name;
    std::function<void()> draw_green;
  };
  const Case cases[] = {
      {"FillRectangle", [] { vesk::FillRectangle(30, 30, 69, 69, vesk::kGreen); }},
      {"DrawLine", [] {
         vesk::SetColor(vesk::kGreen);
         for (int y = 30; y < 70; ++y) vesk::DrawLine(30, y, 69, y);
       }},
      {"RenderTexture", [] {
         static std::unique_ptr<Image> image = SolidImage(0, 255, 0);
         static Texture green(image.get(), GL_NEAREST, GL_NEAREST);
         vesk::RenderTexture(30, 30, 69, 69, green, vesk::kWhite);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->BeginFrame();
    Queue(*red_, 10, 10, 40);
    c.draw_green();
    Queue(*red_, 50, 50, 40);
    EXPECT_EQ(kRedPixel, Pixel(15, 15));
    EXPECT_EQ(kGreenPixel, Pixel(40, 40));
    EXPECT_EQ(kGreenPixel, Pixel(45, 35));
    EXPECT_EQ(kRedPixel, Pixel(60, 60));
    EXPECT_EQ(kRedPixel, Pixel(85, 85));
  }
}

// Three overlapping squares, the middle one in another state: each must cover the one
// before it, which one run per texture (or per state) drawn together would not.
TEST_F(QuadBatchTest, ChangedStateSplitsTheRunInOrder) {
  struct Case {
    const char* name;
    const Texture* middle_texture;
    Color middle_color;
    Rgba middle_pixel;
  };
  const Case cases[] = {
      {"another texture", blue_, vesk::kWhite, kBluePixel},
      {"another colour", red_, Color(0, 1, 1), Rgba{0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->BeginFrame();
    Queue(*red_, 10, 10, 40);
    Queue(*c.middle_texture, 30, 30, 40, c.middle_color);
    Queue(*red_, 50, 50, 40);
    EXPECT_EQ(kRedPixel, Pixel(15, 15));
    EXPECT_EQ(c.middle_pixel, Pixel(40, 40));
    EXPECT_EQ(kRedPixel, Pixel(60, 60));
    EXPECT_EQ(kRedPixel, Pixel(85, 85));
  }
}

// A quad drawn larger than its image may draw with the magnification filter alone (it
// never minifies); one drawn smaller keeps the texture's own minification filter, and
// the texture has its own again after the run.
TEST_F(QuadBatchTest, MinifiedQuadsKeepTheTexturesMinificationFilter) {
  std::vector<uint8_t> pixels;  // columns alternately white and black
  for (int i = 0; i < 8 * 8; ++i) {
    const uint8_t v = i % 2 == 0 ? 255 : 0;
    pixels.insert(pixels.end(), {v, v, v, 255});
  }
  Image stripes(pixels.data(), 8, 8, 32);
  Texture texture(&stripes, GL_LINEAR, GL_LINEAR);
  Queue(texture, 0, 0, 16);  // magnified twice: nearest, so columns two pixels wide
  Queue(texture, 40, 0, 4);  // minified to half: each pixel halfway between two texels
  EXPECT_EQ((Rgba{255, 255, 255, 255}), Pixel(1, 5));
  EXPECT_EQ((Rgba{0, 0, 0, 255}), Pixel(2, 5));
  const Rgba minified = Pixel(41, 1);
  EXPECT_NEAR(minified.r, 128, 2) << "a minified quad drew with the nearest texel";
  GLint min_filter = 0;
  glBindTexture(GL_TEXTURE_2D, texture.GetGlId());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
  EXPECT_EQ(min_filter, GL_LINEAR);
}

// Tinted and turned quads of one texture share a run: each keeps its own colour and
// corners, and the flush leaves the last corner's colour current, as drawing it would.
TEST_F(QuadBatchTest, TintedAndTurnedQuadsKeepTheirOwnColourAndPlace) {
  Queue(*red_, 10, 10, 20, Color(0.5f, 1, 1));
  vesk::QueueRotatedTexture(40, 10, 79, 29, 90, false, *red_, vesk::kWhite, GL_NEAREST);
  Queue(*red_, 90, 10, 20, Color(1, 1, 1, 0.5f));
  Queue(*blue_, 10, 50, 20, Color(0, 0, 0.5f));
  EXPECT_EQ((Rgba{128, 0, 0, 255}), Pixel(15, 15));
  // 40 x 20 turned about (60, 20): 20 x 40, from y = 0 to 39.
  EXPECT_EQ(kRedPixel, Pixel(60, 2));
  EXPECT_EQ(kRedPixel, Pixel(60, 37));
  EXPECT_EQ((Rgba{0, 0, 0, 255}), Pixel(45, 20));
  EXPECT_EQ((Rgba{128, 0, 0, 255}), Pixel(95, 15));
  EXPECT_EQ((Rgba{0, 0, 128, 255}), Pixel(15, 55));
  GLfloat current[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, current);
  EXPECT_EQ((std::vector<GLfloat>{0, 0, 0.5f, 1}), std::vector<GLfloat>(current, current + 4));
}

TEST_F(QuadBatchTest, ScriptGlCallsDrawAndReadAfterThePendingQuads) {
  Queue(*red_, 10, 10, 40);
  // Read back before anything else flushes: the script must see the quad.
  ASSERT_EQ("", Run("px = {0, 0, 0} gl.ReadPixels(20, 128 - 21, 1, 1, 'RGB', px)"));
  lua_getglobal(L, "px");
  lua_rawgeti(L, -1, 1);
  lua_rawgeti(L, -2, 3);
  EXPECT_EQ(1.0, lua_tonumber(L, -2));
  EXPECT_EQ(0.0, lua_tonumber(L, -1));
  lua_pop(L, 3);

  Queue(*red_, 50, 50, 40);
  ASSERT_EQ("", Run("gl.Color(0, 1, 0, 1) gl.Begin('QUADS') gl.Vertex(30, 30) gl.Vertex(70, 30) "
                    "gl.Vertex(70, 70) gl.Vertex(30, 70) gl.End()"));
  EXPECT_EQ(kGreenPixel, Pixel(60, 60));
  EXPECT_EQ(kRedPixel, Pixel(85, 85));
}

// A script's client arrays, left enabled with a colour array, neither colour the
// batch's quads nor lose their pointers to them.
TEST_F(QuadBatchTest, ScriptClientArraysSurviveTheBatch) {
  ASSERT_EQ("", Run("gl.VertexPointer({{0, 0}, {20, 0}, {20, 20}, {0, 20}}) "
                    "gl.ColorPointer({{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}}) "
                    "gl.EnableClientState('VERTEX_ARRAY') gl.EnableClientState('COLOR_ARRAY')"));
  Queue(*red_, 40, 40, 40);
  EXPECT_EQ(kRedPixel, Pixel(60, 60));
  Queue(*red_, 90, 90, 20);
  ASSERT_EQ("", Run("gl.DrawArrays('QUADS', 0, 4) "
                    "assert(gl.IsEnabled('COLOR_ARRAY') and not gl.IsEnabled('TEXTURE_COORD_ARRAY'))"));
  EXPECT_EQ(kGreenPixel, Pixel(10, 10));
  EXPECT_EQ(kRedPixel, Pixel(100, 100));
  ASSERT_EQ("", Run("gl.DisableClientState('COLOR_ARRAY')"));
}

}  // namespace
