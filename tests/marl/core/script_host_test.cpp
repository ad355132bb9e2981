// Calls into the game's optional handlers, on a bare Lua state with a wrapper.
#include <gtest/gtest.h>

#include <string>

#include "marl/core/ScriptHost.h"

namespace {

// CallHandler takes no interpreter argument, so the fixture puts its own into the global gLuaState
// for one test and clears the pointer after closing it.
class HandlerTest : public ::testing::Test {
 protected:
  HandlerTest() {
    marl::gLuaState = luaL_newstate();
    luaL_openlibs(marl::gLuaState);
  }
  ~HandlerTest() override {
    lua_close(marl::gLuaState);
    marl::gLuaState = nullptr;
  }
  void Run(const char* code) {
    ASSERT_EQ(luaL_dostring(marl::gLuaState, code), 0) << lua_tostring(marl::gLuaState, -1);
  }
  std::string Global(const char* name) {
    lua_getglobal(marl::gLuaState, name);
    // lua_isstring also accepts numbers, so a counter of 1 reads as "1", while nil and booleans
    // read as "(none)".
    std::string value = lua_isstring(marl::gLuaState, -1) ? lua_tostring(marl::gLuaState, -1) : "(none)";
    lua_pop(marl::gLuaState, 1);
    return value;
  }
  // Calls `handler` with "key", true and 2.5.
  void Call(const char* handler) {
    lua_pushstring(marl::gLuaState, "key");
    lua_pushboolean(marl::gLuaState, 1);
    lua_pushnumber(marl::gLuaState, 2.5);
    marl::CallHandler(handler, 3);
  }
};

TEST_F(HandlerTest, HandlerGetsEveryArgumentThroughAWrapperThatPassesOne) {
  // Wrappers call f(n) only; the arguments must reach the handler all the same.
  struct Case {
    const char* wrapper;
  };
  const Case cases[] = {
      {"function generic_wrap(f, n) if type(f) == 'function' then return f(n) end end"},
      {"function generic_wrap(f, n) wrapped = (wrapped or 0) + 1; return f(n) end"},
  };
  for (const Case& c : cases) {
    Run(c.wrapper);
    // The fourth parameter must stay nil, which shows that nothing beyond the three arguments is
    // passed along.
    Run("heard = nil; function handler(a, b, c, d) heard = table.concat({tostring(a), tostring(b), "
        "tostring(c), tostring(d)}, ' ') end");
    Call("handler");
    EXPECT_EQ(Global("heard"), "key true 2.5 nil") << c.wrapper;
    // The arguments were pushed before the call, so an empty stack shows that they and any results
    // were removed.
    EXPECT_EQ(lua_gettop(marl::gLuaState), 0);
  }
  // Only the second wrapper counts its calls, so one handler call leaves 1.
  EXPECT_EQ(Global("wrapped"), "1");
}

TEST_F(HandlerTest, AMissingHandlerIsSkippedAndItsArgumentsDropped) {
  Run("function generic_wrap(f, n) called = true; return f(n) end");
  Run("not_a_function = 5");
  for (const char* handler : {"undefined_handler", "not_a_function"}) {
    Call(handler);
    EXPECT_EQ(lua_gettop(marl::gLuaState), 0) << handler;
  }
  // Global would give "(none)" for both true and nil, so the flag is turned into text first.
  Run("called_text = tostring(called)");
  EXPECT_EQ(Global("called_text"), "nil");
}

}  // namespace
