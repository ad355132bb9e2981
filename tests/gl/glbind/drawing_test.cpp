// Scripts that draw with the gl table, checked by reading the back buffer.
#include <GL/gl.h>

#include "tests/gl/glbind/GlBindingTest.h"

namespace glbindtest {
namespace {

using Rgba = std::array<uint8_t, 4>;

// The comparisons are exact: colour components of 0 and 1 come back as 0 and 255 without rounding.
const Rgba kBlack = {0, 0, 0, 255};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kGreen = {0, 255, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};
const Rgba kWhite = {255, 255, 255, 255};

// A pixel-unit projection over the 64 × 64 window, cleared to black.
const char kSetup[] = R"(
  gl.MatrixMode('PROJECTION') gl.LoadIdentity() gl.Ortho(0, 64, 0, 64, -1, 1)
  gl.MatrixMode('MODELVIEW') gl.LoadIdentity()
  gl.ClearColor(0, 0, 0, 1) gl.Clear('COLOR_BUFFER_BIT,DEPTH_BUFFER_BIT')
)";

class Drawing : public GlBindingTest {
 protected:
  // The base goes first, since Run needs the Lua state and the context it creates.
  void SetUp() override {
    GlBindingTest::SetUp();
    ASSERT_EQ("", Run(kSetup));
  }
};

// Mixes vertices given as numbers with vertices given as tables of two and four values; a form
// that is misread would distort the square from 8 to 24.
TEST_F(Drawing, ImmediateModeQuads) {
  ASSERT_EQ("", Run(R"(
    gl.Color(1, 0, 0)
    gl.Begin('QUADS')
    gl.Vertex(8, 8) gl.Vertex({24, 8}) gl.Vertex(24, 24, 0) gl.Vertex({8, 24, 0, 1})
    gl.End()
    gl.Color({0, 0, 1, 1})
    gl.Rect(40, 40, 56, 56)
  )"));
  EXPECT_EQ(kRed, Pixel(16, 16));
  EXPECT_EQ(kBlack, Pixel(30, 16));
  EXPECT_EQ(kBlue, Pixel(48, 48));
  EXPECT_EQ(kBlack, Pixel(4, 4));
}

// Indices count from 0, as in OpenGL. The second square is drawn in two halves: elements 0, 1, 2
// give the lower right one, still green from the colour array, and 0, 2, 3 the upper left one,
// white because that array is off by then.
TEST_F(Drawing, ClientArrays) {
  ASSERT_EQ("", Run(R"(
    gl.VertexPointer({{0, 0}, {32, 0}, {32, 32}, {0, 32}})
    gl.ColorPointer({0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}, 3)
    gl.EnableClientState('VERTEX_ARRAY') gl.EnableClientState('COLOR_ARRAY')
    gl.DrawArrays('QUADS', 0, 4)
    gl.VertexPointer({{40, 40}, {60, 40}, {60, 60}, {40, 60}})
    gl.DrawElements('TRIANGLES', {0, 1, 2})
    gl.DisableClientState('COLOR_ARRAY')
    gl.Color(1, 1, 1)
    gl.Begin('TRIANGLES') gl.ArrayElement(0) gl.ArrayElement(2) gl.ArrayElement(3) gl.End()
    gl.DisableClientState('VERTEX_ARRAY')
  )"));
  EXPECT_EQ(kGreen, Pixel(16, 16));
  // Right of the diagonal from (40, 40) to (60, 60); (44, 56) below lies left of it.
  EXPECT_EQ(kGreen, Pixel(56, 44));
  EXPECT_EQ(kWhite, Pixel(44, 56));
  EXPECT_EQ(kBlack, Pixel(36, 16));
}

// The first table row is the bottom of the image. NEAREST gives each texel a flat 32 x 32 block,
// and the default minifying filter would need mipmaps, which are not supplied. REPLACE keeps the
// current colour out of the result.
TEST_F(Drawing, TexturedQuad) {
  ASSERT_EQ("", Run(R"(
    local t = gl.GenTextures(1)
    gl.BindTexture('TEXTURE_2D', t[1])
    gl.TexParameter('TEXTURE_2D', 'TEXTURE_MIN_FILTER', 'NEAREST')
    gl.TexParameter('TEXTURE_2D', 'TEXTURE_MAG_FILTER', 'NEAREST')
    gl.TexImage(0, 4, 'RGBA', {{1, 0, 0, 1,  0, 1, 0, 1},
                               {0, 0, 1, 1,  1, 1, 1, 1}})
    gl.TexEnv('TEXTURE_ENV_MODE', 'REPLACE')
    gl.Enable('TEXTURE_2D')
    gl.Begin('QUADS')
    gl.TexCoord(0, 0) gl.Vertex(0, 0)
    gl.TexCoord(1, 0) gl.Vertex(64, 0)
    gl.TexCoord({1, 1}) gl.Vertex(64, 64)
    gl.TexCoord({0, 1}) gl.Vertex(0, 64)
    gl.End()
    gl.Disable('TEXTURE_2D')
  )"));
  EXPECT_EQ(kRed, Pixel(16, 16));
  EXPECT_EQ(kGreen, Pixel(48, 16));
  EXPECT_EQ(kBlue, Pixel(16, 48));
  EXPECT_EQ(kWhite, Pixel(48, 48));
}

// A bitmap takes the colour that was current at RasterPos, so Color has to come before it. 128 is
// binary 10000000 and sets x = 10 in the lower row; 160 is 10100000 and sets x = 10 and 12 in the
// row above.
TEST_F(Drawing, PixelsBitmapsAndStipples) {
  ASSERT_EQ("", Run(R"(
    gl.RasterPos(2, 2)
    gl.DrawPixels(2, 1, 'RGB', {1, 0, 0, 0, 0, 1})
    gl.Color(0, 1, 0)
    gl.RasterPos(10, 2)
    -- Four entries per row: a bitmap four pixels wide whose rows line up with
    -- the default unpack alignment of 4 bytes.
    gl.Bitmap(0, 0, 0, 0, {{128, 0, 0, 0}, {160, 0, 0, 0}})
    local rows = {}
    for i = 1, 32 do rows[i] = {255, 0, 255, 0} end
    gl.PolygonStipple(rows)
    gl.Enable('POLYGON_STIPPLE')
    gl.Color(1, 1, 1)
    gl.Rect(0, 32, 64, 64)
    gl.Disable('POLYGON_STIPPLE')
  )"));
  EXPECT_EQ(kRed, Pixel(2, 2));
  EXPECT_EQ(kBlue, Pixel(3, 2));
  EXPECT_EQ(kGreen, Pixel(10, 2));
  EXPECT_EQ(kGreen, Pixel(10, 3));
  EXPECT_EQ(kBlack, Pixel(11, 2));
  EXPECT_EQ(kGreen, Pixel(12, 3));
  EXPECT_EQ(kBlack, Pixel(12, 2));
  // The stipple bytes 255, 0, 255, 0 switch columns 0 - 7 on, 8 - 15 off and 16 - 23 on.
  EXPECT_EQ(kWhite, Pixel(4, 40));
  EXPECT_EQ(kBlack, Pixel(12, 40));
  EXPECT_EQ(kWhite, Pixel(20, 40));
}

// The table is filled with -1 beforehand, a value no colour has, so an entry left unwritten fails.
// The rectangle covers just pixel (0, 0); the pixel next to it keeps the green of the clear.
TEST_F(Drawing, ReadPixelsFillsTheTable) {
  ASSERT_EQ("", Run(R"(
    gl.ClearColor(0, 1, 0, 1)
    gl.Clear('COLOR_BUFFER_BIT')
    gl.Color(1, 0, 0)
    gl.Rect(0, 0, 1, 1)
    local t = {}
    for i = 1, 6 do t[i] = -1 end
    gl.ReadPixels(0, 0, 2, 1, 'RGB', t)
    assert(t[1] == 1 and t[2] == 0 and t[3] == 0, table.concat(t, ' '))
    assert(t[4] == 0 and t[5] == 1 and t[6] == 0, table.concat(t, ' '))
  )"));
}

// The list holds no colour and no matrix, so it picks up whatever is current when called. Under
// the transforms its 8 x 8 square covers 40 to 40 + 2 * 8 = 56.
TEST_F(Drawing, DisplayListsAndTransforms) {
  ASSERT_EQ("", Run(R"(
    local list = gl.GenLists(1)
    gl.NewList(list, 'COMPILE')
    gl.Begin('QUADS') gl.Vertex(0, 0) gl.Vertex(8, 0) gl.Vertex(8, 8) gl.Vertex(0, 8) gl.End()
    gl.EndList()
    gl.Color(1, 0, 0)
    gl.PushMatrix()
    gl.Translate(40, 40, 0)
    gl.Scale(2, 2, 1)
    gl.CallList(list)
    gl.PopMatrix()
    gl.CallList(list)
    assert(gl.IsList(list))
    gl.DeleteLists(list, 1)
    assert(not gl.IsList(list))
  )"));
  // Without the scaling the square would end at 48 and miss this pixel.
  EXPECT_EQ(kRed, Pixel(50, 50));
  EXPECT_EQ(kRed, Pixel(4, 4));
  EXPECT_EQ(kBlack, Pixel(20, 20));
}

}  // namespace
}  // namespace glbindtest
