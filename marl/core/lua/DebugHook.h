// The one owner of the interpreter's debug hook (lua_sethook). The host needs a count
// hook of one instruction, that is "run this at the next interpreted instruction", for
// two things: raising a finaliser's error where LuaJIT can unwind (ScriptFinalizers.h)
// and stopping a stuck interpreted call (dev/StuckGuard.h). Each registers as a client;
// while any client is registered the hook calls the clients' functions in the order of
// HookClient, and when the last one leaves, the hook the script set itself
// (debug.sethook) is put back. The script's hook does not run meanwhile.
//
// One interpreter per process. RequestHook may be called from a signal handler on the
// thread that runs the interpreter (LuaJIT's own command line stops on Ctrl-C by
// setting a hook from its handler): the state here is lock-free atomics, and a request
// that interrupts a release on the same thread is not lost.
#pragma once

#include <lua.hpp>

namespace marl {

// The fixed set of clients, in the order their functions run.
enum class HookClient { kFinalizerError, kStuckGuard, kCount };

// Called at the next interpreted instruction while its client is registered, with the
// hook's record of that instruction. It may raise a Lua error (the remaining clients
// then run at the next instruction).
using HookFunction = void (*)(lua_State* L, lua_Debug* ar);

// Forgets every client; for a new interpreter, before it runs any code.
void ResetDebugHook();
// Registers `client` with its function; the hook runs at the next interpreted
// instruction. Registering again only replaces the function.
void RequestHook(lua_State* L, HookClient client, HookFunction function);
// Unregisters `client` (nothing when it is not registered). When no client is left and
// the hook is still ours, the script's own hook comes back.
void ReleaseHook(lua_State* L, HookClient client);

}  // namespace marl
