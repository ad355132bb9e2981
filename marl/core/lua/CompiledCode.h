// Looking at the interpreter from another thread while the thread that runs it is
// stopped (parked in a signal handler by the stuck-script guard): whether it stopped in
// LuaJIT's code, and at which script line (workaround 3 of Interpreter.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>

namespace marl {

// "main.lua:6", or the source alone when the line is unknown.
void FormatPosition(const lua_Debug& ar, char* position, size_t size);

// True when `pc` lies in LuaJIT's code: the LuaJIT library or anonymous executable
// memory (where traces are compiled to). Reads /proc/self/maps; not for signal
// handlers. Other generated code (Mesa's shaders, say) is anonymous too: see below.
bool IsLuaJitCode(uintptr_t pc);

// For an interpreter whose thread is stopped at `pc`: true when it is running a Lua
// function there, that is `pc` is LuaJIT's and the innermost frame is a Lua function
// (a C function that LuaJIT called, bound or of the libraries, has a frame of its own
// and is not Lua code). The position is then written to `position` ("main.lua:6"; the
// loop a trace runs, as the interpreter saves the frame and line before it records),
// or "(compiled code)" when no frame tells it.
bool ReadStoppedLuaPosition(lua_State* L, uintptr_t pc, char* position, size_t size);

}  // namespace marl
