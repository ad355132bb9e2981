// The stuck-script guard: a call into the game (the wrapper or main.lua at load, loop,
// render, a callback) that does not return within a limit is stopped. A watchdog
// thread sees the call's start (one atomic increment on the main thread per call) and,
// past the limit, signals the main thread:
// - interpreted Lua code: the signal registers a count hook with the hook's owner
//   (lua/DebugHook.h); the hook raises the "stuck" error at the running line, with a
//   traceback;
// - compiled Lua code (LuaJIT runs no hook in a trace): after a short grace a second
//   signal parks the main thread in the handler (it only records where it was
//   interrupted and waits; no interpreter call there). The watchdog then looks: when
//   the main thread stopped in LuaJIT's code running a Lua function
//   (lua/CompiledCode.h), it reads the script position from the quiescent interpreter
//   and, in development mode, restarts the program on the error screen with the
//   message (dev/StuckRestart.h); outside it, ends the program. Stopped inside a C
//   function, the main thread goes on: in development mode the call is stopped once
//   that returns to Lua (said once on standard error), outside it the program ends
//   with "(not in Lua code)" as the position.
// A call that none of this stops (LuaJIT runs finalisers with hooks off; a C function
// may be looped over) restarts the program in development mode once it has run for
// twice the limit. Closing the interpreter (GuardedClose) is guarded too: its
// finalisers run with hooks off, so past the limit the program restarts (development
// mode) or ends.
// In development mode (--stuck_limit_dev, seconds) the call ends as a script error; outside
// it (--stuck_limit) the program ends through the host error path. 0 turns the guard off.
#pragma once

#include <lua.hpp>

#include "marl/args/Flags.h"

namespace marl {

MARL_DECLARE_FLAG_FLOAT(stuck_limit);
MARL_DECLARE_FLAG_FLOAT(stuck_limit_dev);

// Starts the watchdog for the calls the main thread (the caller) makes, with the limit
// of the mode the flags chose; does nothing when that limit is 0 or less.
void StartStuckGuard();
// Stops and joins the watchdog (before the program returns from main).
void StopStuckGuard();

// lua_pcall(L, args, 0, handler) under the guard. `name` (a string that lives for the
// program's life) says in messages which call it was. A stuck interpreted call returns
// LUA_ERRRUN with the "stuck" error; a stuck compiled one does not return (see above).
// Calls made inside a guarded call are not guarded again.
int GuardedCall(lua_State* L, int args, int handler, const char* name);

// lua_close(L) under the guard: a finaliser that never returns does not hang the
// program's exit, F12 or a reload.
void GuardedClose(lua_State* L);

}  // namespace marl
