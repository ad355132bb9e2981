// The asset module's sounds (see Assets.h): samples loaded by name once per run, and
// the sounds PlaySound started, which are stopped before their sample is dropped.
#include <algorithm>
#include <map>
#include <vector>

#include "marl/core/script/Assets.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/sound/SoundSample.h"

namespace marl {

namespace {

std::map<std::string, vesk::SoundSample*> gSoundCache;
// Started by PlayCachedSound; finished ones are dropped at its next call.
std::vector<vesk::SoundSource> gPlayingChannels;

void StopPlayingChannels() {
  for (vesk::SoundSource& channel : gPlayingChannels) channel.Stop();
  gPlayingChannels.clear();
}

}  // namespace

vesk::SoundSample* FindSound(const std::string& name) {
  auto cached = gSoundCache.find(name);
  if (cached != gSoundCache.end()) return cached->second;
  vesk::SoundSample* sample = LoadFirstAssetFile(
      AssetKind::kSound, name,
      [](const vesk::InputStream& stream) { return vesk::SoundSample::Load(stream, false, 1.0f); });
  if (sample) gSoundCache[name] = sample;
  return sample;
}

void PlayCachedSound(vesk::SoundSample* sample) {
  gPlayingChannels.erase(std::remove_if(gPlayingChannels.begin(), gPlayingChannels.end(),
                                        [](vesk::SoundSource& channel) {
                                          if (!channel.IsStopped()) return false;
                                          channel.Stop();
                                          return true;
                                        }),
                         gPlayingChannels.end());
  gPlayingChannels.push_back(sample->Play(false, false));
}

void ForgetCachedSound(const std::string& name) {
  auto cached = gSoundCache.find(name);
  if (cached == gSoundCache.end()) return;
  StopPlayingChannels();
  delete cached->second;
  gSoundCache.erase(cached);
  VESK_LOG("sound %s dropped from the cache: its file changed", name.c_str());
}

void DeleteCachedSounds() {
  StopPlayingChannels();
  for (auto& entry : gSoundCache) delete entry.second;
  gSoundCache.clear();
}

}  // namespace marl
