// One script call of sprite:Move through the binding, against the same call of a bare
// lua_CFunction that reads its four numbers and stores them without any checks. Both
// run in a Lua loop of 1000 calls; the items processed are calls.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <lua.hpp>

#include "marl/core/Binding.h"
#include "marl/core/HostMain.h"
#include "marl/core/script/Assets.h"
#include "marl/core/script/Drawables.h"
#include "marl/vesk/frame/TableauFrame.h"

namespace {

constexpr int kCallsPerRun = 1000;

const char kLoop[] =
    "local s = ...\n"
    "return function()\n"
    "  for i = 1, 1000 do s:Move(i, i, i + 32, i + 32) end\n"
    "end\n";

struct Corners {
  float x1, y1, x2, y2;
};

int BareMove(lua_State* L) {
  Corners* c = static_cast<Corners*>(lua_touserdata(L, 1));
  c->x1 = static_cast<float>(lua_tonumber(L, 2));
  c->y1 = static_cast<float>(lua_tonumber(L, 3));
  c->x2 = static_cast<float>(lua_tonumber(L, 4));
  c->y2 = static_cast<float>(lua_tonumber(L, 5));
  return 0;
}

// Leaves the loop function (a closure over the object on top of the stack) in the
// registry and returns its reference.
int MakeLoop(lua_State* L) {
  if (luaL_loadstring(L, kLoop) != 0) return LUA_NOREF;
  lua_insert(L, -2);
  lua_call(L, 1, 1);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

void RunLoop(benchmark::State& state, lua_State* L, int loop) {
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
    lua_call(L, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void BM_MoveBareCFunction(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  Corners* corners = static_cast<Corners*>(lua_newuserdata(L, sizeof(Corners)));
  lua_newtable(L);  // metatable
  lua_newtable(L);  // __index
  lua_pushcfunction(L, BareMove);
  lua_setfield(L, -2, "Move");
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  RunLoop(state, L, MakeLoop(L));
  benchmark::DoNotOptimize(corners->x2);
  lua_close(L);
}
BENCHMARK(BM_MoveBareCFunction);

// The real Sprite class, bound as the host binds it; its texture comes from the
// scenes' data folder (no OpenGL context: the texture is not uploaded).
void BM_MoveSpriteBinding(benchmark::State& state) {
  char previous[4096];
  if (getcwd(previous, sizeof(previous)) == nullptr || chdir(BENCH_SCENES_DIR) != 0) {
    state.SkipWithError("cannot enter the scenes folder");
    return;
  }
  marl::gRootTableau = new vesk::TableauFrame();
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  marl::RegisterScriptClasses(L);
  luaL_dostring(L, "return Sprite_Make('ball')");
  RunLoop(state, L, MakeLoop(L));
  lua_close(L);
  delete marl::gRootTableau;
  marl::gRootTableau = nullptr;
  marl::DeleteCachedTextures();
  if (chdir(previous) != 0) state.SkipWithError("cannot go back");
}
BENCHMARK(BM_MoveSpriteBinding);

}  // namespace
