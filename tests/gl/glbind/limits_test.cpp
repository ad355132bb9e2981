// The documented limits on counts, ranges and sizes: a call at a limit works, one
// beyond it is an "incorrect argument" error that reaches OpenGL not at all, so
// that no single call can claim gigabytes or run for minutes.
#include <ostream>
#include <string>
#include <vector>

#include "tests/gl/glbind/GlBindingTest.h"

namespace glbindtest {
namespace {

// Drives the binding through Lua snippets taken from a table, one row per gl function. The single
// parameterised test runs a row's at-limit snippet, which must succeed and leave no OpenGL error
// pending. It then runs the row's calls beyond the limit in the order listed, each of which must
// fail with the error text built from the row's name. A last query of the error flag shows that
// the refused calls left nothing recorded in OpenGL. A new limit needs a new row and no new test
// code.
struct LimitCase {
  // Must match the gl function's name exactly, because the expected error text is built from it.
  // It also becomes the test's suffix, so it has to be unique in the table and limited to
  // characters that GoogleTest accepts in names.
  const char* name;
  // The test appends its own check for NO_ERROR, so a snippet that provokes an OpenGL error on
  // purpose has to read it with gl.GetError first, which clears the flag.
  const char* at_limit;  // may set up state and check results with assert
  // Just beyond the limit first: the fault these guard against makes the larger
  // values hang or exhaust memory, so a failure must stop before reaching them.
  std::vector<std::string> beyond;
};

// Defines and enables a linear curve and a 2 x 2 patch, since gl.EvalMesh generates no vertices
// unless a vertex map of the matching dimension is enabled.
#define MAPS                                                                       \
  "gl.Map('MAP1_VERTEX_3', 0, 1, {0, 0, 0, 1, 1, 0}) gl.Enable('MAP1_VERTEX_3') "  \
  "gl.Map('MAP2_VERTEX_3', 0, 1, 0, 1, {{0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 0}}) " \
  "gl.Enable('MAP2_VERTEX_3') "

// Ranges are judged by their extent: EvalMesh from -128 to 128 spans 256 and passes, while -1 to
// 256 spans 257 and fails. Sub-image offsets count together with the size, so 65532 + 4 = 65536
// passes and 65533 + 4 does not. Values near 2^31 would overflow a 32-bit sum or difference.
// Quoted numbers cover Lua's string conversion, and 0 / 0 is a NaN, which a plain "greater than
// 16" test would let through.
const LimitCase kCases[] = {
    {"GenTextures",
     "local t = gl.GenTextures(4096) assert(#t == 4096) gl.DeleteTextures(t)",
     {"gl.GenTextures(4097)", "gl.GenTextures('4097')", "gl.GenTextures(1e7)", "gl.GenTextures(2^31 - 1)"}},
    {"GenLists",
     "local l = gl.GenLists(4096) assert(l > 0 and gl.IsList(l + 4095)) gl.DeleteLists(l, 4096)",
     {"gl.GenLists(4097)", "gl.GenLists('4097')", "gl.GenLists(2^31 - 1)"}},
    {"DeleteLists",
     "gl.DeleteLists(1, 4096)",
     {"gl.DeleteLists(1, 4097)", "gl.DeleteLists(1, '2147483647')", "gl.DeleteLists(1, 2^31 - 1)",
      "gl.DeleteLists(1, 1e300)"}},
    {"SelectBuffer",
     "assert(#gl.SelectBuffer(2^20) == 2^20)",
     {"gl.SelectBuffer(2^20 + 1)", "gl.SelectBuffer(6e7)"}},
    {"FeedbackBuffer",
     "assert(#gl.FeedbackBuffer(2^20, '3D') == 2^20)",
     {"gl.FeedbackBuffer(2^20 + 1, '3D')", "gl.FeedbackBuffer(6e7, '3D')"}},
    {"MapGrid",
     "gl.MapGrid(256, 0, 1) gl.MapGrid(256, 0, 1, 256, 0, 1) assert(gl.Get('MAP1_GRID_SEGMENTS') == 256)",
     {"gl.MapGrid(257, 0, 1)", "gl.MapGrid(256, 0, 1, 257, 0, 1)", "gl.MapGrid(257, 0, 1, 1, 0, 1)",
      "gl.MapGrid('2147483647', 0, 1)", "gl.MapGrid(2^31 - 1, 0, 1, 2^31 - 1, 0, 1)"}},
    {"EvalMesh",
     MAPS "gl.MapGrid(256, 0, 1, 256, 0, 1) gl.EvalMesh('LINE', 0, 256) gl.EvalMesh('LINE', -128, 128) "
          "gl.EvalMesh('FILL', 0, 256, 0, 256) gl.EvalMesh('POINT', 256, 0)",
     {"gl.EvalMesh('LINE', 0, 257)", "gl.EvalMesh('FILL', 0, 256, -1, 256)", "gl.EvalMesh('POINT', -1, 256)",
      "gl.EvalMesh('LINE', 0, '2147483647')", "gl.EvalMesh('FILL', 0, 2^31 - 1, 0, 2^31 - 1)",
      "gl.EvalMesh('LINE', -2^31, 2^31 - 1)"}},
    {"DrawArrays",
     "gl.DrawArrays('POINTS', 0, 65536) gl.DrawArrays('POINTS', 1000, 65536)",
     {"gl.DrawArrays('POINTS', 0, 65537)", "gl.DrawArrays('POINTS', 0, '2147483647')"}},
    {"CopyTexImage",
     "gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 4096) gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 4096, 1)",
     {"gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 4097)", "gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 1, 4097)",
      "gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 16384, 16384)"}},
    {"PointSize",
     "gl.PointSize(16) gl.PointSize('16') gl.PointSize(1)",
     {"gl.PointSize(16.001)", "gl.PointSize(1e9)", "gl.PointSize(1 / 0)", "gl.PointSize(0 / 0)"}},
    {"LineWidth",
     "gl.LineWidth(16) gl.LineWidth('16') gl.LineWidth(1)",
     {"gl.LineWidth(16.001)", "gl.LineWidth(1e9)", "gl.LineWidth(1 / 0)", "gl.LineWidth(0 / 0)"}},
    // At the limit the call reaches OpenGL, which finds it outside the texture.
    {"TexSubImage",
     "gl.TexImage(0, 4, 'RGBA', {{0, 0, 0, 0}}) gl.TexSubImage(0, 'RGBA', {{1, 1, 1, 1}}, 65535, 0) "
     "gl.TexSubImage(0, 'RGBA', {{1, 1, 1, 1}}, 0, -65536) gl.TexSubImage(0, 'RGBA', {1, 1, 1, 1}, 65535) "
     "assert(gl.GetError() == 'INVALID_VALUE')",
     {"gl.TexSubImage(0, 'RGBA', {{1, 1, 1, 1}}, 65536, 0)", "gl.TexSubImage(0, 'RGBA', {{1, 1, 1, 1}}, 0, 65536)",
      "gl.TexSubImage(0, 'RGBA', {1, 1, 1, 1}, 65536)", "gl.TexSubImage(0, 'RGBA', {{1, 1, 1, 1}}, -65537)",
      "gl.TexSubImage(0, 'RGBA', {{1, 1, 1, 1, 1, 1, 1, 1}}, 2^31 - 2, 0)",
      "gl.TexSubImage(0, 'RGBA', {1, 1, 1, 1}, 2147483600)", "gl.TexSubImage(0, 'RGBA', {{1, 1, 1, 1}}, 1e9, -1e9)"}},
    {"CopyTexSubImage",
     "gl.CopyTexImage(0, 'RGBA', 0, 0, 0, 4, 4) gl.CopyTexSubImage(0, 0, 0, 65532, 4, 0, 4) "
     "gl.CopyTexSubImage(0, -65536, 65532, 0, 4, 0, 4) gl.CopyTexSubImage(0, 0, 0, 65535, 1) "
     "assert(gl.GetError() == 'INVALID_VALUE')",
     {"gl.CopyTexSubImage(0, 0, 0, 65533, 4, 0, 4)", "gl.CopyTexSubImage(0, 0, 0, 0, 4, 65533, 4)",
      "gl.CopyTexSubImage(0, 65533, 0, 0, 4, 0, 4)", "gl.CopyTexSubImage(0, 0, -65537, 0, 4, 0, 4)",
      "gl.CopyTexSubImage(0, 0, 0, 2^31 - 2, 64)", "gl.CopyTexSubImage(0, 2^31 - 2, 0, 0, 64, 0, 64)"}},
};

#undef MAPS

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class Limits : public GlBindingTest, public ::testing::WithParamInterface<LimitCase> {};

// Each row is a test of its own, so a failed ASSERT ends that row and the others still run.
TEST_P(Limits, CallAtTheLimitWorksAndBeyondItIsAnArgumentError) {
  const LimitCase& c = GetParam();
  // Run yields an empty string on success and the error message otherwise, so comparing with ""
  // also shows the reason for a failure.
  ASSERT_EQ("", Run(std::string(c.at_limit) + " assert(gl.GetError() == 'NO_ERROR', 'OpenGL error')"))
      << c.at_limit;
  const std::string expected = std::string("incorrect argument to function 'gl.") + c.name + "'";
  // The ASSERT returns from the test at the first call that is not refused, which is why the order
  // within a row matters.
  for (const std::string& call : c.beyond) ASSERT_EQ(expected, Run(call)) << call;
  // Refused before OpenGL saw the call: nothing recorded.
  EXPECT_EQ("", Run("assert(gl.GetError() == 'NO_ERROR', 'OpenGL error')"));
}

INSTANTIATE_TEST_SUITE_P(All, Limits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace glbindtest
