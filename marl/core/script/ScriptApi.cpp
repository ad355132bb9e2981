#include "marl/core/script/ScriptApi.h"

#include <algorithm>

#include "marl/core/Binding.h"
#include "marl/core/Services.h"
#include "marl/core/dev/Dev.h"
#include "marl/core/script/Drawables.h"
#include "marl/core/script/MissingAsset.h"
#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/graphics/ScriptGl.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/stream/InputStream.h"

namespace marl {

std::map<std::string, vesk::SoundSample*> gSoundCache;
std::vector<vesk::SoundSource> gPlayingChannels;

void RegisterScriptFunctions(lua_State* L) {
  binding::RegisterFunction(L, "RegisterRenderLayer", &RegisterRenderLayer);
  binding::RegisterFunction(L, "TriggerExit", &TriggerExit);
  binding::RegisterFunction(L, "PlaySound", &PlaySound);
  binding::RegisterFunction(L, "WasKeyPressed_Frame", &WasKeyPressed_Frame);
  binding::RegisterFunction(L, "IsKeyDownFrame", &IsKeyDownFrame);
  binding::RegisterFunction(L, "SetNoTexture", &SetNoTexture);
}

void RegisterRenderLayer(int layer) { FindOrMakeRenderLayer(layer); }

Layer* FindOrMakeRenderLayer(int layer) {
  Layer*& entry = gRenderLayers[layer];
  if (!entry) entry = new Layer(layer);
  return entry;
}

void TriggerExit() { window()->Destroy(); }

binding::Checked<void> PlaySound(const std::string& name) {
  gPlayingChannels.erase(std::remove_if(gPlayingChannels.begin(), gPlayingChannels.end(),
                                        [](vesk::SoundSource& channel) {
                                          if (!channel.IsStopped()) return false;
                                          channel.Stop();
                                          return true;
                                        }),
                         gPlayingChannels.end());
  // In development mode a missing sound is the script's error, shown on the error
  // screen; elsewhere LoadSound ends the program as it always has.
  if (IsDevMode() && !FindSound(name))
    return binding::Refuse<void>(1, "cannot load data/<value>.ogg or data/<value>.wav for the name");
  vesk::SoundSample*& sample = gSoundCache[name];
  if (!sample) sample = LoadSound(name);
  gPlayingChannels.push_back(sample->Play(false, false));
  return {};
}

namespace {

const char* const kSoundExtensions[] = {".ogg", ".wav"};

vesk::SoundSample* TryLoadSound(const std::string& name) {
  for (const char* extension : kSoundExtensions) {
    vesk::SoundSample* sample =
        vesk::SoundSample::Load(vesk::InputStream("data/" + name + extension), false, 1.0f);
    if (sample) return sample;
  }
  return nullptr;
}

// "data/boom.ogg or data/boom.wav"
std::string SoundFilesTried(const std::string& name) {
  std::string tried;
  for (const char* extension : kSoundExtensions)
    tried += (tried.empty() ? "data/" : " or data/") + name + extension;
  return tried;
}

}  // namespace

vesk::SoundSample* LoadSound(const std::string& name) {
  vesk::SoundSample* sample = TryLoadSound(name);
  if (!sample) MARL_CHECK_MSG(0, DescribeMissingAsset(name, SoundFilesTried(name)));
  return sample;
}

vesk::SoundSample* FindSound(const std::string& name) {
  auto cached = gSoundCache.find(name);
  if (cached != gSoundCache.end() && cached->second) return cached->second;
  vesk::SoundSample* sample = TryLoadSound(name);
  if (sample) gSoundCache[name] = sample;
  return sample;
}

void ForgetCachedSound(const std::string& name) {
  auto cached = gSoundCache.find(name);
  if (cached == gSoundCache.end()) return;
  for (vesk::SoundSource& channel : gPlayingChannels) channel.Stop();
  gPlayingChannels.clear();
  delete cached->second;
  gSoundCache.erase(cached);
  VESK_LOG("sound %s dropped from the cache: its file changed", name.c_str());
}

void DeleteCachedSounds() {
  for (vesk::SoundSource& channel : gPlayingChannels) channel.Stop();
  gPlayingChannels.clear();
  for (auto& entry : gSoundCache) delete entry.second;
  gSoundCache.clear();
}

std::optional<vesk::VeskKey> KeyFromName(const std::string& id) {
  MARL_CHECK(id.size() > 0);
  static const struct {
    const char* name;
    int index;
  } kNamedKeys[] = {
      {"arrow_left", 167}, {"arrow_right", 166}, {"arrow_up", 168}, {"arrow_down", 169}, {"enter", 13}};
  for (const auto& named : kNamedKeys) {
    if (id == named.name) return vesk::VeskKey(named.index, vesk::kDeviceKeyboard);
  }
  int index = static_cast<signed char>(id[0]);
  if (index < 0) return std::nullopt;
  return vesk::VeskKey(index, vesk::kDeviceKeyboard);
}

namespace {
constexpr char kUnknownKeyName[] = "unknown key name";
}  // namespace

binding::Checked<bool> IsKeyDownFrame(const std::string& id) {
  std::optional<vesk::VeskKey> key = KeyFromName(id);
  if (!key) return binding::Refuse<bool>(1, kUnknownKeyName);
  return input()->IsKeyDownFrame(*key);
}

binding::Checked<bool> WasKeyPressed_Frame(const std::string& id) {
  std::optional<vesk::VeskKey> key = KeyFromName(id);
  if (!key) return binding::Refuse<bool>(1, kUnknownKeyName);
  return input()->WasKeyPressedFrame(*key, false);
}

void SetNoTexture() { vesk::UnbindScriptTexture(); }

}  // namespace marl
