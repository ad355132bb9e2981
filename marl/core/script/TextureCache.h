// Textures loaded by name from "data/<name>.png", once per run: the cache survives
// script reloads and is emptied only at shutdown.
#pragma once

#include <map>
#include <string>

namespace vesk {
class Texture;
}

namespace marl {

extern std::map<std::string, vesk::Texture*> gTextureCache;

// The cached texture; a file that cannot be loaded ends the program, the log naming
// the file tried and the script line that asked. Opaque white pixels become transparent.
vesk::Texture* LoadTexture(const std::string& name);
// The same, null when the file cannot be loaded (nothing is cached then).
vesk::Texture* TryLoadTexture(const std::string& name);
void DeleteCachedTextures();
// Loads the picture of a cached texture again, so that everything showing it shows the
// new one; a file that no longer loads keeps the old picture (and is logged).
void ReplaceCachedTexture(const std::string& name);

}  // namespace marl
