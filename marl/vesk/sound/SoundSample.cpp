#include "marl/vesk/sound/SoundSample.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "marl/vesk/sound/SoundManager.h"

namespace vesk {
namespace {

bool MixerReady() {
  SoundManager* manager = SoundManager::GetInstance();
  return manager && manager->IsInitialised();
}

int ChannelVolume(float volume) {
  float clamped = volume > 0 ? (volume < 1 ? volume : 1) : 0;  // NaN is 0
  return static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SoundSample* SoundSample::Load(const InputStream& stream, bool keep_compressed, float volume) {
  (void)keep_compressed;  // the mixer always holds decoded samples
  if (!stream.IsValid() || !MixerReady()) return nullptr;
  uint8_t* buffer = nullptr;
  int length = stream.ReadAll(&buffer);
  Mix_Chunk* chunk = nullptr;
  if (length > 0) {
    SDL_RWops* source = SDL_RWFromConstMem(buffer, length);
    if (source) {
      // Closed here: asked to close it, SDL_mixer 2.6 leaves the source of data it
      // does not recognise open (LeakSanitizer reports the RWops).
      chunk = Mix_LoadWAV_RW(source, 0);  // decodes into its own copy
      SDL_RWclose(source);
    }
  }
  free(buffer);
  return chunk ? new SoundSample(chunk, volume) : nullptr;
}

// Freeing a chunk halts the channels still playing it; it is safe after the mixer closed.
SoundSample::~SoundSample() { Mix_FreeChunk(chunk_); }

SoundSource SoundSample::Play(bool looped, bool start_paused, float volume) {
  if (!MixerReady()) return SoundSource();
  SoundManager* manager = SoundManager::GetInstance();
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return SoundSource();
  // Silent until paused, so a held start is never heard.
  bool held = start_paused || manager->IsAllPaused();
  const int channel_volume = ChannelVolume(volume_ * volume);
  Mix_Volume(channel, held ? 0 : channel_volume);
  if (Mix_PlayChannel(channel, chunk_, looped ? -1 : 0) < 0) return SoundSource();
  if (held) {
    Mix_Pause(channel);
    Mix_Volume(channel, channel_volume);
  }
  return SoundSource(channel, manager->StartedOn(channel, start_paused));
}

bool SoundSource::IsLive() const {
  SoundManager* manager = SoundManager::GetInstance();
  return manager && manager->IsCurrent(channel_, generation_);
}

void SoundSource::Stop() {
  if (!IsLive()) return;
  Mix_HaltChannel(channel_);
  SoundManager::GetInstance()->SetChannelPaused(channel_, false);
}

void SoundSource::Pause() {
  if (IsLive()) SoundManager::GetInstance()->SetChannelPaused(channel_, true);
}

void SoundSource::Resume() {
  if (IsLive()) SoundManager::GetInstance()->SetChannelPaused(channel_, false);
}

// The sound's own pause: a pause of all sounds leaves it as it was.
bool SoundSource::IsPaused() const {
  return IsLive() && SoundManager::GetInstance()->IsChannelPaused(channel_);
}

void SoundSource::SetVolume(float volume) {
  if (IsLive()) Mix_Volume(channel_, ChannelVolume(volume));
}

bool SoundSource::IsStopped() const { return !IsLive() || Mix_Playing(channel_) == 0; }

}  // namespace vesk
