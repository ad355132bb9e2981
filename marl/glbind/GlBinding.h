// The Lua binding of OpenGL 1.1: the global table `gl`.
#pragma once

#include <lua.hpp>

namespace marl {

// Registers the gl functions into the global table "gl" (created when absent).
void RegisterGlBinding(lua_State* L);

}  // namespace marl
