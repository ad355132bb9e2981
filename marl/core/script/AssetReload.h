// Cached assets replaced when their files change (development mode's reload on save).
#pragma once

#include <string>

namespace marl {

// `file` is relative to the game folder. True for a script anywhere in it and for
// anything under "data/": a change to either reloads the game.
bool IsGameFile(const std::string& file);

// `file` is relative to the game folder. A picture under "data/" replaces its cached
// texture; a sound there is dropped from the cache and loads again when next used.
// Anything else is left to the reload of the scripts. Called between interpreters.
void ReplaceChangedAsset(const std::string& file);

}  // namespace marl
