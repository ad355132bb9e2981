// Workaround 2 of Interpreter.h. Finalisers that scripts give their own userdata
// (`newproxy(true)`, then `getmetatable(p).__gc = f`) run protected, and an error one
// raises reaches the script from a point that LuaJIT can unwind.
//
// Why: Debian's LuaJIT 2.1 (the 2022 snapshot) lets a compiled loop that allocates
// leave its trace so that the collector can finish a cycle, and runs pending finalisers
// right there, inside the trace exit. A finaliser error is rethrown from that point,
// where the unwind information of the exit handler does not describe the stack: the
// unwinder reads garbage and the process dies of a segmentation fault. Plain Lua shows
// it with the compiler on, without any of our functions:
//   local p = newproxy(true) getmetatable(p).__gc = function() error('x') end p = nil
//   local sink
//   pcall(function() for i = 1, 1e6 do sink = {i} end end)
//
// The error is raised again as it was (same value, same message):
// - at once when the finaliser ran inside a C function's allocation (one of ours or a
//   library function): that unwinds through frames with unwind information, as before;
// - otherwise (the finaliser ran at a Lua instruction: an allocation of the interpreter
//   or a trace exit) by a count hook of one instruction, that is at the next
//   instruction the interpreter runs, in the same function and protected call (the
//   hook is DebugHook.h's; the script's own comes back first). A second finaliser
//   error before then is logged and dropped.
//
// The script sees `getmetatable(p)` as before (a table it can read and write, sharing
// every other metamethod with the proxy); only `rawset` of `__gc` into it is not seen
// by the collector, and `debug.setmetatable` bypasses the guard.
#pragma once

#include <lua.hpp>

namespace marl {

// Replaces the global `newproxy` (which must exist) with the guarded one. Call once per
// interpreter, after the base library is open.
void GuardScriptFinalizers(lua_State* L);

}  // namespace marl
