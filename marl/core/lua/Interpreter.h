// LuaJIT set-up, and the one record of every workaround the host keeps for the LuaJIT
// it is built with (Debian 12's 2.1.0~beta3+git20220320). Each names the fault it
// avoids, the upstream report, and when it can go; the code is where the entry says.
//
// 1. Trace stitching is off (StopTraceStitching in Interpreter.cpp).
//    Fault: a trace stitched around a call to a C function, during which the collector
//    runs a finaliser that raises, crashes the error unwinding (a segmentation fault
//    instead of the script error pcall would catch).
//    Upstream report: none known.
//    Remove when: tests/e2e/hostile/script_load_test.cpp (the finaliser cases) passes
//    with stitching on, on the LuaJIT the project is built with.
// 2. Finalisers of the scripts' own userdata (`newproxy`) run protected, and their errors
//    are raised again where LuaJIT can unwind (ScriptFinalizers.h).
//    Fault: a compiled loop that allocates runs pending finalisers inside its trace
//    exit; an error rethrown from there meets unwind information that does not
//    describe the stack, and the process dies of a segmentation fault.
//    Upstream report: none known.
//    Remove when: the plain-Lua reproducer in ScriptFinalizers.h ends in pcall's
//    error, not a crash, on the LuaJIT the project is built with.
// 3. A stuck compiled loop is stopped from outside (dev/StuckGuard.h, CompiledCode.h).
//    Fault: LuaJIT runs no debug hook inside compiled code, so the count hook that
//    stops an interpreted loop never fires in a trace (LuaJIT's FAQ says the same of
//    Ctrl-C in its own command line); by design, not a bug.
//    Upstream report: none (documented behaviour).
//    Remove when: never while the JIT compiler is on; the interpreted path alone would
//    do with it off.
// 4. The debug hook has one owner (DebugHook.h) and is set to the count mask only.
//    Fault: LuaJIT keeps a single hook per interpreter, so two users of it undo each
//    other; and a call hook also fires in a C message handler, which turns an error
//    raised from the hook into "error in error handling".
//    Upstream report: none (Lua 5.1's hook model).
//    Remove when: no host code needs a hook any more (items 2 and 3 gone).
#pragma once

#include <lua.hpp>

namespace marl {

// A new interpreter with the standard libraries and `jit` open and the workarounds
// above in place (the global `newproxy` is the guarded one). No memory ends the
// program through the host error path. The caller closes it with lua_close.
lua_State* NewInterpreter();

}  // namespace marl
