/*
 * Runs short Lua chunks that call back into a C function, which stores the result of
 * marl::ScriptPosition in gSeen while the chunk is still running. Each test has its own Lua state,
 * and SetUp overwrites gSeen so that no text survives from an earlier test.
 */
#include <gtest/gtest.h>

#include <string>

#include "marl/debug/ScriptPosition.h"

namespace {

std::string gSeen;

int RecordPosition(lua_State* L) {
  gSeen = marl::ScriptPosition(L);
  return 0;
}

class ScriptPosition : public ::testing::Test {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "here", RecordPosition);
    gSeen = "(not called)";
  }
  void TearDown() override { lua_close(L); }

  void Run(const char* name, const std::string& code) {
    ASSERT_EQ(0, luaL_loadbuffer(L, code.data(), code.size(), name)) << lua_tostring(L, -1);
    ASSERT_EQ(0, lua_pcall(L, 0, 0, 0)) << lua_tostring(L, -1);
  }

  lua_State* L = nullptr;
};

TEST_F(ScriptPosition, NamesTheLineOfTheInnermostLuaFunction) {
  const struct {
    const char* code;
    const char* position;
  } cases[] = {
      {"here()", "main.lua:1:"},
      {"local x = 1\n\nhere()", "main.lua:3:"},
      // C functions between (pcall, the binding's trampolines) are stepped over.
      {"local x = 1\npcall(here)", "main.lua:2:"},
      {"local function f()\n  here()\nend\nf()", "main.lua:2:"},
  };
  for (const auto& c : cases) {
    // The leading "@" makes Lua treat the chunk name as a file name, so positions start with
    // main.lua.
    Run("@main.lua", c.code);
    EXPECT_EQ(c.position, gSeen) << c.code;
  }
}

TEST_F(ScriptPosition, IsEmptyWithoutARunningLuaFunction) {
  EXPECT_EQ("", marl::ScriptPosition(L));
  EXPECT_EQ("", marl::ScriptPosition(nullptr));
  // Called straight from the host, with no Lua function beneath it. An empty gSeen also proves the
  // call happened, since SetUp left "(not called)" there.
  lua_pushcfunction(L, RecordPosition);
  ASSERT_EQ(0, lua_pcall(L, 0, 0, 0));
  EXPECT_EQ("", gSeen);
}

}  // namespace
