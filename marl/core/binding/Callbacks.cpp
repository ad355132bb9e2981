// The holders' tables in the registry (serial -> userdata, weak and anchored), the
// serial count, and holding and finding the functions.
#include "marl/core/binding/Callbacks.h"

namespace marl {
namespace binding {
namespace {

// The registry keys of the holders' tables: only their addresses matter.
char gBySerialKey;    // serial -> userdata, weak values
char gAnchoredKey;    // serial -> userdata, kept alive
char gMainThreadKey;  // the main lua_State, as a light userdata

// The last serial given; serials are never reused, so a stale one finds nothing.
unsigned gLastHolderSerial = 0;

// Pushes the registry table under `key`, made on first use (weak values when asked).
void PushHolderTable(lua_State* L, char* key, bool is_weak) {
  lua_pushlightuserdata(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  if (is_weak) {
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
  }
  lua_pushlightuserdata(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

lua_State* MainThreadOf(lua_State* L) {
  lua_pushlightuserdata(L, &gMainThreadKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_State* main = static_cast<lua_State*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return main != nullptr ? main : L;
}

}  // namespace

void RememberMainThread(lua_State* L) {
  lua_pushlightuserdata(L, &gMainThreadKey);
  lua_pushlightuserdata(L, L);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

HolderBox PrepareHolderBox(lua_State* L) {
  const unsigned serial = ++gLastHolderSerial;
  lua_newtable(L);
  lua_setfenv(L, -2);
  PushHolderTable(L, &gBySerialKey, true);
  lua_pushnumber(L, serial);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  return HolderBox{MainThreadOf(L), serial};
}

void FunctionHolder::Hold(const char* slot, const LuaFunction& function) {
  if (serial_ == 0 || !PushOwnBox()) return;
  lua_getfenv(L_, -1);
  // A function set from a coroutine lives on that thread's stack until moved.
  lua_pushvalue(function.L, function.index);
  if (function.L != L_) lua_xmove(function.L, L_, 1);
  lua_setfield(L_, -2, slot);
  lua_pop(L_, 2);
}

void FunctionHolder::SetAnchored(bool is_anchored) {
  if (serial_ == 0) return;
  PushHolderTable(L_, &gAnchoredKey, false);
  lua_pushnumber(L_, serial_);
  if (!is_anchored || !PushOwnBox()) lua_pushnil(L_);
  lua_rawset(L_, -3);
  lua_pop(L_, 1);
}

bool FunctionHolder::PushOwnBox() {
  PushHolderTable(L_, &gBySerialKey, true);
  lua_pushnumber(L_, serial_);
  lua_rawget(L_, -2);
  lua_remove(L_, -2);
  if (lua_isuserdata(L_, -1)) return true;
  lua_pop(L_, 1);
  return false;
}

bool PushHeldFunction(lua_State* L, unsigned serial, const char* slot) {
  PushHolderTable(L, &gBySerialKey, true);
  lua_pushnumber(L, serial);
  lua_rawget(L, -2);
  lua_remove(L, -2);
  if (!lua_isuserdata(L, -1)) {
    lua_pop(L, 1);
    return false;
  }
  lua_getfenv(L, -1);
  lua_getfield(L, -1, slot);
  lua_remove(L, -2);
  lua_remove(L, -2);
  if (lua_isfunction(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

}  // namespace binding
}  // namespace marl
