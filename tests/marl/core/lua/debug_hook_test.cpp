// The debug hook's owner on a bare interpreter: clients run in their fixed order while
// registered, and the script's own hook (debug.sethook) is suspended meanwhile and put
// back when the last client leaves, unless the script set another one in between.
#include <gtest/gtest.h>

#include <string>

#include "marl/core/lua/DebugHook.h"

namespace {

using marl::HookClient;

std::string gCalls;

void FinalizerClient(lua_State*, lua_Debug*) { gCalls += "f"; }
void StuckClient(lua_State*, lua_Debug*) { gCalls += "s"; }

class DebugHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    marl::ResetDebugHook();
    gCalls.clear();
    L = luaL_newstate();
    luaL_openlibs(L);
    Run("script_hook_runs = 0 debug.sethook(function() script_hook_runs = script_hook_runs + 1 end, '', 1)");
  }
  void TearDown() override { lua_close(L); }

  void Run(const char* code) { ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1); }
  // Runs a few instructions and says whether the script's hook saw them.
  bool ScriptHookRuns() {
    Run("script_hook_runs = 0");
    Run("local x = 0 for i = 1, 10 do x = x + i end");
    lua_getglobal(L, "script_hook_runs");
    const bool ran = lua_tointeger(L, -1) > 0;
    lua_pop(L, 1);
    return ran;
  }

  lua_State* L = nullptr;
};

TEST_F(DebugHookTest, ClientsRunInTheirOrderAndTheScriptsHookComesBackAfterTheLast) {
  ASSERT_TRUE(ScriptHookRuns());
  const lua_Hook script_hook = lua_gethook(L);
  const int script_mask = lua_gethookmask(L);

  marl::RequestHook(L, HookClient::kStuckGuard, StuckClient);
  marl::RequestHook(L, HookClient::kFinalizerError, FinalizerClient);
  EXPECT_FALSE(ScriptHookRuns());
  EXPECT_EQ(gCalls.substr(0, 4), "fsfs");

  marl::ReleaseHook(L, HookClient::kFinalizerError);
  gCalls.clear();
  EXPECT_FALSE(ScriptHookRuns());
  EXPECT_EQ(gCalls.substr(0, 2), "ss");

  marl::ReleaseHook(L, HookClient::kStuckGuard);
  gCalls.clear();
  EXPECT_TRUE(ScriptHookRuns());
  EXPECT_EQ(gCalls, "");
  EXPECT_EQ(lua_gethook(L), script_hook);
  EXPECT_EQ(lua_gethookmask(L), script_mask);
}

TEST_F(DebugHookTest, AHookTheScriptSetsMeanwhileIsKept) {
  marl::RequestHook(L, HookClient::kStuckGuard, StuckClient);
  Run("debug.sethook(function() newer_hook_ran = true end, '', 1)");
  marl::ReleaseHook(L, HookClient::kStuckGuard);
  gCalls.clear();
  Run("newer_hook_ran = false local x = 0 for i = 1, 10 do x = x + i end");
  lua_getglobal(L, "newer_hook_ran");
  EXPECT_TRUE(lua_toboolean(L, -1));
  EXPECT_EQ(gCalls, "");
}

TEST_F(DebugHookTest, ReleasingAClientThatIsNotRegisteredChangesNothing) {
  marl::RequestHook(L, HookClient::kStuckGuard, StuckClient);
  marl::ReleaseHook(L, HookClient::kFinalizerError);
  gCalls.clear();
  EXPECT_FALSE(ScriptHookRuns());
  EXPECT_NE(gCalls, "");
  marl::ReleaseHook(L, HookClient::kStuckGuard);
  marl::ReleaseHook(L, HookClient::kStuckGuard);
  EXPECT_TRUE(ScriptHookRuns());
}

}  // namespace
