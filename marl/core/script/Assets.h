// The game's assets: images and sounds a script names ("hero"), found as files under
// the game folder's "data/" ("data/hero.png"; "data/boom.ogg", else "data/boom.wav").
// This module owns those rules and everything built on them:
//   Assets.cpp        the name -> file rules, the file -> name parse back, the message
//                     for a missing asset, and reload on change (development mode)
//   TextureCache.cpp  textures by name, loaded once per run (opaque white keyed out)
//   SoundCache.cpp    sound samples by name, and the sounds PlaySound started
// The caches live across script reloads and are emptied at shutdown. Paths are relative
// to the game folder, which is the working directory.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "marl/vesk/stream/InputStream.h"

namespace vesk {
class SoundSample;
class Texture;
}  // namespace vesk

namespace marl {

// ---- Names and files (Assets.cpp) ----

enum class AssetKind { kImage, kSound };

// The extensions tried for a kind, in order: ".png" for images; ".ogg", then ".wav" for
// sounds (samples and music alike).
const std::vector<std::string>& AssetExtensions(AssetKind kind);

// "data/<name><extension>".
std::string AssetFile(const std::string& name, const std::string& extension);

// Every file tried for `name`, in order: "data/boom.ogg or data/boom.wav".
std::string AssetFilesTried(AssetKind kind, const std::string& name);

// The asset a file (relative to the game folder) holds: "data/hero.png" is the image
// "hero", "data/fx/boom.wav" the sound "fx/boom"; nothing for any other file.
struct AssetName {
  AssetKind kind;
  std::string name;
};
std::optional<AssetName> AssetFromFile(const std::string& file);

// Refusal reasons (binding::Checked) for a name whose files do not load, the files
// written with "<value>" for the name: "cannot load data/<value>.png for the name".
const char* CannotLoadReason(AssetKind kind);
// pebble.Sound and pebble.Music: "no file data/<value>.ogg or ... for" when none of the
// files exists, "no sound in ... for" when one exists but holds no sound.
const char* NoSoundFileReason();
const char* NotASoundReason();

// The detail of the host error for an asset a script asked for that cannot be loaded:
// the name as before (players' crash logs and the reporter match on it), then the
// script line and the files tried: "absent\nmain.lua:12: cannot load data/absent.png".
// The position is that of the script running on the interpreter's main thread (inside
// a coroutine, the line that resumed it); left out when no script is running.
std::string DescribeMissingAsset(AssetKind kind, const std::string& name);

// Opens the files of `name` in the order of its kind's extensions and returns what
// `load` makes of the first one it accepts (a pointer), or null.
template <typename Load>
auto LoadFirstAssetFile(AssetKind kind, const std::string& name, Load load)
    -> decltype(load(std::declval<const vesk::InputStream&>())) {
  for (const std::string& extension : AssetExtensions(kind)) {
    vesk::InputStream stream(AssetFile(name, extension));
    if (auto loaded = load(stream)) return loaded;
  }
  return nullptr;
}

// ---- Reload on change (Assets.cpp) ----

// `file` is relative to the game folder. True for a script anywhere in it and for
// anything under "data/": a change to either reloads the game.
bool IsGameFile(const std::string& file);

// `file` is relative to the game folder. A changed image replaces its cached texture;
// a changed sound is dropped from the cache and loads again when next used. Anything
// else is left to the reload of the scripts. Called between interpreters.
void ReplaceChangedAsset(const std::string& file);

// ---- Textures (TextureCache.cpp) ----

// The cached texture; a file that cannot be loaded ends the program, the log naming
// the file tried and the script line that asked. Opaque white pixels become transparent.
vesk::Texture* LoadTexture(const std::string& name);
// The same, null when the file cannot be loaded (nothing is cached then).
vesk::Texture* TryLoadTexture(const std::string& name);
// Loads the picture of a cached texture again, so that everything showing it shows the
// new one; a file that no longer loads keeps the old picture (and is logged).
void ReplaceCachedTexture(const std::string& name);
// Deletes every cached texture, at shutdown.
void DeleteCachedTextures();

// ---- Sounds (SoundCache.cpp) ----

// The cached sound of that name, loaded on first use; null (and nothing cached) when
// it cannot be loaded.
vesk::SoundSample* FindSound(const std::string& name);
// Plays a cached sound once to its end, with no handle (PlaySound); finished ones are
// forgotten at the next call.
void PlayCachedSound(vesk::SoundSample* sample);
// Drops one cached sound (its file changed), stopping what PlayCachedSound started; the
// next use loads the file again. Only between interpreters: no sound object may hold it.
void ForgetCachedSound(const std::string& name);
// Stops the sounds and releases the cache, at shutdown.
void DeleteCachedSounds();

}  // namespace marl
