// Drawing has one door, marl/vesk/graphics/: no source outside it flushes the quad
// batch, and none outside it, the script's own OpenGL (marl/glbind/) and the Os layer
// (marl/vesk/os/) calls OpenGL or GLU. A flush forgotten beside a direct call draws out
// of order with no error, so the rule is checked rather than remembered.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/marl/hygiene/BannedCalls.h"
#include "tests/marl/hygiene/SourceTree.h"

namespace {

// rfind with position 0 can only match at the very start, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// gl or glu followed by a capital: glBegin, gluOrtho2D; not glow or gl_Position.
bool IsGlName(const std::string& name) {
  // Both prefixes are needed: in gluOrtho2D the letter after "gl" is a small u, so only "glu"
  // followed by O matches. The size test comes before the index, which keeps a bare "gl" or "glu"
  // out, and the cast is there because isupper is undefined for negative char values.
  for (const std::string prefix : {"glu", "gl"}) {
    if (StartsWith(name, prefix) && name.size() > prefix.size() &&
        std::isupper(static_cast<unsigned char>(name[prefix.size()]))) {
      return true;
    }
  }
  return false;
}

// FindCalls picks out the call sites and this predicate judges the name alone, so comments,
// literals, declarations and member calls have to be dropped before it is asked.
std::vector<hygiene::BannedCall> FindGlCalls(const std::string& source) {
  return hygiene::FindCalls(source, [](const hygiene::CallSite& call) { return IsGlName(call.name); });
}

// Either name counts as a flush; a new function that empties the batch has to be added here or the
// rule will not see it.
std::vector<hygiene::BannedCall> FindBatchFlushes(const std::string& source) {
  return hygiene::FindCalls(source, [](const hygiene::CallSite& call) {
    return call.name == "FlushQuadBatch" || call.name == "ReturnQuadBatchArrays";
  });
}

// The sources under marl/ outside the given folders.
std::vector<std::string> SourcesOutside(const std::vector<std::string>& folders) {
  // Folders are compared as plain text prefixes of paths relative to the root, so each should end
  // in "/": "marl/vesk/os" without it would also leave out a folder named marl/vesk/osx/.
  std::vector<std::string> outside;
  for (const std::string& path : hygiene::ProjectSources("marl")) {
    bool inside = false;
    for (const std::string& folder : folders) inside = inside || StartsWith(path, folder);
    if (!inside) outside.push_back(path);
  }
  return outside;
}

TEST(DrawingDoor, FindsOpenGlCallsAndBatchFlushes) {
  struct Case {
    const char* source;
    const char* gl;
    const char* flushes;
  };
  const Case cases[] = {
      {"glBegin(GL_LINES);\nglVertex2f(x, y);\nglEnd();", "glBegin:1 glVertex2f:2 glEnd:3 ", ""},
      {"if (on) glEnable(GL_BLEND); else glDisable (GL_BLEND);", "glEnable:1 glDisable:1 ", ""},
      {"GLboolean was = glIsEnabled(GL_SCISSOR_TEST); return ::glGetError();", "glIsEnabled:1 glGetError:1 ",
       ""},
      {"gluBuild2DMipmaps(GL_TEXTURE_2D, 4, w, h, format, type, pixels);", "gluBuild2DMipmaps:1 ", ""},
      {"vesk::FlushQuadBatch();\n  ReturnQuadBatchArrays ();", "",
       "FlushQuadBatch:1 ReturnQuadBatchArrays:2 "},
  };
  // Each source goes through both finders, so a case also shows that the other one stays quiet:
  // glBegin is no flush, and FlushQuadBatch is no OpenGL call.
  for (const Case& c : cases) {
    EXPECT_EQ(hygiene::NamesAndLines(FindGlCalls(c.source)), c.gl) << c.source;
    EXPECT_EQ(hygiene::NamesAndLines(FindBatchFlushes(c.source)), c.flushes) << c.source;
  }
}

// Near misses for both finders: names with no capital after the prefix (glow, glx, glu), names
// starting with a capital G, a declaration or definition with its type in front, and member calls
// through -> or a dot.
TEST(DrawingDoor, IgnoresLookalikesCommentsAndLiterals) {
  const char* clean[] = {
      "lua_getfield(L, -1, \"graphics\"); auto draw = pebble.graphics.Draw;",
      "light.glow(2); glow(3); Glow(4); gl_Position(5); glx(6); glu(7);",
      "// glBegin(GL_QUADS) then FlushQuadBatch()\n/* glEnd(); */",
      "const char* name = \"glClear(mask)\"; luaL_Reg entry = {\"glEnd\", GlEnd};",
      "void glDraw(int n); inline void FlushQuadBatch() {}",
      "renderer->glClear(1); batch.FlushQuadBatch(); GlBegin(L); MARL_GL_ENTRY(Begin)",
  };
  for (const char* source : clean) {
    EXPECT_EQ(hygiene::NamesAndLines(FindGlCalls(source)), "") << source;
    EXPECT_EQ(hygiene::NamesAndLines(FindBatchFlushes(source)), "") << source;
  }
}

TEST(DrawingDoor, OnlyTheGraphicsFolderFlushesTheQuadBatch) {
  // The graphics folder must report at least one flush. Without this, a finder or path that
  // matched nothing would let the real check below pass on an empty report.
  EXPECT_NE(hygiene::ReportCalls(hygiene::ProjectSources("marl/vesk/graphics"), FindBatchFlushes), "")
      << "the scan found no flush even in marl/vesk/graphics/ under " << hygiene::ProjectRoot();
  EXPECT_EQ(hygiene::ReportCalls(SourcesOutside({"marl/vesk/graphics/"}), FindBatchFlushes), "");
}

TEST(DrawingDoor, OnlyGraphicsTheGlBindingAndTheOsLayerCallOpenGl) {
  EXPECT_NE(hygiene::ReportCalls(hygiene::ProjectSources("marl/vesk/graphics"), FindGlCalls), "")
      << "the scan found no OpenGL call even in marl/vesk/graphics/ under " << hygiene::ProjectRoot();
  // Two more folders are let through here than for flushes: the binding and the Os layer may call
  // OpenGL directly, but they still may not flush the batch.
  EXPECT_EQ(hygiene::ReportCalls(SourcesOutside({"marl/vesk/graphics/", "marl/glbind/", "marl/vesk/os/"}),
                                 FindGlCalls),
            "");
}

}  // namespace
