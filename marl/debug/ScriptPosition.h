// Where a script stands: the position of the innermost Lua function on a stack, for
// host failures (a missing image, a gl argument) that want to name the script line
// that asked for them. It reads the stack only: nothing is pushed or allocated.
#pragma once

#include <lua.hpp>
#include <string>

namespace marl {

// "main.lua:12:" for the innermost Lua function with a current line (C functions such
// as pcall or the binding's trampolines are stepped over); empty when no Lua function
// is running, or when L is null.
std::string ScriptPosition(lua_State* L);

}  // namespace marl
