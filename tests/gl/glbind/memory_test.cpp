// The binding never lets OpenGL read or write past the memory it hands over:
// client arrays, selection and feedback buffers, pixel transfers under any pixel
// store state, parameter vectors and state queries.
#include <GL/gl.h>

#include <vector>

#include "tests/gl/glbind/GlBindingTest.h"

namespace glbindtest {
namespace {

using Memory = GlBindingTest;

// The table returned by SelectBuffer starts as zeros and is filled in place when RenderMode leaves
// selection. A hit record holds the name count, the minimum and maximum depth, then the names, so
// hits[1] is 1 and hits[4] is the name 7. The second rectangle lies outside the clip volume, so
// name 9 adds no hit and RenderMode returns 1.
TEST_F(Memory, SelectionBufferTableIsFilledByRenderMode) {
  EXPECT_EQ("", RunInRenderModes(R"(
    local hits = gl.SelectBuffer(64)
    assert(#hits == 64 and hits[1] == 0)
    gl.RenderMode('SELECT')
    gl.InitNames()
    gl.PushName(7)
    gl.Rect(-0.5, -0.5, 0.5, 0.5)
    gl.LoadName(9)
    gl.Rect(5, 5, 6, 6)
    assert(gl.RenderMode('RENDER') == 1)
    assert(hits[1] == 1 and hits[4] == 7, hits[1] .. ' ' .. hits[4])
    assert(gl.GetPointer('SELECTION_BUFFER_POINTER', 4)[4] == 7)
  )"));
}

// A feedback point in '2D' takes three values: a token, x and y. The vertex at the origin lands at
// window position 32, 32. The refused request must not replace the kept buffer, so its table stays
// empty, and GetPointer, asked for 100 values, returns the 8 of the first buffer.
TEST_F(Memory, ModeBuffersAreKeptWhileOpenGlUsesThem) {
  EXPECT_EQ("", RunInRenderModes(R"(
    local first = gl.FeedbackBuffer(8, '2D')
    gl.RenderMode('FEEDBACK')
    -- OpenGL refuses a new buffer while in the mode and keeps writing the first.
    local refused = gl.FeedbackBuffer(4, '2D')
    assert(gl.GetError() == 'INVALID_OPERATION')
    gl.Begin('POINTS') gl.Vertex(0, 0) gl.End()
    assert(gl.RenderMode('RENDER') == 3)
    assert(first[1] > 0 and first[2] == 32 and first[3] == 32)
    assert(refused[1] == nil)
    assert(#gl.GetPointer('FEEDBACK_BUFFER_POINTER', 100) == 8)
  )"));
}

// Six numbers at two per vertex give indices 0 to 2, so starting at 1 with a count of 3 would read
// index 3 and is refused. Every enabled array must cover the range: six normal components are only
// two normals, too few for three vertices. With both arrays disabled nothing is read, and even 300
// vertices pass. Inside Begin, pcall catches the refusal so that End still runs; otherwise the
// later calls would fall inside an open primitive.
TEST_F(Memory, DrawingFromArraysStaysInsideThem) {
  EXPECT_EQ("", Run(R"(
    gl.VertexPointer({0, 0, 1, 0, 0, 1}, 2)
    gl.EnableClientState('VERTEX_ARRAY')
    local function fails(f, ...)
      local ok, message = pcall(f, ...)
      assert(not ok, 'accepted')
      return message
    end
    assert(fails(gl.DrawArrays, 'TRIANGLES', 1, 3) == "incorrect argument to function 'gl.DrawArrays'")
    fails(gl.DrawArrays, 'TRIANGLES', -1, 3)
    gl.DrawArrays('TRIANGLES', 0, 3)
    gl.DrawArrays('TRIANGLES', 3, 0)
    assert(fails(gl.DrawElements, 'TRIANGLES', {0, 1, 3}) == "incorrect argument to function 'gl.DrawElements'")
    fails(gl.DrawElements, 'TRIANGLES', {0, 1, -1})
    fails(gl.ArrayElement, 3)
    gl.Begin('POINTS')
    gl.ArrayElement(2)
    local ok = pcall(gl.ArrayElement, 3)
    gl.End()
    assert(not ok)
    -- An enabled array the binding did not hand over has no known size.
    gl.EnableClientState('NORMAL_ARRAY')
    fails(gl.DrawArrays, 'TRIANGLES', 0, 3)
    gl.Begin('POINTS')
    ok = pcall(gl.ArrayElement, 0)
    gl.End()
    assert(not ok)
    gl.NormalPointer({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}})
    gl.DrawArrays('TRIANGLES', 0, 3)
    gl.NormalPointer({0, 0, 1, 0, 0, 1})
    fails(gl.DrawArrays, 'TRIANGLES', 0, 3)
    gl.DisableClientState('NORMAL_ARRAY')
    gl.DisableClientState('VERTEX_ARRAY')
    gl.DrawArrays('TRIANGLES', 0, 300)
    assert(gl.GetError() == 'NO_ERROR')
  )"));
}

// The requested count is clamped to what the kept array holds: 100 gives 6, 2 gives 2 and -5 gives
// an empty table. Edge flags come back as the numbers 1 and 0, and an array that was never handed
// over gives nil.
TEST_F(Memory, GetPointerReadsOnlyTheKeptArray) {
  EXPECT_EQ("", Run(R"(
    gl.VertexPointer({1, 2, 3, 4, 5, 6}, 2)
    local v = gl.GetPointer('VERTEX_ARRAY_POINTER', 100)
    assert(#v == 6 and v[6] == 6)
    assert(#gl.GetPointer('VERTEX_ARRAY_POINTER', 2) == 2)
    assert(#gl.GetPointer('VERTEX_ARRAY_POINTER', -5) == 0)
    gl.EdgeFlagPointer({true, false, true})
    local e = gl.GetPointer('EDGE_FLAG_ARRAY_POINTER', 10)
    assert(#e == 3 and e[1] == 1 and e[2] == 0)
    assert(gl.GetPointer('COLOR_ARRAY_POINTER', 4) == nil)
  )"));
}

// With a row length of 500 and 3 skipped rows, OpenGL would start reading 3 x 500 x 4 = 6000
// components into an image that has four. The transfers must therefore allow for the pixel store
// state, in both directions. A skip of a billion rows is refused as an argument error, and that
// step comes last because the setting would affect later unpacking calls.
TEST_F(Memory, PixelTransfersFollowThePixelStoreState) {
  EXPECT_EQ("", Run(R"(
    gl.PixelStore('UNPACK_ROW_LENGTH', 500)
    gl.PixelStore('UNPACK_SKIP_ROWS', 3)
    gl.PixelStore('UNPACK_ALIGNMENT', 8)
    gl.RasterPos(-1, -1)
    gl.DrawPixels(1, 1, 'RGBA', {1, 1, 1, 1})
    gl.TexImage(0, 4, 'RGBA', {{1, 0, 0, 1}, {0, 1, 0, 1}})
    gl.Bitmap(0, 0, 0, 0, {{255}})
    gl.PolygonStipple({{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16},
                       {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16}})
    gl.PixelStore('PACK_ROW_LENGTH', 300)
    gl.PixelStore('PACK_SKIP_PIXELS', 7)
    gl.PixelStore('PACK_ALIGNMENT', 8)
    local t = {}
    for i = 1, 16 do t[i] = 0 end
    gl.ReadPixels(0, 0, 2, 2, 'RGBA', t)
    assert(#gl.GetPolygonStipple() == 128)
    assert(#gl.GetTexImage('TEXTURE_2D', 0, 'RGB') == 6)
    assert(gl.GetError() == 'NO_ERROR')
    gl.PixelStore('UNPACK_SKIP_ROWS', 1000000000)
    local ok, message = pcall(gl.DrawPixels, 1, 1, 'RGBA', {1, 1, 1, 1})
    assert(message == "incorrect argument to function 'gl.DrawPixels'", message)
  )"));
}

// The table must hold width x height x components numbers. This applies to ReadPixels too, where
// the table is the destination and its length has to suffice beforehand.
TEST_F(Memory, PixelTablesMustHoldTheImage) {
  // A 2 x 2 RGB image needs 12 numbers, and the table has 3.
  EXPECT_EQ("incorrect argument to function 'gl.DrawPixels'", Run("gl.DrawPixels(2, 2, 'RGB', {1, 2, 3})"));
  EXPECT_EQ("incorrect argument to function 'gl.ReadPixels'",
            Run("gl.ReadPixels(0, 0, 2, 2, 'RGB', {1, 2})"));
  // The size is 100000 x 100000 x 4 = 4 x 10^10 numbers, which does not fit in 32 bits, so a
  // wrapped product could look small enough.
  EXPECT_EQ("incorrect argument to function 'gl.ReadPixels'",
            Run("gl.ReadPixels(0, 0, 100000, 100000, 'RGBA', {})"));
  EXPECT_EQ("", Run("gl.DrawPixels(1, 1, 'LUMINANCE_ALPHA', {1, 1})"));
  // An image without pixels needs no numbers, so the empty table is valid.
  EXPECT_EQ("", Run("gl.DrawPixels(0, 0, 'RGBA', {})"));
}

// A pattern is 32 rows of 32 bits, or 128 bytes. Multiplying by 7 modulo 256 gives 128 different
// byte values, so a misplaced byte shows up. Nested tables are read one after another: with 32
// entries in each, back[33] is the first entry of the second table.
TEST_F(Memory, PolygonStippleForms) {
  EXPECT_EQ("", Run(R"(
    local flat = {}
    for i = 1, 128 do flat[i] = (i * 7) % 256 end
    gl.PolygonStipple(flat)
    local back = gl.GetPolygonStipple()
    for i = 1, 128 do assert(back[i] == flat[i], i) end
    local columns = {}
    for r = 1, 4 do
      columns[r] = {}
      for c = 1, 32 do columns[r][c] = r end
    end
    gl.PolygonStipple(columns)
    back = gl.GetPolygonStipple()
    assert(back[1] == 1 and back[33] == 2 and back[128] == 4)
  )"));
  EXPECT_EQ("incorrect argument to function 'gl.PolygonStipple'",
            Run("local t = {} for i = 1, 127 do t[i] = 1 end gl.PolygonStipple(t)"));
  // 31 tables of 4 give 124 bytes, four short of the pattern.
  EXPECT_EQ("incorrect argument to function 'gl.PolygonStipple'",
            Run("local t = {} for i = 1, 31 do t[i] = {1, 2, 3, 4} end gl.PolygonStipple(t)"));
}

// Values are set through one call and read back through its counterpart, which checks both the
// order and the length of the results. The image is red and green, then blue and white, so the
// ones at 1, 5 and 9 show that neither texels nor components moved. Eight numbers at four per
// control point make a map of order 2. TEXTURE_ENV is a target and not a parameter name, hence the
// string argument error.
TEST_F(Memory, RoundTripsThroughOpenGl) {
  EXPECT_EQ("", Run(R"(
    gl.TexImage(0, 3, 'RGB', {{1, 0, 0, 0, 1, 0}, {0, 0, 1, 1, 1, 1}})
    local image = gl.GetTexImage('TEXTURE_2D', 0, 'RGB')
    assert(#image == 12 and image[1] == 1 and image[5] == 1 and image[9] == 1 and image[12] == 1)
    gl.PixelMap('PIXEL_MAP_R_TO_R', {0, 0.5, 1})
    local map = gl.GetPixelMap('PIXEL_MAP_R_TO_R')
    assert(#map == 3 and map[2] == 0.5)
    gl.Map('MAP1_VERTEX_4', 2, 3, {1, 2, 3, 4, 5, 6, 7, 8})
    local points = gl.GetMap('MAP1_VERTEX_4', 'COEFF')
    assert(#points == 8 and points[8] == 8)
    assert(gl.GetMap('MAP1_VERTEX_4', 'ORDER')[1] == 2)
    local domain = gl.GetMap('MAP1_VERTEX_4', 'DOMAIN')
    assert(domain[1] == 2 and domain[2] == 3)
    -- A one-component map of order 1: OpenGL still writes four domain values.
    assert(#gl.GetMap('MAP2_INDEX', 'DOMAIN') == 1)
    gl.Light('LIGHT1', 'POSITION', {1, 2, 3, 4})
    local position = gl.GetLight('LIGHT1', 'POSITION')
    assert(#position == 4 and position[4] == 4)
    assert(#gl.GetLight('LIGHT1', 'SPOT_DIRECTION') == 3)
    assert(#gl.GetMaterial('FRONT', 'COLOR_INDEXES') == 3)
    gl.TexGen('T', 'EYE_PLANE', {0, 1, 0, 0})
    assert(#gl.GetTexGen('T', 'EYE_PLANE') == 4)
    assert(gl.GetTexEnv('TEXTURE_ENV_COLOR')[4] == 0)
    local ok, message = pcall(gl.GetTexEnv, 'TEXTURE_ENV')
    assert(message == "incorrect string argument to function 'gl.GetTexEnv'")
    assert(#gl.GetTexParameter('TEXTURE_2D', 'TEXTURE_BORDER_COLOR') == 4)
  )"));
}

// OpenGL reads four values for each of these parameters however short the table is, so the missing
// ones have to be supplied. They become zero, as the fog colour shows: {1} reads back as 1, 0 and,
// for alpha, 0.
TEST_F(Memory, ShortParameterTablesArePadded) {
  EXPECT_EQ("", Run(R"(
    gl.Fog('FOG_COLOR', {1})
    gl.Light('LIGHT0', 'AMBIENT', {})
    gl.ClipPlane('CLIP_PLANE1', {1})
    gl.TexParameter('TEXTURE_2D', 'TEXTURE_BORDER_COLOR', {0.5})
    local color = gl.GetArray('FOG_COLOR')
    assert(color[1] == 1 and color[2] == 0 and color[4] == 0)
    assert(gl.GetClipPlane('CLIP_PLANE1')[1] == 1)
  )"));
}

// Names joined by commas are combined bit by bit, so a script can form an enum that no single name
// stands for. The result has one value here, but the memory handed to OpenGL must be large enough
// for everything it writes.
TEST_F(Memory, CombinedNamesReachingListStatesAreSized) {
  // 3D_COLOR_TEXTURE | NORMAL_ARRAY_COUNT_EXT | PIXEL_MODE_BIT is the list of
  // compressed texture formats, which may hold many values.
  EXPECT_EQ("", Run(R"(
    assert(select('#', gl.Get('3D_COLOR_TEXTURE,NORMAL_ARRAY_COUNT_EXT,PIXEL_MODE_BIT')) == 1)
    assert(#gl.GetArray('3D_COLOR_TEXTURE,NORMAL_ARRAY_COUNT_EXT,PIXEL_MODE_BIT') == 1)
  )"));
  // TEXTURE_BINDING_1D | QUADS is the 3D texture target: its image has depth.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // The texture is set up with direct OpenGL calls and stays bound for the script below, which
  // reads it through the combined target name.
  glBindTexture(GL_TEXTURE_3D, texture);
  std::vector<float> voxels(4 * 2 * 2 * 8, 0.5f);
  glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, 2, 2, 8, 0, GL_RGBA, GL_FLOAT, voxels.data());
  // The table holds one slice, 2 x 2 x 4 = 16 numbers, while OpenGL writes all eight slices, 128
  // floats, so the receiving buffer must allow for the depth.
  EXPECT_EQ("", Run("assert(#gl.GetTexImage('TEXTURE_BINDING_1D,QUADS', 0, 'RGBA') == 16)"));
  // EXPECT rather than ASSERT above lets a failed check still reach this clean-up, which also
  // unbinds the texture.
  glDeleteTextures(1, &texture);
}

}  // namespace
}  // namespace glbindtest
