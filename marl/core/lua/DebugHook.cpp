// The debug hook's owner: which clients are registered, and the script's own hook
// while ours is set. The only file that calls lua_sethook.
#include "marl/core/lua/DebugHook.h"

#include <atomic>

namespace marl {

namespace {

constexpr int kClientCount = static_cast<int>(HookClient::kCount);

// Atomics, because a request may come from a signal handler on the interpreter's
// thread in the middle of a request or a release there.
std::atomic<unsigned> gClients{0};  // one bit per HookClient
std::atomic<HookFunction> gFunctions[kClientCount];
std::atomic<lua_Hook> gScriptHook{nullptr};
std::atomic<int> gScriptMask{0};
std::atomic<int> gScriptCount{0};

unsigned Bit(HookClient client) { return 1u << static_cast<int>(client); }

void RunClients(lua_State* L, lua_Debug* ar) {
  for (int i = 0; i < kClientCount; ++i) {
    if ((gClients.load() & (1u << i)) == 0) continue;
    HookFunction function = gFunctions[i].load();
    if (function) function(L, ar);
  }
}

// Only the count mask: a call hook would also fire in a C message handler and turn the
// error a client raises into "error in error handling".
void SetOurHook(lua_State* L) { lua_sethook(L, RunClients, LUA_MASKCOUNT, 1); }

}  // namespace

void ResetDebugHook() {
  gClients.store(0);
  for (std::atomic<HookFunction>& function : gFunctions) function.store(nullptr);
  gScriptHook.store(nullptr);
  gScriptMask.store(0);
  gScriptCount.store(0);
}

void RequestHook(lua_State* L, HookClient client, HookFunction function) {
  gFunctions[static_cast<int>(client)].store(function);
  // Read before registering, kept only by the request that found no client: a request
  // that interrupts this one either comes first (and this one finds a client) or finds
  // a client already.
  const lua_Hook hook = lua_gethook(L);
  const int mask = lua_gethookmask(L);
  const int count = lua_gethookcount(L);
  // A request interrupting a release may find our hook still set: the script's saved
  // one is then still the right one.
  if (gClients.fetch_or(Bit(client)) == 0 && hook != RunClients) {
    gScriptHook.store(hook);
    gScriptMask.store(mask);
    gScriptCount.store(count);
  }
  SetOurHook(L);
}

void ReleaseHook(lua_State* L, HookClient client) {
  const unsigned before = gClients.fetch_and(~Bit(client));
  if ((before & Bit(client)) == 0 || (before & ~Bit(client)) != 0) return;
  // A script that set a hook of its own meanwhile keeps it.
  if (lua_gethook(L) == RunClients) {
    lua_sethook(L, gScriptHook.load(), gScriptMask.load(), gScriptCount.load());
  }
  // A request from a signal handler since the fetch_and above may have lost its hook.
  if (gClients.load() != 0) SetOurHook(L);
}

}  // namespace marl
