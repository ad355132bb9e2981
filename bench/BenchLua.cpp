// A Lua module the benchmark scenes load with package.loadlib: precise clocks, and the
// heap allocation count when the program is the counting build. It links no Lua
// library of its own: the Lua functions come from the program that loads it.
#include <time.h>

#include <lua.hpp>

// Defined only by the counting build (CountingAllocator.cpp); null elsewhere.
extern "C" unsigned long long bench_allocation_count(void) __attribute__((weak));
extern "C" unsigned long long bench_allocation_count_all_threads(void) __attribute__((weak));
extern "C" unsigned long long bench_new_count(void) __attribute__((weak));

namespace {

double Seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

int Wall(lua_State* L) {
  lua_pushnumber(L, Seconds(CLOCK_MONOTONIC));
  return 1;
}

// Processor time of the whole process, all threads.
int Cpu(lua_State* L) {
  lua_pushnumber(L, Seconds(CLOCK_PROCESS_CPUTIME_ID));
  return 1;
}

int PushCount(lua_State* L, unsigned long long (*counter)(void)) {
  if (counter == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushnumber(L, static_cast<double>(counter()));
  }
  return 1;
}

// Heap allocations of the main thread so far, or nil outside the counting build.
int Allocations(lua_State* L) { return PushCount(L, bench_allocation_count); }
int AllocationsAllThreads(lua_State* L) { return PushCount(L, bench_allocation_count_all_threads); }
int NewCalls(lua_State* L) { return PushCount(L, bench_new_count); }

}  // namespace

extern "C" __attribute__((visibility("default"))) int luaopen_benchlua(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, Wall);
  lua_setfield(L, -2, "wall");
  lua_pushcfunction(L, Cpu);
  lua_setfield(L, -2, "cpu");
  lua_pushcfunction(L, Allocations);
  lua_setfield(L, -2, "allocations");
  lua_pushcfunction(L, AllocationsAllThreads);
  lua_setfield(L, -2, "allocations_all_threads");
  lua_pushcfunction(L, NewCalls);
  lua_setfield(L, -2, "new_calls");
  return 1;
}
