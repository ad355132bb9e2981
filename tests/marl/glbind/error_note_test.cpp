/*
 * Checks that a failed gl call leaves a note from which marl::AddGlErrorNote can extend the error
 * text with the script position and the argument values. The value the script itself catches stays
 * unchanged; only the reported text grows. The note is held outside the Lua state, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlErrorNote.h"

namespace {

int FailBegin(lua_State* L) { return marl::GlArgumentError(L, "Begin"); }
int FailEnable(lua_State* L) { return marl::GlStringArgumentError(L, "Enable"); }

class GlErrorNote : public ::testing::Test {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "begin", FailBegin);
    lua_register(L, "enable", FailEnable);
    marl::ForgetGlErrorNote();
  }
  void TearDown() override {
    lua_close(L);
    marl::ForgetGlErrorNote();
  }

  // The error `code` raises, run as the chunk "main.lua".
  std::string ErrorOf(const std::string& code) {
    EXPECT_EQ(0, luaL_loadbuffer(L, code.data(), code.size(), "@main.lua"));
    EXPECT_NE(0, lua_pcall(L, 0, 0, 0)) << code;
    // The text is copied before the pop, after which Lua may free the string that lua_tostring
    // points to.
    std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no text)";
    lua_pop(L, 1);
    return error;
  }

  lua_State* L = nullptr;
};

TEST_F(GlErrorNote, TheReportedErrorNamesThePositionAndTheValues) {
  // At most six arguments are listed, then "...". Strings are cut after 40 characters, counted
  // before escaping: "it's" and the line break are 5, so 35 digits remain.
  const struct {
    const char* code;
    const char* raised;  // the error value, as scripts have always seen it
    const char* reported;
  } cases[] = {
      {"\nbegin(12345)", "incorrect argument to function 'gl.Begin'",
       "main.lua:2: incorrect argument to function 'gl.Begin' (called with 12345)"},
      {"enable('TEXTURE_2DD', 1.5, nil, true, {})", "incorrect string argument to function 'gl.Enable'",
       "main.lua:1: incorrect string argument to function 'gl.Enable' (called with 'TEXTURE_2DD', 1.5, nil, "
       "true, a table)"},
      {"begin()", "incorrect argument to function 'gl.Begin'",
       "main.lua:1: incorrect argument to function 'gl.Begin' (called with no arguments)"},
      {"begin(1, 2, 3, 4, 5, 6, 7)", "incorrect argument to function 'gl.Begin'",
       "main.lua:1: incorrect argument to function 'gl.Begin' (called with 1, 2, 3, 4, 5, 6, ...)"},
      // Long strings are cut, bytes outside printable ASCII escaped.
      {"begin(\"it's\\n0123456789012345678901234567890123456789\")",
       "incorrect argument to function 'gl.Begin'",
       "main.lua:1: incorrect argument to function 'gl.Begin' (called with 'it\\'s\\010"
       "01234567890123456789012345678901234...')"},
      // Through pcall and raised again: the script's own position is kept, not doubled.
      {"local ok, e = pcall(begin, 7)\nerror(e)", "main.lua:2: incorrect argument to function 'gl.Begin'",
       "main.lua:2: incorrect argument to function 'gl.Begin' (called with 7)"},
  };
  for (const auto& c : cases) {
    const std::string raised = ErrorOf(c.code);
    EXPECT_EQ(c.raised, raised) << c.code;
    // Must follow ErrorOf directly, since the note describes the most recent failure.
    EXPECT_EQ(c.reported, marl::AddGlErrorNote(raised)) << c.code;
  }
}

TEST_F(GlErrorNote, OtherErrorsAreReportedAsTheyAre) {
  EXPECT_EQ("main.lua:1: boom", marl::AddGlErrorNote("main.lua:1: boom")) << "no note yet";
  ErrorOf("begin(1)");
  // A note exists now, but this text is not the error it was made for, so nothing is added.
  EXPECT_EQ("main.lua:1: boom", marl::AddGlErrorNote("main.lua:1: boom"));
  marl::ForgetGlErrorNote();
  // The text matches the earlier failure, yet without the note it comes back as it was.
  EXPECT_EQ("incorrect argument to function 'gl.Begin'",
            marl::AddGlErrorNote("incorrect argument to function 'gl.Begin'"));
}

}  // namespace
