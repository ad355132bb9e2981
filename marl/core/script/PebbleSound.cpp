/*
 * Backs the sound and music objects that scripts make. A name is looked up among the sound files
 * in data/; a missing or unreadable file becomes a script error, while a failure with no ready
 * sound device gives an object holding null, which stays silent. A Sound borrows its sample from
 * the shared cache and keeps one voice, whereas a Music owns its stream. Script volumes are
 * clamped before they are passed on.
 */
#include "marl/core/script/PebbleSound.h"

#include "marl/core/script/Assets.h"
#include "marl/vesk/sound/SoundManager.h"
#include "marl/vesk/stream/InputStream.h"

namespace marl {
namespace pebble {

namespace {

float Clamp01(float volume) { return volume > 0 ? (volume < 1 ? volume : 1) : 0; }  // NaN is 0

vesk::SoundManager* ReadyManager() {
  vesk::SoundManager* manager = vesk::SoundManager::GetInstance();
  return manager && manager->IsInitialised() ? manager : nullptr;
}

bool DataFileExists(const std::string& name) {
  for (const std::string& extension : AssetExtensions(AssetKind::kSound)) {
    if (vesk::InputStream(AssetFile(name, extension)).IsValid()) return true;
  }
  return false;
}

// Why a sound that did not load is refused; none when there is no sound device, which
// makes the object silent instead.
const char* WhyNotLoaded(const std::string& name) {
  // The file is looked for first, so a misspelt name is an error even on a machine without sound.
  if (!DataFileExists(name)) return NoSoundFileReason();
  return ReadyManager() ? NotASoundReason() : nullptr;
}

}  // namespace

void Sound::Play() {
  // Stopped before source_ is overwritten, as the old voice could not be reached through this
  // object afterwards.
  source_.Stop();
  if (sample_) source_ = sample_->Play(is_looping_, false, volume_);
}

void Sound::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  // volume_ is kept for the next Play; the current voice changes at once, to the product with the
  // sample's own volume: 0.5 and 0.5 give 0.25.
  if (sample_) source_.SetVolume(sample_->GetVolume() * volume_);
}

void Music::Play(std::optional<float> fade_seconds) {
  // The looping flag is read only here, so SetLooping does not alter music already playing.
  if (music_) music_->Play(fade_seconds.value_or(0.0f), is_looping_);
}

void Music::Stop(std::optional<float> fade_seconds) {
  if (music_) music_->Stop(fade_seconds.value_or(0.0f));
}

void Music::SetVolume(float volume) {
  if (music_) music_->SetVolume(Clamp01(volume));
}

binding::Checked<Sound*> MakeSound(const std::string& name) {
  vesk::SoundSample* sample = FindSound(name);
  if (!sample) {
    // No reason means no ready device: the null sample then goes into a silent Sound.
    if (const char* reason = WhyNotLoaded(name)) return binding::Refuse<Sound*>(1, reason);
  }
  return new Sound(sample);
}

binding::Checked<Music*> MakeMusic(const std::string& name) {
  std::unique_ptr<vesk::Music> music =
      LoadFirstAssetFile(AssetKind::kSound, name, [](const vesk::InputStream& stream) {
        return std::unique_ptr<vesk::Music>(vesk::Music::Load(stream));
      });
  if (music) return new Music(std::move(music));
  if (const char* reason = WhyNotLoaded(name)) return binding::Refuse<Music*>(1, reason);
  return new Music(nullptr);
}

void SetMasterVolume(float volume) {
  if (vesk::SoundManager* manager = vesk::SoundManager::GetInstance()) manager->SetVolume(Clamp01(volume));
}

}  // namespace pebble

void RegisterPebbleSound(lua_State* L) {
  binding::Class<pebble::Sound>(L, "pebble.Sound")
      .Factory(&pebble::MakeSound)
      .Method("Play", &pebble::Sound::Play)
      .Method("Stop", &pebble::Sound::Stop)
      .Method("Pause", &pebble::Sound::Pause)
      .Method("Resume", &pebble::Sound::Resume)
      .Method("SetVolume", &pebble::Sound::SetVolume)
      .Method("SetLooping", &pebble::Sound::SetLooping)
      .Method("IsPlaying", &pebble::Sound::IsPlaying);
  binding::Class<pebble::Music>(L, "pebble.Music")
      .Factory(&pebble::MakeMusic)
      .Method("Play", &pebble::Music::Play)
      .Method("Stop", &pebble::Music::Stop)
      .Method("SetVolume", &pebble::Music::SetVolume)
      .Method("SetLooping", &pebble::Music::SetLooping)
      .Method("IsPlaying", &pebble::Music::IsPlaying);
  binding::RegisterFunction(L, "pebble.SetMasterVolume", &pebble::SetMasterVolume);
  // A reload starts at full volume, as the program does.
  pebble::SetMasterVolume(1.0f);
}

}  // namespace marl
