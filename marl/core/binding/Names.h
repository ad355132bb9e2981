// Where a bound function goes and how it finds itself again: SetNamed stores a value as
// a global or, for "table.field", as a field of a global table; PushClosure makes the
// closure every trampoline runs in, with the C++ function and the name as the script
// writes it (for errors) as its two upvalues.
#pragma once

#include <cstring>
#include <lua.hpp>

namespace marl {
namespace binding {

// Pops the value on top into `name`: a global, or for "table.field" a field of the
// global table, which is made when it does not exist yet.
void SetNamed(lua_State* L, const char* name);

template <typename Fn>
void PushClosure(lua_State* L, lua_CFunction trampoline, const char* name, Fn fn) {
  void* slot = lua_newuserdata(L, sizeof(Fn));
  memcpy(slot, &fn, sizeof(Fn));
  lua_pushstring(L, name);
  lua_pushcclosure(L, trampoline, 2);
}

// The function in the running closure's first upvalue; runs on every call.
template <typename Fn>
Fn UpvalueFunction(lua_State* L) {
  Fn fn;
  memcpy(&fn, lua_touserdata(L, lua_upvalueindex(1)), sizeof(Fn));
  return fn;
}

}  // namespace binding
}  // namespace marl
