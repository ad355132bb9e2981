#include "marl/vesk/sound/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vesk {
namespace {

float Clamp01(float volume) { return volume > 0 ? (volume < 1 ? volume : 1) : 0; }  // NaN is 0

int MixerVolume(float volume) { return static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SoundManager* SoundManager::instance_ = nullptr;

SoundManager::SoundManager() : channels_(kNumChannels) { instance_ = this; }

bool SoundManager::IsInitialised() {
  Open();
  return is_initialised_;
}

// With SDL's dummy driver under load, opening and closing the device (its mixing
// thread started, then joined) took about a third of a second of a start-up's wall
// time; a game asks for its first sound later, if at all.
void SoundManager::Open() {
  if (open_tried_) return;
  open_tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kNumChannels);
  is_initialised_ = true;
  SetVolume(volume_);
}

SoundManager::~SoundManager() {
  if (is_initialised_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (instance_ == this) instance_ = nullptr;
}

// The mixer runs on its own audio thread; there is no per-frame work to do.
void SoundManager::Think() {}

void SoundManager::SetVolume(float volume) {
  volume_ = volume;
  if (!is_initialised_) return;
  Mix_MasterVolume(MixerVolume(volume));
  SetMusicVolume(music_volume_);
}

// The mixer's master volume leaves the music alone: the music gets the product.
void SoundManager::SetMusicVolume(float volume) {
  music_volume_ = volume;
  if (!is_initialised_) return;
  Mix_VolumeMusic(MixerVolume(Clamp01(volume) * Clamp01(volume_)));
}

// Opens the device: a sound started later must start paused.
void SoundManager::PauseAll() {
  if (!IsInitialised()) return;
  all_paused_ = true;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SoundManager::ResumeAll() {
  if (!is_initialised_) return;
  all_paused_ = false;
  for (int channel = 0; channel < kNumChannels; channel++) {
    if (!IsChannelPaused(channel)) Mix_Resume(channel);
  }
  Mix_ResumeMusic();
}

void SoundManager::StopAll() {
  if (!is_initialised_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Channel& channel : channels_) channel.paused = false;
}

uint32_t SoundManager::StartedOn(int channel, bool paused) {
  Channel& started = channels_[static_cast<size_t>(channel)];
  started.paused = paused;
  return ++started.generation;
}

bool SoundManager::IsCurrent(int channel, uint32_t generation) const {
  return is_initialised_ && channel >= 0 && channel < kNumChannels &&
         channels_[static_cast<size_t>(channel)].generation == generation;
}

void SoundManager::SetChannelPaused(int channel, bool paused) {
  channels_[static_cast<size_t>(channel)].paused = paused;
  if (paused) {
    Mix_Pause(channel);
  } else if (!all_paused_) {
    Mix_Resume(channel);
  }
}

}  // namespace vesk
