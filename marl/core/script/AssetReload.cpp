/*
 * Picks out script and data files by path, then replaces a changed texture or forgets a changed
 * sound under its stem.
 */
#include "marl/core/script/AssetReload.h"

#include "marl/core/script/ScriptApi.h"
#include "marl/core/script/TextureCache.h"

namespace marl {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test comes first, or the unsigned subtraction would wrap.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::string kData = "data/";

}  // namespace

bool IsGameFile(const std::string& file) {
  return EndsWith(file, ".lua") || file.compare(0, kData.size(), kData) == 0;
}

void ReplaceChangedAsset(const std::string& file) {
  if (file.compare(0, kData.size(), kData) != 0) return;
  // The 4 is the extension with its dot: "data/ui/hero.png" keeps 16 - 5 - 4 = 7 characters,
  // "ui/hero".
  const std::string stem = file.substr(kData.size(), file.size() - kData.size() - 4);
  if (EndsWith(file, ".png")) ReplaceCachedTexture(stem);
  if (EndsWith(file, ".ogg") || EndsWith(file, ".wav")) ForgetCachedSound(stem);
}

}  // namespace marl
