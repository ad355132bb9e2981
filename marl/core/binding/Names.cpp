// SetNamed: a bound function or class stored under the name scripts write.
#include "marl/core/binding/Names.h"

namespace marl {
namespace binding {

void SetNamed(lua_State* L, const char* name) {
  const char* dot = strchr(name, '.');
  if (!dot) {
    lua_setglobal(L, name);
    return;
  }
  lua_pushlstring(L, name, static_cast<size_t>(dot - name));
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlstring(L, name, static_cast<size_t>(dot - name));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
  }
  lua_insert(L, -2);
  lua_setfield(L, -2, dot + 1);
  lua_pop(L, 1);
}

}  // namespace binding
}  // namespace marl
