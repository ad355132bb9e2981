// Opens the interpreter's libraries and puts the LuaJIT workarounds in place.
#include "marl/core/lua/Interpreter.h"

#include "marl/core/lua/DebugHook.h"
#include "marl/core/lua/ScriptFinalizers.h"
#include "marl/debug/Check.h"

namespace marl {

namespace {

void OpenLibrary(lua_State* L, lua_CFunction opener, const char* name) {
  lua_pushcfunction(L, opener);
  lua_pushstring(L, name);
  lua_call(L, 1, 0);
}

void OpenStandardLibraries(lua_State* L) {
  OpenLibrary(L, luaopen_base, "");
  OpenLibrary(L, luaopen_package, LUA_LOADLIBNAME);
  OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
  OpenLibrary(L, luaopen_io, LUA_IOLIBNAME);
  OpenLibrary(L, luaopen_os, LUA_OSLIBNAME);
  OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
  OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
  OpenLibrary(L, luaopen_debug, LUA_DBLIBNAME);
  OpenLibrary(L, luaopen_jit, LUA_JITLIBNAME);
}

// Workaround 1 of Interpreter.h. Traces stop at calls to C functions instead, as in
// LuaJIT 2.0: a stitched trace needs more instructions than any trace can hold.
void StopTraceStitching(lua_State* L) {
  const char kNoStitching[] = "minstitch=1000000";
  lua_getglobal(L, "jit");
  lua_getfield(L, -1, "opt");
  lua_getfield(L, -1, "start");
  lua_pushstring(L, kNoStitching);
  lua_call(L, 1, 0);
  lua_pop(L, 2);
}

}  // namespace

lua_State* NewInterpreter() {
  lua_State* L = luaL_newstate();
  MARL_CHECK(L);
  ResetDebugHook();
  OpenStandardLibraries(L);
  GuardScriptFinalizers(L);
  StopTraceStitching(L);
  return L;
}

}  // namespace marl
