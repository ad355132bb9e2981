// Render layers beyond the core form:
//   pebble.RegisterRenderLayer(n, [units])  units "script" (the default: the 640 x 480
//                                           space) or "window" (pixels, as the core
//                                           RegisterRenderLayer(n) draws)
#pragma once

#include <lua.hpp>

#include <optional>
#include <string>

#include "marl/core/Binding.h"

namespace marl {
namespace pebble {

binding::Checked<void> RegisterRenderLayer(int layer, std::optional<std::string> units);

}  // namespace pebble

void RegisterPebbleLayers(lua_State* L);

}  // namespace marl
