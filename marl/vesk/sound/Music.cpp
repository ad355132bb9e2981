#include "marl/vesk/sound/Music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "marl/vesk/sound/SoundManager.h"

namespace vesk {
namespace {

// Longer fades are taken as this long, which keeps the milliseconds in an int.
constexpr float kMaxFadeSeconds = 3600.0f;

SoundManager* ReadyManager() {
  SoundManager* manager = SoundManager::GetInstance();
  return manager && manager->IsInitialised() ? manager : nullptr;
}

int FadeMilliseconds(float seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  return static_cast<int>((seconds < kMaxFadeSeconds ? seconds : kMaxFadeSeconds) * 1000.0f + 0.5f);
}

}  // namespace

Music* Music::playing_ = nullptr;

void Music::FreeBytes::operator()(uint8_t* bytes) const { free(bytes); }

Music* Music::Load(const InputStream& stream) {
  if (!stream.IsValid() || !ReadyManager()) return nullptr;
  uint8_t* buffer = nullptr;
  int length = stream.ReadAll(&buffer);
  std::unique_ptr<uint8_t[], FreeBytes> bytes(buffer);
  if (length <= 0) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.get(), length);
  if (!source) return nullptr;
  // The music reads from `source` (and so from the bytes) for as long as it lives,
  // and closes it when freed.
  Mix_Music* music = Mix_LoadMUS_RW(source, 1);
  if (!music) return nullptr;
  return new Music(std::move(bytes), music);
}

Music::~Music() {
  if (playing_ == this) {
    // Halted, not freed while fading: Mix_FreeMusic waits for a fade-out to end.
    if (ReadyManager()) Mix_HaltMusic();
    playing_ = nullptr;
  }
  Mix_FreeMusic(music_);
}

void Music::Play(float fade_seconds, bool looped) {
  SoundManager* manager = ReadyManager();
  if (!manager) return;
  // Mix_FadeInMusic and Mix_PlayMusic wait for a fading-out music to end; a halt does not.
  Mix_HaltMusic();
  playing_ = this;
  // Silent until paused, so a held start is never heard.
  const bool held = manager->IsAllPaused();
  if (held) Mix_VolumeMusic(0);
  const int loops = looped ? -1 : 0;
  const int fade = FadeMilliseconds(fade_seconds);
  if ((fade > 0 ? Mix_FadeInMusic(music_, loops, fade) : Mix_PlayMusic(music_, loops)) != 0)
    playing_ = nullptr;
  if (held) Mix_PauseMusic();
  manager->SetMusicVolume(volume_);
}

void Music::Stop(float fade_seconds) {
  SoundManager* manager = ReadyManager();
  if (playing_ != this || !manager) return;
  // A fade makes no progress while all sounds are paused.
  const int fade = manager->IsAllPaused() ? 0 : FadeMilliseconds(fade_seconds);
  if (fade > 0 && Mix_FadeOutMusic(fade)) return;
  Mix_HaltMusic();
}

void Music::SetVolume(float volume) {
  volume_ = volume > 0 ? (volume < 1 ? volume : 1) : 0;  // NaN is 0
  SoundManager* manager = ReadyManager();
  if (playing_ == this && manager) manager->SetMusicVolume(volume_);
}

bool Music::IsPlaying() const { return playing_ == this && ReadyManager() && Mix_PlayingMusic() != 0; }

}  // namespace vesk
