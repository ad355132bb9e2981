// Sound objects, streamed music and the master volume, for scripts:
//   pebble.Sound(name)         a sound from data/<name>.ogg, else .wav, loaded once into
//                              the same cache PlaySound uses
//     :Play()                  from the start (a playing one restarts)
//     :Stop()  :Pause()  :Resume()
//     :SetVolume(v)            0 to 1, clamped
//     :SetLooping(bool)        from the next Play
//     :IsPlaying()             started, not paused, not stopped, not at its end
//   pebble.Music(name)         music streamed from data/<name>.ogg, else .wav; one plays
//                              at a time
//     :Play([fade_seconds])  :Stop([fade_seconds])
//     :SetVolume(v)  :SetLooping(bool)  :IsPlaying()
//   pebble.SetMasterVolume(v)  0 to 1, over every sound and the music
// A file that is missing or not a sound is a script error. The script owns its
// objects: one the collector takes stops its sound, and a reload (F12) closes the
// interpreter, which takes them all. With no sound device the objects are silent.
#pragma once

#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "marl/core/Binding.h"
#include "marl/vesk/sound/Music.h"
#include "marl/vesk/sound/SoundSample.h"

namespace marl {
namespace pebble {

class Sound {
 public:
  // `sample` lives in the sound cache, which outlives every interpreter; null is silent.
  explicit Sound(vesk::SoundSample* sample) : sample_(sample) {}
  ~Sound() { source_.Stop(); }
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  void Play();
  void Stop() { source_.Stop(); }
  void Pause() { source_.Pause(); }
  void Resume() { source_.Resume(); }
  void SetVolume(float volume);
  void SetLooping(bool is_looping) { is_looping_ = is_looping; }
  bool IsPlaying() const { return !source_.IsStopped() && !source_.IsPaused(); }

 private:
  vesk::SoundSample* sample_;
  // The one voice of this object; a plain handle that never acts on a channel
  // another sound has taken since.
  vesk::SoundSource source_;
  float volume_ = 1.0f;
  bool is_looping_ = false;
};

class Music {
 public:
  // Null is silent.
  explicit Music(std::unique_ptr<vesk::Music> music) : music_(std::move(music)) {}

  void Play(std::optional<float> fade_seconds);
  void Stop(std::optional<float> fade_seconds);
  void SetVolume(float volume);
  void SetLooping(bool is_looping) { is_looping_ = is_looping; }
  bool IsPlaying() const { return music_ && music_->IsPlaying(); }

 private:
  std::unique_ptr<vesk::Music> music_;
  bool is_looping_ = false;
};

// Both refuse a name with no data/<name>.ogg or .wav, or one that is not a sound.
binding::Checked<Sound*> MakeSound(const std::string& name);
binding::Checked<Music*> MakeMusic(const std::string& name);
void SetMasterVolume(float volume);

}  // namespace pebble

void RegisterPebbleSound(lua_State* L);
}  // namespace marl
