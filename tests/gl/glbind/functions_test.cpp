// Every gl function called once with valid arguments (which must leave no
// OpenGL error) and once with a wrongly typed argument.
#include <ostream>
#include <set>
#include <string>

#include "marl/glbind/GlBinding.h"
#include "tests/gl/glbind/GlBindingTest.h"

namespace glbindtest {
namespace {

// Says what the wrong call leads to. kArgument and kString stand for the two messages, "incorrect
// argument" and "incorrect string argument"; kNoArguments means that the call succeeds, because a
// function without parameters ignores what it is given.
enum WrongForm { kArgument, kString, kNoArguments };

// One row gives two tests, one for the valid script and one for the wrong one. The members are
// pointers to string literals, so copies of a row stay valid for the whole run.
struct FunctionCase {
  // Without the "gl." prefix. It is put into the expected message, serves as the last part of the
  // test's name and is compared with the keys of the gl table, so it must be spelt exactly as
  // registered, and must be unique.
  const char* name;
  const char* valid;  // may set up state and check results with assert
  const char* wrong;  // for functions without arguments: a call with extra ones, which are ignored
  // Has to agree with the function's own choice of message: with the other form the comparison
  // fails even though the call was refused.
  WrongForm form;
};

// Quads, patterns and identity matrices used by several cases.
#define IDENTITY "{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}"
// OpenGL's polygon stipple is 32 x 32 bits, hence 32 rows of 4 bytes. The text ends in a space
// because the literal that follows is joined to it directly, and "end" would otherwise run into
// the next statement.
#define STIPPLE_ROWS "local rows = {} for i = 1, 32 do rows[i] = {255, 0, 255, 0} end "
// Six numbers at two per vertex give elements 0 to 2, the highest index that the cases using this
// macro ask for. The vertex array is also switched on, without which the draw calls would have no
// positions to use.
#define TRIANGLE_ARRAY "gl.VertexPointer({0, 0, 1, 0, 0, 1}, 2) gl.EnableClientState('VERTEX_ARRAY') "

// The order of the rows is free, as each script starts with a new context and Lua state. Several
// checks count on that: TEXTURE_MAG_FILTER is still LINEAR, and no texture image exists yet. A
// wrong script may contain valid calls that prepare the one under test, as in gl.Begin('LINES')
// gl.End('junk'). Note the rows marked kString: gl.Ortho with five numbers and gl.PointSize({})
// get the "string argument" message although no string is involved. A new gl function needs a row
// here, or the Registration test fails.
const FunctionCase kCases[] = {
    {"Accum", "gl.Accum('ACCUM', 0.5)", "gl.Accum('ACCUM', 'x')", kArgument},
    {"AlphaFunc", "gl.AlphaFunc('GREATER', 0.5)", "gl.AlphaFunc('GREATER', {})", kArgument},
    {"AreTexturesResident",
     "local t = gl.GenTextures(2) gl.BindTexture('TEXTURE_2D', t[1]) gl.BindTexture('TEXTURE_2D', t[2]) "
     "local r = gl.AreTexturesResident(t) assert(#r == 2 and (r[1] == 1 or r[1] == 0))",
     "gl.AreTexturesResident(5)", kArgument},
    {"ArrayElement", TRIANGLE_ARRAY "gl.Begin('POINTS') gl.ArrayElement(2) gl.End()", "gl.ArrayElement('x')",
     kArgument},
    {"Begin", "gl.Begin('POINTS') gl.End()", "gl.Begin({})", kArgument},
    {"BindTexture", "gl.BindTexture('TEXTURE_2D', 0)", "gl.BindTexture('TEXTURE_2D', 'x')", kArgument},
    {"Bitmap", "gl.Bitmap(0, 0, 1, 0, {{255}, {129}})", "gl.Bitmap(0, 0, 1, 0, {255, 129})", kArgument},
    {"BlendFunc", "gl.BlendFunc('SRC_ALPHA', 'ONE_MINUS_SRC_ALPHA')", "gl.BlendFunc('SRC_ALPHA')", kArgument},
    {"CallList", "gl.CallList(gl.GenLists(1))", "gl.CallList('x')", kArgument},
    {"CallLists", "gl.CallLists({1, 2})", "gl.CallLists(1)", kArgument},
    {"Clear", "gl.Clear('COLOR_BUFFER_BIT')", "gl.Clear(true)", kArgument},
    {"ClearAccum", "gl.ClearAccum(0, 0, 0, 0)", "gl.ClearAccum(0, 0, 0)", kArgument},
    {"ClearColor", "gl.ClearColor(0, 0, 0, 1)", "gl.ClearColor(0, 0, 'x', 1)", kArgument},
    {"ClearDepth", "gl.ClearDepth(1)", "gl.ClearDepth()", kArgument},
    {"ClearIndex", "gl.ClearIndex(0)", "gl.ClearIndex({})", kArgument},
    {"ClearStencil", "gl.ClearStencil(0)", "gl.ClearStencil('x')", kArgument},
    {"ClipPlane", "gl.ClipPlane('CLIP_PLANE0', {1, 0, 0, 0})", "gl.ClipPlane('CLIP_PLANE0', 1)", kArgument},
    {"Color", "gl.Color(1, 1, 1) gl.Color({1, 0, 0, 1})", "gl.Color('a', 'b', 'c')", kArgument},
    {"ColorMask", "gl.ColorMask(true, true, true, true)", "gl.ColorMask(1, 1, 1, 1)", kArgument},
    {"ColorMaterial", "gl.ColorMaterial('FRONT', 'AMBIENT_AND_DIFFUSE')", "gl.ColorMaterial('FRONT')",
     kArgument},
    {"ColorPointer", "gl.ColorPointer({{1, 0, 0}, {0, 1, 0}})", "gl.ColorPointer({1, 0, 0})", kArgument},
    {"CopyPixels", "gl.CopyPixels(0, 0, 4, 4, 'COLOR')", "gl.CopyPixels(0, 0, 4, 4, {})", kArgument},
    {"CopyTexImage", "gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 16, 16)",
     "gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 'x')", kArgument},
    {"CopyTexSubImage", "gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 16, 16) gl.CopyTexSubImage(0, 0, 0, 0, 4, 0, 4)",
     "gl.CopyTexSubImage(0, 0, 0, 0)", kArgument},
    {"CullFace", "gl.CullFace('BACK')", "gl.CullFace({})", kArgument},
    {"DeleteLists", "gl.DeleteLists(gl.GenLists(1), 1)", "gl.DeleteLists('x', 1)", kArgument},
    {"DeleteTextures", "gl.DeleteTextures(gl.GenTextures(1))", "gl.DeleteTextures('x')", kArgument},
    {"DepthFunc", "gl.DepthFunc('LEQUAL')", "gl.DepthFunc({})", kArgument},
    {"DepthMask", "gl.DepthMask(true)", "gl.DepthMask(1)", kArgument},
    {"DepthRange", "gl.DepthRange(0, 1)", "gl.DepthRange(0)", kArgument},
    {"Disable", "gl.Disable('BLEND')", "gl.Disable({})", kArgument},
    {"DisableClientState", "gl.DisableClientState('VERTEX_ARRAY')", "gl.DisableClientState({})", kArgument},
    {"DrawArrays", TRIANGLE_ARRAY "gl.DrawArrays('TRIANGLES', 0, 3)", "gl.DrawArrays('TRIANGLES', 0)",
     kArgument},
    {"DrawBuffer", "gl.DrawBuffer('BACK')", "gl.DrawBuffer({})", kArgument},
    {"DrawElements", TRIANGLE_ARRAY "gl.DrawElements('TRIANGLES', {2, 1, 0})",
     "gl.DrawElements('TRIANGLES', 1)", kArgument},
    {"DrawPixels", "gl.DrawPixels(2, 2, 'RGBA', {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1})",
     "gl.DrawPixels(2, 2, 'RGBA', 5)", kArgument},
    {"EdgeFlag", "gl.EdgeFlag(true) gl.EdgeFlag({false})", "gl.EdgeFlag(1)", kArgument},
    {"EdgeFlagPointer", "gl.EdgeFlagPointer({true, false})", "gl.EdgeFlagPointer(true)", kArgument},
    {"Enable", "gl.Enable('BLEND') assert(gl.IsEnabled('BLEND'))", "gl.Enable({})", kArgument},
    {"EnableClientState", "gl.EnableClientState('COLOR_ARRAY') assert(gl.IsEnabled('COLOR_ARRAY'))",
     "gl.EnableClientState({})", kArgument},
    {"End", "gl.Begin('LINES') gl.End()", "gl.Begin('LINES') gl.End('junk')", kNoArguments},
    {"EndList", "gl.NewList(gl.GenLists(1), 'COMPILE') gl.EndList()",
     "gl.NewList(gl.GenLists(1), 'COMPILE') gl.EndList(1)", kNoArguments},
    {"EvalCoord", "gl.EvalCoord(0.5) gl.EvalCoord({0.5, 0.5})", "gl.EvalCoord('x')", kArgument},
    {"EvalMesh", "gl.EvalMesh('LINE', 0, 1) gl.EvalMesh('FILL', 0, 1, 0, 1)", "gl.EvalMesh('FILL', 'a', 'b')",
     kArgument},
    {"EvalPoint", "gl.EvalPoint(0) gl.EvalPoint(0, 1)", "gl.EvalPoint()", kArgument},
    {"FeedbackBuffer", "assert(#gl.FeedbackBuffer(8, '2D') == 8)", "gl.FeedbackBuffer('x', '2D')", kArgument},
    {"Finish", "gl.Finish()", "gl.Finish({})", kNoArguments},
    {"Flush", "gl.Flush()", "gl.Flush(1, 2)", kNoArguments},
    {"Fog", "gl.Fog('FOG_DENSITY', 0.5) gl.Fog('FOG_COLOR', {1, 0, 0, 1}) gl.Fog('FOG_MODE', 'EXP2')",
     "gl.Fog('FOG_DENSITY', true)", kArgument},
    {"FrontFace", "gl.FrontFace('CW')", "gl.FrontFace({})", kArgument},
    {"Frustum", "gl.Frustum(-1, 1, -1, 1, 1, 10)", "gl.Frustum(-1, 1, -1, 1, 1, 'x')", kArgument},
    {"GenLists", "assert(gl.GenLists(2) > 0)", "gl.GenLists('x')", kArgument},
    {"GenTextures", "local t = gl.GenTextures(2) assert(#t == 2 and t[1] ~= t[2])", "gl.GenTextures({})",
     kArgument},
    {"Get", "assert(select('#', gl.Get('VIEWPORT')) == 4)", "gl.Get({})", kArgument},
    {"GetArray", "assert(#gl.GetArray('COLOR_CLEAR_VALUE') == 4)", "gl.GetArray(nil)", kArgument},
    {"GetConst", "assert(gl.GetConst('MATRIX_MODE') == 'MODELVIEW')", "gl.GetConst(true)", kArgument},
    {"GetClipPlane", "assert(#gl.GetClipPlane('CLIP_PLANE0') == 4)", "gl.GetClipPlane({})", kArgument},
    {"GetError", "assert(gl.GetError() == 'NO_ERROR')", "assert(gl.GetError({}) == 'NO_ERROR')",
     kNoArguments},
    {"GetLight", "local d = gl.GetLight('LIGHT0', 'DIFFUSE') assert(#d == 4 and d[1] == 1)",
     "gl.GetLight('LIGHT0')", kArgument},
    {"GetMap",
     "gl.Map('MAP1_VERTEX_3', 0, 1, {0, 0, 0, 1, 1, 1}) assert(gl.GetMap('MAP1_VERTEX_3', 'COEFF')[4] == 1)",
     "gl.GetMap('MAP1_VERTEX_3', {})", kArgument},
    {"GetMaterial", "assert(#gl.GetMaterial('FRONT', 'SHININESS') == 1)", "gl.GetMaterial('FRONT', {})",
     kArgument},
    {"GetPixelMap", "assert(#gl.GetPixelMap('PIXEL_MAP_I_TO_I') == 1)", "gl.GetPixelMap({})", kArgument},
    {"GetPointer", "assert(gl.GetPointer('VERTEX_ARRAY_POINTER', 4) == nil)",
     "gl.GetPointer('VERTEX_ARRAY_POINTER', 'x')", kArgument},
    {"GetPolygonStipple", "assert(#gl.GetPolygonStipple() == 128)", "assert(#gl.GetPolygonStipple(1) == 128)",
     kNoArguments},
    {"GetString", "assert(type(gl.GetString('VENDOR')) == 'string')", "gl.GetString({})", kArgument},
    {"GetTexEnv", "assert(gl.GetTexEnv('TEXTURE_ENV_MODE') == 'MODULATE')", "gl.GetTexEnv({})", kArgument},
    {"GetTexGen", "assert(gl.GetTexGen('S', 'TEXTURE_GEN_MODE') == 'EYE_LINEAR')", "gl.GetTexGen('S', {})",
     kArgument},
    {"GetTexImage", "assert(#gl.GetTexImage('TEXTURE_2D', 0, 'RGBA') == 0)",
     "gl.GetTexImage('TEXTURE_2D', 'x', 'RGBA')", kArgument},
    {"GetTexLevelParameter", "assert(gl.GetTexLevelParameter('TEXTURE_2D', 0, 'TEXTURE_WIDTH') == 0)",
     "gl.GetTexLevelParameter('TEXTURE_2D', {}, 'TEXTURE_WIDTH')", kArgument},
    {"GetTexParameter", "assert(gl.GetTexParameter('TEXTURE_2D', 'TEXTURE_MAG_FILTER') == 'LINEAR')",
     "gl.GetTexParameter('TEXTURE_2D', {})", kArgument},
    {"Hint", "gl.Hint('FOG_HINT', 'NICEST')", "gl.Hint('FOG_HINT', {})", kArgument},
    {"Index", "gl.Index(1) gl.Index({2})", "gl.Index('x')", kArgument},
    {"IndexMask", "gl.IndexMask(1)", "gl.IndexMask({})", kArgument},
    {"IndexPointer", "gl.IndexPointer({1, 2})", "gl.IndexPointer(1)", kArgument},
    {"InitNames", "gl.InitNames()", "gl.InitNames('x')", kNoArguments},
    {"IsEnabled", "assert(gl.IsEnabled('BLEND') == false)", "gl.IsEnabled({})", kArgument},
    {"IsList", "assert(gl.IsList(12345) == false)", "gl.IsList('x')", kArgument},
    {"IsTexture", "assert(gl.IsTexture(12345) == false)", "gl.IsTexture({})", kArgument},
    {"Light", "gl.Light('LIGHT0', 'DIFFUSE', {1, 1, 1, 1}) gl.Light('LIGHT0', 'SPOT_CUTOFF', 45)",
     "gl.Light('LIGHT0', 'DIFFUSE', 'x')", kArgument},
    {"LightModel",
     "gl.LightModel('LIGHT_MODEL_AMBIENT', {0, 0, 0, 1}) gl.LightModel('LIGHT_MODEL_TWO_SIDE', 1)",
     "gl.LightModel('LIGHT_MODEL_AMBIENT', true)", kArgument},
    {"LineStipple", "gl.LineStipple(1, 255)", "gl.LineStipple(1, {})", kArgument},
    {"LineWidth", "gl.LineWidth(2)", "gl.LineWidth('x')", kArgument},
    {"ListBase", "gl.ListBase(0)", "gl.ListBase({})", kArgument},
    {"LoadIdentity", "gl.LoadIdentity()", "gl.LoadIdentity(5)", kNoArguments},
    {"LoadMatrix", "gl.LoadMatrix(" IDENTITY ")", "gl.LoadMatrix(1)", kArgument},
    {"LoadName", "gl.LoadName(1)", "gl.LoadName('x')", kArgument},
    {"LogicOp", "gl.LogicOp('XOR')", "gl.LogicOp({})", kArgument},
    {"Map",
     "gl.Map('MAP1_VERTEX_3', 0, 1, {0, 0, 0, 1, 1, 1}) "
     "gl.Map('MAP2_VERTEX_3', 0, 1, 0, 1, {{0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 0}})",
     "gl.Map('MAP1_VERTEX_3', 0, 1, 5)", kArgument},
    {"MapGrid", "gl.MapGrid(10, 0, 1) gl.MapGrid(10, 0, 1, 10, 0, 1)", "gl.MapGrid(10, 0)", kArgument},
    {"Material", "gl.Material('FRONT', 'SHININESS', 10) gl.Material('FRONT', 'AMBIENT', {1, 0, 0, 1})",
     "gl.Material('FRONT', 'SHININESS', 'x')", kArgument},
    {"MatrixMode", "gl.MatrixMode('PROJECTION')", "gl.MatrixMode({})", kArgument},
    {"MultMatrix", "gl.MultMatrix(" IDENTITY ")", "gl.MultMatrix({1, 2})", kArgument},
    {"NewList", "gl.NewList(gl.GenLists(1), 'COMPILE') gl.EndList()", "gl.NewList('COMPILE', 1)", kArgument},
    {"Normal", "gl.Normal(0, 0, 1) gl.Normal({0, 1, 0})", "gl.Normal(0, 0)", kArgument},
    {"NormalPointer", "gl.NormalPointer({{0, 0, 1}, {0, 0, 1}})", "gl.NormalPointer(1)", kArgument},
    {"Ortho", "gl.Ortho(0, 1, 0, 1, -1, 1)", "gl.Ortho(0, 1, 0, 1, -1)", kString},
    {"PassThrough", "gl.PassThrough(1)", "gl.PassThrough('x')", kString},
    {"PixelMap", "gl.PixelMap('PIXEL_MAP_I_TO_I', {0, 1})", "gl.PixelMap('PIXEL_MAP_I_TO_I', 1)", kArgument},
    {"PixelStore", "gl.PixelStore('UNPACK_ALIGNMENT', 1) gl.PixelStore('UNPACK_SWAP_BYTES', false)",
     "gl.PixelStore('UNPACK_ALIGNMENT', 'x')", kArgument},
    {"PixelTransfer", "gl.PixelTransfer('MAP_COLOR', false) gl.PixelTransfer('RED_SCALE', 2)",
     "gl.PixelTransfer('MAP_COLOR', {})", kArgument},
    {"PixelZoom", "gl.PixelZoom(1, 1)", "gl.PixelZoom(1)", kString},
    {"PointSize", "gl.PointSize(2)", "gl.PointSize({})", kString},
    {"PolygonMode", "gl.PolygonMode('FRONT_AND_BACK', 'LINE')", "gl.PolygonMode('FRONT_AND_BACK')",
     kArgument},
    {"PolygonOffset", "gl.PolygonOffset(1, 1)", "gl.PolygonOffset(1, 'x')", kString},
    {"PolygonStipple", STIPPLE_ROWS "gl.PolygonStipple(rows)", "gl.PolygonStipple({1, 2, 3})", kArgument},
    {"PopAttrib", "gl.PushAttrib('ENABLE_BIT') gl.PopAttrib()", "gl.PushAttrib('ENABLE_BIT') gl.PopAttrib(1)",
     kNoArguments},
    {"PopClientAttrib", "gl.PushClientAttrib('CLIENT_VERTEX_ARRAY_BIT') gl.PopClientAttrib()",
     "gl.PushClientAttrib('CLIENT_VERTEX_ARRAY_BIT') gl.PopClientAttrib({})", kNoArguments},
    {"PopMatrix", "gl.PushMatrix() gl.PopMatrix()", "gl.PushMatrix() gl.PopMatrix('x')", kNoArguments},
    {"PopName", "gl.PushName(1) gl.PopName()", "gl.PushName(1) gl.PopName(2)", kNoArguments},
    {"PrioritizeTextures",
     "local t = gl.GenTextures(1) gl.BindTexture('TEXTURE_2D', t[1]) "
     "gl.PrioritizeTextures(t, {0.5}) assert(gl.GetTexParameter('TEXTURE_2D', "
     "'TEXTURE_PRIORITY') == 0.5)",
     "gl.PrioritizeTextures({1}, 0.5)", kArgument},
    {"PushAttrib", "gl.PushAttrib('ENABLE_BIT,FOG_BIT') gl.PopAttrib()", "gl.PushAttrib({})", kArgument},
    {"PushClientAttrib", "gl.PushClientAttrib('CLIENT_ALL_ATTRIB_BITS') gl.PopClientAttrib()",
     "gl.PushClientAttrib({})", kArgument},
    {"PushMatrix", "gl.PushMatrix() gl.PopMatrix()", "gl.PushMatrix({}) gl.PopMatrix()", kNoArguments},
    {"PushName", "gl.PushName(1) gl.PopName()", "gl.PushName('x')", kArgument},
    {"RasterPos", "gl.RasterPos(0, 0) gl.RasterPos({0, 0, 0})", "gl.RasterPos(0)", kArgument},
    {"ReadBuffer", "gl.ReadBuffer('BACK')", "gl.ReadBuffer({})", kArgument},
    {"ReadPixels",
     "local t = {} for i = 1, 16 do t[i] = -1 end gl.ReadPixels(0, 0, 2, 2, 'RGBA', t) "
     "assert(t[16] >= 0)",
     "gl.ReadPixels(0, 0, 2, 2, 'RGBA', {})", kArgument},
    {"Rect", "gl.Rect(0, 0, 1, 1) gl.Rect({0, 0}, {1, 1})", "gl.Rect(0, 0, 1)", kArgument},
    {"RenderMode", "assert(gl.RenderMode('RENDER') == 0)", "gl.RenderMode({})", kArgument},
    {"Rotate", "gl.Rotate(90, 0, 0, 1)", "gl.Rotate(90, 0, 0)", kArgument},
    {"Scale", "gl.Scale(1, 2, 3)", "gl.Scale(1, 2)", kArgument},
    {"Scissor", "gl.Scissor(0, 0, 10, 10)", "gl.Scissor(0, 0, 10)", kArgument},
    {"SelectBuffer", "assert(#gl.SelectBuffer(16) == 16)", "gl.SelectBuffer('x')", kArgument},
    {"ShadeModel", "gl.ShadeModel('FLAT')", "gl.ShadeModel({})", kArgument},
    {"StencilFunc", "gl.StencilFunc('ALWAYS', 0, '11111111')", "gl.StencilFunc('ALWAYS', 0, {})", kArgument},
    {"StencilMask", "gl.StencilMask('1')", "gl.StencilMask(true)", kArgument},
    {"StencilOp", "gl.StencilOp('KEEP', 'KEEP', 'REPLACE')", "gl.StencilOp('KEEP', 'KEEP')", kArgument},
    {"TexCoord", "gl.TexCoord(0.5, 0.5) gl.TexCoord({0.5})", "gl.TexCoord()", kArgument},
    {"TexCoordPointer", "gl.TexCoordPointer({0, 0, 1, 1}, 2)", "gl.TexCoordPointer({0, 0, 1, 1})", kArgument},
    {"TexEnv", "gl.TexEnv('TEXTURE_ENV_MODE', 'REPLACE') gl.TexEnv('TEXTURE_ENV_COLOR', {1, 0, 0, 1})",
     "gl.TexEnv('TEXTURE_ENV_MODE', true)", kArgument},
    {"TexGen",
     "gl.TexGen('S', 'TEXTURE_GEN_MODE', 'OBJECT_LINEAR') gl.TexGen('S', 'OBJECT_PLANE', {1, 0, 0, 0})",
     "gl.TexGen('S', 'TEXTURE_GEN_MODE', true)", kArgument},
    {"TexImage",
     "gl.TexImage(0, 4, 'RGBA', {{1, 0, 0, 1, 0, 1, 0, 1}, {0, 0, 1, 1, 1, 1, 1, 1}}) "
     "assert(gl.GetTexLevelParameter('TEXTURE_2D', 0, 'TEXTURE_WIDTH') == 2)",
     "gl.TexImage(0, 4, 'RGBA', 5)", kArgument},
    {"TexSubImage",
     "gl.TexImage(0, 4, 'RGBA', {1, 0, 0, 1, 0, 1, 0, 1}) gl.TexSubImage(0, 'RGBA', {1, 1, 1, 1}, 1)",
     "gl.TexSubImage(0, 'RGBA', {1, 1, 1, 1})", kArgument},
    {"TexParameter", "gl.TexParameter('TEXTURE_2D', 'TEXTURE_MIN_FILTER', 'LINEAR')",
     "gl.TexParameter('TEXTURE_2D', 'TEXTURE_MIN_FILTER', true)", kArgument},
    {"Translate", "gl.Translate(1, 2, 3)", "gl.Translate(1, 2)", kArgument},
    {"Vertex", "gl.Begin('POINTS') gl.Vertex(0, 0) gl.Vertex(0, 0, 0, 1) gl.End()", "gl.Vertex('a', 'b')",
     kArgument},
    {"VertexPointer", "gl.VertexPointer({0, 0, 1, 1}, 2)", "gl.VertexPointer(5)", kArgument},
    {"Viewport", "gl.Viewport(0, 0, 64, 64)", "gl.Viewport(0, 0, 64)", kArgument},
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of FunctionCase.
// Without it a failure would show the row as raw bytes, in effect pointer values, which say
// nothing about the function concerned.
void PrintTo(const FunctionCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes in through the
// interface class; TestWithParam would bring in Test a second time.
class Functions : public GlBindingTest, public ::testing::WithParamInterface<FunctionCase> {};

// Success takes two things: the script raises no Lua error, its own asserts included, and OpenGL
// has recorded no error by its end.
TEST_P(Functions, ValidCallLeavesNoOpenGlError) {
  const FunctionCase& c = GetParam();
  // The check is appended to the same chunk, with a space to keep it apart from the last
  // statement. An error recorded by OpenGL thus becomes the Lua error 'OpenGL error', which Run
  // returns. A script that raises an error earlier never gets this far, and its own message is
  // returned instead.
  std::string script = std::string(c.valid) + " assert(gl.GetError() == 'NO_ERROR', 'OpenGL error')";
  EXPECT_EQ("", Run(script)) << c.valid;
}

// The whole message is compared, so the function's name in it is checked as well, and text added
// in front, such as a script position, would fail the test.
TEST_P(Functions, WrongArgumentIsReported) {
  const FunctionCase& c = GetParam();
  // Stays empty for kNoArguments, which is what Run returns for success: gl.Flush(1, 2) has to
  // work like gl.Flush().
  std::string expected;
  // For the row Accum this gives: incorrect argument to function 'gl.Accum'.
  if (c.form == kArgument) expected = std::string("incorrect argument to function 'gl.") + c.name + "'";
  if (c.form == kString) expected = std::string("incorrect string argument to function 'gl.") + c.name + "'";
  // If a preparing call in the script failed, its message would name another function and the
  // comparison would fail, so an error from the wrong place is not mistaken for the expected one.
  EXPECT_EQ(expected, Run(c.wrong)) << c.wrong;
  // A refused call must not have passed a bad value on to OpenGL first, and one with ignored
  // arguments must have done its normal work without an error. Run works again after a failed
  // script, since it restores the stack.
  EXPECT_EQ("", Run("assert(gl.GetError() == 'NO_ERROR')"));
}

// The generator names tests after the function instead of a number, as in
// All/Functions.WrongArgumentIsReported/Accum, so a single function can be picked with a filter.
// GoogleTest accepts letters, digits and underscores here and rejects duplicates, which also rules
// out two rows for one function.
INSTANTIATE_TEST_SUITE_P(All, Functions, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FunctionCase>& info) { return info.param.name; });

using Registration = GlBindingTest;

// Walks the gl table that SetUp had registered and compares its keys with the names in kCases.
TEST_F(Registration, EveryRegisteredFunctionHasACase) {
  std::set<std::string> registered;
  lua_getglobal(L, "gl");
  // Must stop the test on failure: lua_next on something that is not a table would bring the
  // program down outside any protected call.
  ASSERT_TRUE(lua_istable(L, -1));
  // A nil key asks lua_next for the first entry.
  lua_pushnil(L);
  // Takes the key from the top and pushes the next key and its value. The table is at -2 when the
  // call is made and at -3 inside the loop, with the key at -2 and the value at -1.
  while (lua_next(L, -2) != 0) {
    // A plain value or a Lua function in the table would fail here, since the fresh state should
    // hold nothing but the binding's own functions.
    EXPECT_TRUE(lua_iscfunction(L, -1));
    // Reading a key this way is fine for strings; a number key would be converted in place, and
    // lua_next could then lose its position.
    registered.insert(lua_tostring(L, -2));
    // Removes the value but leaves the key, which the next lua_next needs to continue from.
    lua_pop(L, 1);
  }
  // At the end lua_next has taken the last key and pushed nothing, so just the table is left to
  // remove.
  lua_pop(L, 1);
  std::set<std::string> cased;
  for (const FunctionCase& c : kCases) cased.insert(c.name);
  // Works in both directions: a function without a row and a row without a function both make the
  // sets differ, and the failure output lists them.
  EXPECT_EQ(cased, registered);
  // Catches what the comparison cannot, a function that has gone from the binding and from the
  // cases alike. Adding or removing a function means changing this number too.
  EXPECT_EQ(138u, registered.size());
}

// A program may have put its own entries into a global gl before the binding is registered, and
// these have to survive.
TEST_F(Registration, AnExistingGlTableIsFilledNotReplaced) {
  // The state from SetUp already has the binding, so a new one is needed in which gl can be set
  // first. It is stored in L again because Run uses that member and TearDown closes it.
  lua_close(L);
  L = luaL_newstate();
  luaL_openlibs(L);
  // Has to run before the registration, or the assignment would replace the filled table and the
  // test would check nothing.
  ASSERT_EQ("", Run("gl = {mine = 1}"));
  marl::RegisterGlBinding(L);
  // Looks for both the old entry and a new function: the first shows that the table was kept, the
  // second that it was filled.
  EXPECT_EQ("", Run("assert(gl.mine == 1 and type(gl.Begin) == 'function')"));
  // Run restores the stack itself, so a value found here would have been left behind by
  // RegisterGlBinding.
  EXPECT_EQ(0, lua_gettop(L));
}

}  // namespace
}  // namespace glbindtest
