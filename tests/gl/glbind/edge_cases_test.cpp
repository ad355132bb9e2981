// The binding's documented edge cases, run as Lua scripts in a real context.
#include <GL/gl.h>

#include "marl/glbind/GlClientArrays.h"
#include "tests/gl/glbind/GlBindingTest.h"

namespace glbindtest {
namespace {

using EdgeCases = GlBindingTest;

// 3553 is the value of GL_TEXTURE_2D, yet it is refused with the message for an unknown name. A
// table or a missing argument gets the message for a wrong type instead.
TEST_F(EdgeCases, EnableTakesNamesNotNumbers) {
  EXPECT_EQ("", Run("gl.Enable('TEXTURE_2D')"));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  glDisable(GL_TEXTURE_2D);
  EXPECT_EQ("incorrect string argument to function 'gl.Enable'", Run("gl.Enable(3553)"));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ("incorrect argument to function 'gl.Enable'", Run("gl.Enable({})"));
  EXPECT_EQ("incorrect argument to function 'gl.Enable'", Run("gl.Enable()"));
}

TEST_F(EdgeCases, ClearWithTwoBitsJoinedByACommaClearsBoth) {
  // Both buffers start with values that differ from the later clear, so a bit that was dropped
  // from the mask would show.
  glClearColor(1, 0, 0, 1);
  glClearDepth(0.25);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0, 0, 1, 1);
  glClearDepth(0.75);
  EXPECT_EQ("", Run("gl.Clear('COLOR_BUFFER_BIT,DEPTH_BUFFER_BIT')"));
  EXPECT_EQ((std::array<uint8_t, 4>{0, 0, 255, 255}), Pixel(5, 5));
  float depth = 0;
  glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  // The tolerance leaves room for the rounding of a fixed-point depth buffer.
  EXPECT_NEAR(0.75, depth, 1e-5);

