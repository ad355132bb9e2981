// The guarded newproxy: the proxies' metatables and their facade, the protected call of
// a script's finaliser and its error deferred to the debug hook (workaround 2 of
// Interpreter.h).
#include "marl/core/lua/ScriptFinalizers.h"

#include <cstring>

#include "marl/core/lua/DebugHook.h"
#include "marl/vesk/base/Log.h"

namespace marl {

namespace {

// Private keys in a proxy's metatable (scripts cannot write light userdata keys): the
// mark of a metatable newproxy made, and the finaliser the script set.
char kProxyMark;
char kScriptFinalizer;

// A finaliser error is waiting for the hook. One interpreter per process.
bool gErrorWaiting = false;
char kPendingErrorValue;  // registry key of the error value

void SetRegistryFromTop(lua_State* L, void* key) {
  lua_pushlightuserdata(L, key);
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void RaisePendingError(lua_State* L, lua_Debug*) {
  ReleaseHook(L, HookClient::kFinalizerError);
  gErrorWaiting = false;
  lua_pushlightuserdata(L, &kPendingErrorValue);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushnil(L);
  SetRegistryFromTop(L, &kPendingErrorValue);
  lua_error(L);
}

// Raising unwinds safely from inside a C function, not from a Lua instruction (which
// may be the trace exit).
bool RunInsideCFunction(lua_State* L) {
  lua_Debug caller;
  if (!lua_getstack(L, 1, &caller)) return true;  // called by the host: lua_close, lua_gc
  lua_getinfo(L, "S", &caller);
  return caller.what[0] == 'C';
}

// Takes the error on top of the stack, to be raised at the next instruction.
void DeferError(lua_State* L) {
  if (gErrorWaiting) {
    const char* text = lua_tostring(L, -1);
    VESK_LOG("finaliser error dropped, another one is waiting: %s", text ? text : luaL_typename(L, -1));
    lua_pop(L, 1);
    return;
  }
  SetRegistryFromTop(L, &kPendingErrorValue);
  gErrorWaiting = true;
  RequestHook(L, HookClient::kFinalizerError, RaisePendingError);
}

// The __gc of every proxy: calls the script's finaliser, if any, in protected mode.
int FinalizeProxy(lua_State* L) {
  if (!lua_getmetatable(L, 1)) return 0;
  lua_pushlightuserdata(L, &kScriptFinalizer);
  lua_rawget(L, -2);
  if (lua_isnil(L, -1)) return 0;
  lua_pushvalue(L, 1);
  if (lua_pcall(L, 1, 0, 0) == 0) return 0;
  if (RunInsideCFunction(L)) return lua_error(L);
  DeferError(L);
  return 0;
}

// The table scripts get from getmetatable(proxy): empty, reading and writing through
// to the proxy's metatable (upvalue 1) except for __gc.
bool IsGcKey(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TSTRING && strcmp(lua_tostring(L, index), "__gc") == 0;
}

int FacadeIndex(lua_State* L) {
  if (IsGcKey(L, 2)) {
    lua_pushlightuserdata(L, &kScriptFinalizer);
  } else {
    lua_pushvalue(L, 2);
  }
  lua_rawget(L, lua_upvalueindex(1));
  return 1;
}

int FacadeNewIndex(lua_State* L) {
  if (IsGcKey(L, 2)) {
    lua_pushlightuserdata(L, &kScriptFinalizer);
    lua_replace(L, 2);
  }
  lua_rawset(L, lua_upvalueindex(1));
  return 0;
}

// Pushes a new proxy metatable: __gc is FinalizeProxy, __metatable the facade.
void PushProxyMetatable(lua_State* L) {
  lua_newtable(L);
  lua_pushlightuserdata(L, &kProxyMark);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pushcfunction(L, FinalizeProxy);
  lua_setfield(L, -2, "__gc");
  lua_newtable(L);  // the facade
  lua_newtable(L);  // its metatable
  lua_pushvalue(L, -3);
  lua_pushcclosure(L, FacadeIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_pushvalue(L, -3);
  lua_pushcclosure(L, FacadeNewIndex, 1);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, -2);
  lua_setfield(L, -2, "__metatable");
}

bool IsProxy(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
  lua_pushlightuserdata(L, &kProxyMark);
  lua_rawget(L, -2);
  bool marked = lua_toboolean(L, -1) != 0;
  lua_pop(L, 2);
  return marked;
}

// newproxy(): no metatable; newproxy(true): a new metatable; newproxy(proxy): the
// proxy's metatable.
int NewProxy(lua_State* L) {
  lua_settop(L, 1);
  if (lua_toboolean(L, 1) && !lua_isboolean(L, 1) && !IsProxy(L, 1))
    return luaL_argerror(L, 1, "boolean or proxy expected");
  lua_newuserdata(L, 0);
  if (!lua_toboolean(L, 1)) return 1;
  if (lua_isboolean(L, 1)) {
    PushProxyMetatable(L);
  } else {
    lua_getmetatable(L, 1);
  }
  lua_setmetatable(L, 2);
  return 1;
}

}  // namespace

void GuardScriptFinalizers(lua_State* L) {
  gErrorWaiting = false;
  lua_pushcfunction(L, NewProxy);
  lua_setglobal(L, "newproxy");
}

}  // namespace marl
