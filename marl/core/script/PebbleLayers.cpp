/*
 * Lets scripts choose whether a render layer draws in script units or window pixels.
 */
#include "marl/core/script/PebbleLayers.h"

#include "marl/core/script/Drawables.h"
#include "marl/core/script/ScriptApi.h"

namespace marl {
namespace pebble {

// Registering a layer again changes its units.
binding::Checked<void> RegisterRenderLayer(int layer, std::optional<std::string> units) {
  const std::string name = units.value_or("script");
  // Checked before FindOrMakeRenderLayer, so a misspelt unit neither creates a layer nor changes
  // one.
  if (name != "script" && name != "window") return binding::Refuse<void>(2, "unknown units");
  FindOrMakeRenderLayer(layer)->SetInScriptUnits(name == "script");
  return {};
}

}  // namespace pebble

void RegisterPebbleLayers(lua_State* L) {
  binding::RegisterFunction(L, "pebble.RegisterRenderLayer", &pebble::RegisterRenderLayer);
}

}  // namespace marl
