#include "marl/core/ScriptHost.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "marl/core/dev/DevMode.h"
#include "marl/core/dev/NewGame.h"
#include "marl/core/dev/StuckGuard.h"
#include "marl/core/dev/StuckRestart.h"
#include "marl/core/lua/Interpreter.h"
#include "marl/core/script/Drawables.h"
#include "marl/core/script/Pebble.h"
#include "marl/core/script/ScriptApi.h"
#include "marl/debug/Check.h"
#include "marl/glbind/GlBinding.h"
#include "marl/glbind/GlErrorNote.h"
#include "marl/glbind/GlRenderEntry.h"
#include "marl/vesk/base/Log.h"

namespace marl {

lua_State* gLuaState = nullptr;

namespace {

// The message handler of protected calls in development mode: the error with the
// stack at the point it was raised. An error that carries a traceback already (a
// wrapper that adds its own, as the --new template's does) is passed on as it is.
int AddTraceback(lua_State* L) {
  if (!lua_isstring(L, 1)) return 1;  // an error object is passed on as it is
  if (strstr(lua_tostring(L, 1), "\nstack traceback:\n")) return 1;
  lua_getglobal(L, "debug");
  if (!lua_istable(L, -1)) return 1;
  lua_getfield(L, -1, "traceback");
  if (!lua_isfunction(L, -1)) return 1;
  lua_pushvalue(L, 1);
  lua_pushinteger(L, 2);
  lua_call(L, 2, 1);
  return 1;
}

// lua_pcall of the `args` values and the function under them, under the stuck-script
// guard (`name` says which call it is), with a traceback added to the error in
// development mode. The error, if any, is left on top of the stack.
int ProtectedCall(lua_State* L, int args, const char* name) {
  const GlGameCallGuard gl_state;  // what the game leaves open in OpenGL is put back
  if (!IsDevMode()) return GuardedCall(L, args, 0, name);
  const int handler = lua_gettop(L) - args;
  lua_pushcfunction(L, AddTraceback);
  lua_insert(L, handler);
  const int status = GuardedCall(L, args, handler, name);
  lua_remove(L, handler);
  return status;
}

// Loads and runs one wrapper file; leaves the error on the stack when it fails.
bool RunWrapper(const char* file_name) {
  if (luaL_loadfile(gLuaState, file_name) != 0) return false;
  return ProtectedCall(gLuaState, 0, file_name) == 0;
}

// generic_wrap(<global named function_name>, n) in protected mode.
int CallThroughWrapper(const char* function_name, int n) {
  lua_getglobal(gLuaState, "generic_wrap");
  lua_getglobal(gLuaState, function_name);
  lua_pushnumber(gLuaState, n);
  return ProtectedCall(gLuaState, 2, function_name);
}

// A handler and its arguments held as upvalues (the count, the function, the values),
// so that the wrapper's generic_wrap(f, n) can call it with whatever it passes.
int CallHeldHandler(lua_State* L) {
  const int num_args = static_cast<int>(lua_tointeger(L, lua_upvalueindex(1)));
  for (int i = 0; i <= num_args; ++i) lua_pushvalue(L, lua_upvalueindex(i + 2));
  lua_call(L, num_args, 0);
  return 0;
}

// A game folder without any wrapper is most likely no game folder at all.
void AddMissingWrapperHint(lua_State* L) {
  if (access("data/wrap.lua", F_OK) == 0 || access("marl/wrap.lua", F_OK) == 0) return;
  std::string hint = ScriptErrorText(L) + "\n" + DescribeMissingGameFile("data/wrap.lua or marl/wrap.lua");
  lua_pop(L, 1);
  lua_pushstring(L, hint.c_str());
}

}  // namespace

std::string ScriptErrorText(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  if (text) return AddGlErrorNote(text);
  return std::string("(error object is a ") + luaL_typename(L, -1) + " value)";
}

void LogScriptError(lua_State* L) { VESK_LOG("script error: %s", ScriptErrorText(L).c_str()); }

void LuaInit() {
  gLuaState = NewInterpreter();
  lua_State* L = gLuaState;
  RegisterGlBinding(L);
  lua_pushcfunction(L, HostPrint);
  lua_setglobal(L, "print");
  RegisterScriptFunctions(L);
  RegisterScriptClasses(L);
  RegisterPebble(L);

  // A restart after a call stuck in compiled code: the game waits on the error screen
  // for the fix, as after any script error.
  std::string stuck;
  if (TakeStuckErrorOfRestart(&stuck)) {
    lua_pushstring(L, stuck.c_str());
    ScriptFailed(L);
    return;
  }
  if (!RunWrapper("data/wrap.lua") && !RunWrapper("marl/wrap.lua")) {
    AddMissingWrapperHint(L);
    ScriptFailed(L);
    return;
  }
  LoadScriptThroughWrapper(L, "main.lua");
}

void ScriptFailed(lua_State* L) {
  if (!IsDevMode()) {
    // The script's own message first: the crash handler's lines follow it.
    LogScriptError(L);
    MARL_CHECK_MSG(0, ScriptErrorText(L));
  }
  ShowScriptError(ScriptErrorText(L));
  lua_pop(L, 1);
}

void LuaShutdown() {
  VESK_LOG("lua closing");
  GuardedClose(gLuaState);
  ForgetGlErrorNote();
  VESK_LOG("lua closed");
  gLuaState = nullptr;
  DeleteRenderLayers();
}

void LoadScriptThroughWrapper(lua_State* L, const char* file_name) {
  lua_getglobal(L, "core__loadfile");
  lua_pushstring(L, file_name);
  if (ProtectedCall(L, 1, file_name) != 0) ScriptFailed(L);
}

void CallLoop(int dt) {
  if (IsGamePaused()) return;
  if (CallThroughWrapper("loop", dt) != 0) ScriptFailed(gLuaState);
}

bool CallRender(int layer) { return IsGamePaused() || CallThroughWrapper("render", layer) == 0; }

void CallHandler(const char* name, int num_args) {
  lua_State* L = gLuaState;
  if (IsGamePaused()) {
    lua_pop(L, num_args);
    return;
  }
  lua_getglobal(L, name);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, num_args + 1);
    return;
  }
  lua_insert(L, -(num_args + 1));
  CallScriptFunction(name, num_args);
}