  // With a space the second name is not recognised: only the colour is cleared.
  glClearColor(0, 1, 0, 1);
  // Had the depth been cleared too, 0.5 would be read below instead of the 0.75 left by the first
  // clear.
  glClearDepth(0.5);
  EXPECT_EQ("", Run("gl.Clear('COLOR_BUFFER_BIT, DEPTH_BUFFER_BIT')"));
  EXPECT_EQ((std::array<uint8_t, 4>{0, 255, 0, 255}), Pixel(5, 5));
  glReadPixels(5, 5, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_NEAR(0.75, depth, 1e-5);
}

TEST_F(EdgeCases, BeginInLowerCaseIsAnUnknownName) {
  EXPECT_EQ("incorrect string argument to function 'gl.Begin'", Run("gl.Begin('triangles')"));
  // Also shows that the refused call did not enter glBegin: a second Begin inside it would be an
  // OpenGL error, which TearDown reports.
  EXPECT_EQ("", Run("gl.Begin('TRIANGLES') gl.End()"));
}

TEST_F(EdgeCases, StateQueries) {
  // Four different values, so results returned in the wrong order are noticed. In the script,
  // TRIANGLES is a name the binding knows but not something OpenGL can enable, so the error comes
  // from OpenGL; reading it once resets it.
  glViewport(3, 4, 50, 60);
  EXPECT_EQ("", Run(R"(
    local x, y, w, h, extra = gl.Get('VIEWPORT')
    assert(x == 3 and y == 4 and w == 50 and h == 60 and extra == nil)
    assert(select('#', gl.Get('VIEWPORT')) == 4)
    local v = gl.GetArray('VIEWPORT')
    assert(#v == 4 and v[3] == 50)
    assert(gl.GetConst('MATRIX_MODE') == 'MODELVIEW')
    assert(select('#', gl.GetConst('MATRIX_MODE')) == 1)
    assert(gl.GetError() == 'NO_ERROR')
    gl.Enable('TRIANGLES')
    assert(gl.GetError() == 'INVALID_ENUM')
    assert(gl.GetError() == 'NO_ERROR')
    assert(select('#', gl.Get('MODELVIEW_MATRIX')) == 16)
    local lo, hi = gl.Get('LINE_WIDTH_RANGE')
    assert(lo <= 1 and hi >= 1)
  )"));
}

// Patterns are written with the highest bit first and come back as 16 digits: the number 10 is
// binary 1010 and reads 0000000000001010.
TEST_F(EdgeCases, LineStipplePatternRoundTrip) {
  EXPECT_EQ("1111000011110000",
            Eval("gl.LineStipple(1, '1111000011110000') return gl.Get('LINE_STIPPLE_PATTERN')"));
  // Asks OpenGL directly, so the factor is checked without relying on the binding's own query.
  EXPECT_EQ(1, [] {
    GLint repeat = 0;
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &repeat);
    return repeat;
  }());
  EXPECT_EQ("0000000000001010", Eval("gl.LineStipple(2, 10) return gl.Get('LINE_STIPPLE_PATTERN')"));
  EXPECT_EQ("incorrect argument to function 'gl.LineStipple'", Run("gl.LineStipple(1, '11112222')"));
  // The refused pattern must not have replaced the one set before.
  EXPECT_EQ("0000000000001010", Eval("return gl.Get('LINE_STIPPLE_PATTERN')"));
}

TEST_F(EdgeCases, VertexNeedsTwoToFourValues) {
  // Neither a single value nor an empty call is padded with defaults.
  EXPECT_EQ("incorrect argument to function 'gl.Vertex'", Run("gl.Vertex(1)"));
  EXPECT_EQ("incorrect argument to function 'gl.Vertex'", Run("gl.Vertex()"));
  EXPECT_EQ("incorrect argument to function 'gl.Vertex'", Run("gl.Vertex({1})"));
  // Feedback shows which form was called: only the three-value form sets z.
  EXPECT_EQ("", RunInRenderModes(R"(
    local buffer = gl.FeedbackBuffer(16, '3D')
    gl.RenderMode('FEEDBACK')
    gl.Begin('POINTS')
    gl.Vertex({0.5, 0.25, 0.5})
    gl.Vertex(0.5, 0.25)
    gl.End()
    local count = gl.RenderMode('RENDER')
    assert(count == 8, count)
    assert(buffer[1] == buffer[5])  -- two POINT_TOKENs
    assert(buffer[2] == 48 and buffer[3] == 40, buffer[2] .. ' ' .. buffer[3])
    assert(buffer[4] == 0.75, buffer[4])
    assert(buffer[8] == 0.5, buffer[8])
  )"));
}

TEST_F(EdgeCases, OrthoWithAStringArgument) {
  EXPECT_EQ("incorrect string argument to function 'gl.Ortho'", Run("gl.Ortho(0, 1, 0, 1, -1, 'x')"));
  // glOrtho multiplies the current matrix, which in a new context is the identity, so the
  // projection holds just this call's values.
  EXPECT_EQ("", Run("gl.MatrixMode('PROJECTION') gl.Ortho(0, 64, 0, 64, -1, 1)"));
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  // The scale is 2 / (right - left), and m[12] is -(right + left) / (right - left) = -64 / 64.
  EXPECT_DOUBLE_EQ(2.0 / 64, m[0]);
  EXPECT_DOUBLE_EQ(-1, m[12]);
}

// Values are in column order, so the 13th to 15th are the translation, found at m[12] to m[14].
TEST_F(EdgeCases, LoadMatrixNeedsSixteenNumbers) {
  EXPECT_EQ("incorrect argument to function 'gl.LoadMatrix'",
            Run("gl.LoadMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7})"));
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  // The 15 numbers were refused as a whole: the matrix is still the identity, without the 5.
  EXPECT_EQ(0, m[12]);
  EXPECT_EQ("", Run("gl.LoadMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1})"));
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(5, m[12]);
  EXPECT_EQ(7, m[14]);
}

TEST_F(EdgeCases, VertexPointerKeepsItsArrayUntilTheNextCall) {
  using marl::GetGlClientArray;
  using marl::GlArrayKind;
  ASSERT_EQ("", Run("gl.VertexPointer({1, 2, 3, 4, 5, 6}, 2)"));
  // OpenGL keeps just the address of a client array, so the memory behind it has to outlive the
  // Lua call that supplied it.
  const void* first = GetGlClientArray(GlArrayKind::kVertex).data;
  ASSERT_NE(nullptr, first);
  void* held = nullptr;
  glGetPointerv(GL_VERTEX_ARRAY_POINTER, &held);
  EXPECT_EQ(first, held);
  // Six numbers at two per vertex.
  EXPECT_EQ(3u, GetGlClientArray(GlArrayKind::kVertex).elements);

  // Other array functions and a garbage collection leave it alone.
  ASSERT_EQ("", Run("gl.ColorPointer({{1, 0, 0}, {0, 1, 0}}) collectgarbage()"));
  EXPECT_EQ(first, GetGlClientArray(GlArrayKind::kVertex).data);
  // The values are held as doubles; index 4 is the fifth of them.
  EXPECT_EQ(5.0, static_cast<const double*>(first)[4]);
  EXPECT_EQ("", Run("assert(gl.GetPointer('VERTEX_ARRAY_POINTER', 10)[6] == 6)"));

  // A refused call keeps the array OpenGL holds.
  EXPECT_EQ("incorrect argument to function 'gl.VertexPointer'", Run("gl.VertexPointer({1, 2})"));
  EXPECT_EQ(first, GetGlClientArray(GlArrayKind::kVertex).data);

  ASSERT_EQ("", Run("gl.VertexPointer({{7, 8, 9}})"));
  const void* second = GetGlClientArray(GlArrayKind::kVertex).data;
  // The old address serves for comparison only from here on; the array is not read through it
  // again.
  EXPECT_NE(first, second);
  glGetPointerv(GL_VERTEX_ARRAY_POINTER, &held);
  EXPECT_EQ(second, held);
  GLint size = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &size);
  // A nested table needs no size: the row {7, 8, 9} makes one vertex of three values.
  EXPECT_EQ(3, size);
  EXPECT_EQ(1u, GetGlClientArray(GlArrayKind::kVertex).elements);

  // OpenGL refuses a size of 7 and keeps the second array; so does the binding.
  ASSERT_EQ("", Run("gl.VertexPointer({1, 2, 3, 4, 5, 6, 7}, 7)"));
  // Reading the error also clears it, which TearDown insists on.
  EXPECT_EQ("INVALID_VALUE", Eval("return gl.GetError()"));
  EXPECT_EQ(second, GetGlClientArray(GlArrayKind::kVertex).data);
}

// A mask is a string of binary digits or a number: '101' is 5, and 6 reads back as 110. An empty
// string is refused, not taken as 0.
TEST_F(EdgeCases, MasksRejectOtherCharacters) {
  EXPECT_EQ("incorrect argument to function 'gl.StencilMask'", Run("gl.StencilMask('10b1')"));
  EXPECT_EQ("incorrect argument to function 'gl.StencilMask'", Run("gl.StencilMask('')"));
  EXPECT_EQ("", Run("gl.StencilMask('101')"));
  EXPECT_EQ("0000000000000101", Eval("return gl.Get('STENCIL_WRITEMASK')"));
  EXPECT_EQ("", Run("gl.StencilMask(6)"));
  EXPECT_EQ("0000000000000110", Eval("return gl.Get('STENCIL_WRITEMASK')"));
}

// An unknown parameter name is refused by the binding, while an unknown value for a known
// parameter is left to OpenGL, which answers INVALID_ENUM. Scripts therefore find the second kind
// through gl.GetError and not as a Lua error.
TEST_F(EdgeCases, UnrecognisedValueNamesGoOnToOpenGl) {
  EXPECT_EQ("", Run("gl.Fog('FOG_MODE', 'NOT_A_MODE')"));
  EXPECT_EQ("INVALID_ENUM", Eval("return gl.GetError()"));
  EXPECT_EQ("incorrect string argument to function 'gl.Fog'", Run("gl.Fog('NOT_A_NAME', 'LINEAR')"));
  EXPECT_EQ("", Run("gl.Fog('FOG_MODE', 'LINEAR')"));
  EXPECT_EQ("LINEAR", Eval("return gl.GetConst('FOG_MODE')"));
  EXPECT_EQ("", Run("assert(gl.GetTexLevelParameter('NOT_A_TARGET', 0, 'TEXTURE_WIDTH') == 0)"));
  EXPECT_EQ("INVALID_ENUM", Eval("return gl.GetError()"));
}

// Two bad arguments at once reveal the order of the checks, since the message belongs to whichever
// is found first. AlphaFunc and Accum complain about the name, BindTexture about the type of its
// second argument.
TEST_F(EdgeCases, NameFirstOrderOfAccumAndAlphaFunc) {
  // Accum converts its name before looking at argument 2; BindTexture checks all types first.
  EXPECT_EQ("incorrect string argument to function 'gl.AlphaFunc'", Run("gl.AlphaFunc('BAD', 'x')"));
  EXPECT_EQ("incorrect argument to function 'gl.AlphaFunc'", Run("gl.AlphaFunc('GREATER', 'x')"));
  EXPECT_EQ("incorrect string argument to function 'gl.Accum'", Run("gl.Accum('BAD', {})"));
  EXPECT_EQ("incorrect argument to function 'gl.BindTexture'", Run("gl.BindTexture('BAD', {})"));
}

}  // namespace
}  // namespace glbindtest
