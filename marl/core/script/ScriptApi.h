// The free functions the scripts call: render layers, exit, sounds, key queries.
#pragma once

#include <lua.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "marl/core/Binding.h"
#include "marl/vesk/input/Key.h"
#include "marl/vesk/sound/SoundSample.h"

namespace marl {

class Layer;

// Loaded on first use and kept for the whole run, across reloads.
extern std::map<std::string, vesk::SoundSample*> gSoundCache;
// Started by PlaySound; finished ones are dropped at the next PlaySound.
extern std::vector<vesk::SoundSource> gPlayingChannels;

void RegisterScriptFunctions(lua_State* L);

void RegisterRenderLayer(int layer);
// The layer, made when it does not exist yet.
Layer* FindOrMakeRenderLayer(int layer);
void TriggerExit();
// A sound that cannot be loaded ends the program (LoadSound); in development mode it is
// refused instead, a script error.
binding::Checked<void> PlaySound(const std::string& name);
// Both refuse a name that gives no key.
binding::Checked<bool> WasKeyPressed_Frame(const std::string& id);
binding::Checked<bool> IsKeyDownFrame(const std::string& id);
void SetNoTexture();

// "arrow_left", "arrow_right", "arrow_up", "arrow_down", "enter", else the keyboard
// key whose index is the first byte taken as signed: nothing when that is 128 or more
// (a negative index). An empty name ends the program.
std::optional<vesk::VeskKey> KeyFromName(const std::string& id);
// "data/<name>.ogg", else ".wav"; a sound that cannot be loaded ends the program, the
// log naming the files tried and the script line that asked.
vesk::SoundSample* LoadSound(const std::string& name);
// The cached sound of that name, loaded on first use as LoadSound does; null (and
// nothing cached) when it cannot be loaded.
vesk::SoundSample* FindSound(const std::string& name);
// Stops the sounds and releases the cache, at shutdown.
void DeleteCachedSounds();
// Drops one cached sound (its file changed), stopping what PlaySound started; the next
// use loads the file again. Only between interpreters: no sound object may hold it.
void ForgetCachedSound(const std::string& name);

}  // namespace marl
