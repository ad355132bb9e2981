// The free functions the scripts call: render layers, exit, sounds, key queries.
#pragma once

#include <lua.hpp>
#include <optional>
#include <string>

#include "marl/core/Binding.h"
#include "marl/vesk/input/Key.h"

namespace marl {

class Layer;

void RegisterScriptFunctions(lua_State* L);

void RegisterRenderLayer(int layer);
// The layer, made when it does not exist yet.
Layer* FindOrMakeRenderLayer(int layer);
void TriggerExit();
// Plays the cached sound "data/<name>.ogg", else ".wav" (Assets.h) once. A sound that
// cannot be loaded ends the program, the log naming the files tried and the script line
// that asked; in development mode it is refused instead, a script error.
binding::Checked<void> PlaySound(const std::string& name);
// Both refuse a name that gives no key.
binding::Checked<bool> WasKeyPressed_Frame(const std::string& id);
binding::Checked<bool> IsKeyDownFrame(const std::string& id);
void SetNoTexture();

// "arrow_left", "arrow_right", "arrow_up", "arrow_down", "enter", else the keyboard
// key whose index is the first byte taken as signed: nothing when that is 128 or more
// (a negative index). An empty name ends the program.
std::optional<vesk::VeskKey> KeyFromName(const std::string& id);

}  // namespace marl
