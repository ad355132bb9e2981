// The `pebble` table: everything scripts can call beyond the core functions and
// classes, one group of functions per file.
#pragma once

#include <lua.hpp>

namespace marl {

// Makes the table and registers every group into it, after the core registrations.
void RegisterPebble(lua_State* L);

}  // namespace marl
