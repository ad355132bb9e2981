// Streamed music: one long sound decoded a little at a time while it plays, where a
// SoundSample is decoded whole into memory. The mixer plays one music at a time, so
// playing one stops the one before. Its volume is scaled by the manager's master
// volume, and the manager's master pause holds it like every sound.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "marl/vesk/stream/InputStream.h"

struct _Mix_Music;

namespace vesk {

class Music {
 public:
  // Reads the rest of the stream (Ogg Vorbis or WAV) and keeps the bytes: the mixer
  // decodes from them as it plays. Null when the stream is invalid, no sound device
  // is initialised or the data is not music.
  static Music* Load(const InputStream& stream);
  // Stops the music first when it is the one playing.
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  // From the start, stopping any other music; over `fade_seconds` from silence when
  // above 0. Started while all sounds are paused, it stays silent until ResumeAll.
  void Play(float fade_seconds, bool looped);
  // At once, or over `fade_seconds` when above 0. Nothing when it is not the one playing.
  void Stop(float fade_seconds);
  // 0 to 1, clamped; the master volume scales it.
  void SetVolume(float volume);
  float GetVolume() const { return volume_; }
  // Started and not yet stopped or at its end; held by a pause of all sounds counts as playing.
  bool IsPlaying() const;

 private:
  struct FreeBytes {
    void operator()(uint8_t* bytes) const;
  };
  Music(std::unique_ptr<uint8_t[], FreeBytes> bytes, _Mix_Music* music)
      : bytes_(std::move(bytes)), music_(music) {}

  static Music* playing_;                        // the one the mixer holds, if any
  std::unique_ptr<uint8_t[], FreeBytes> bytes_;  // what music_ reads from; freed after it
  _Mix_Music* music_;
  float volume_ = 1.0f;
};

}  // namespace vesk