void CallScriptFunction(const char* name, int num_args) {
  lua_State* L = gLuaState;
  if (IsGamePaused()) {
    lua_pop(L, num_args + 1);
    return;
  }
  lua_pushinteger(L, num_args);
  lua_insert(L, -(num_args + 2));
  lua_pushcclosure(L, CallHeldHandler, num_args + 2);
  lua_getglobal(L, "generic_wrap");
  lua_insert(L, -2);
  lua_pushnumber(L, 0);
  if (ProtectedCall(L, 2, name) != 0) ScriptFailed(L);
}

int HostPrint(lua_State* L) {
  int count = lua_gettop(L);
  // The tostring in force when print was called serves every argument.
  lua_getglobal(L, "tostring");
  const int tostring = count + 1;
  luaL_Buffer line;
  luaL_buffinit(L, &line);
  for (int i = 1; i <= count; ++i) {
    // The separator goes in before the value is pushed: a full buffer moves its text
    // onto the stack, and luaL_addvalue takes whatever is on top.
    if (i > 1) luaL_addchar(&line, '\t');
    lua_pushvalue(L, tostring);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    if (!lua_isstring(L, -1)) return luaL_error(L, "'tostring' must return a string to 'print'");
    luaL_addvalue(&line);
  }
  luaL_pushresult(&line);
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  VESK_LOG("%s", std::string(text, length).c_str());
  lua_pop(L, 1);
  return 0;
}

void StackDump(lua_State* L) {
  VESK_LOG("stackdump");
  int top = lua_gettop(L);
  for (int i = 1; i <= top; ++i) {
    switch (lua_type(L, i)) {
      case LUA_TNUMBER:
        VESK_LOG("%g", lua_tonumber(L, i));
        break;
      case LUA_TSTRING:
        VESK_LOG("`%s'", lua_tostring(L, i));
        break;
      case LUA_TBOOLEAN:
        VESK_LOG("%s", lua_toboolean(L, i) ? "true" : "false");
        break;
      default:
        VESK_LOG("%s", lua_typename(L, lua_type(L, i)));
        break;
    }
    VESK_LOG("  ");
  }
  VESK_LOG("\n");
}

}  // namespace marl
