// One decoded sound held in memory with its own volume, and the handle of one
// playing instance of it.
#pragma once

#include <cstdint>

#include "marl/vesk/stream/InputStream.h"

struct Mix_Chunk;

namespace vesk {

// A plain value naming one playing instance; it owns nothing. Every operation is a
// no-op once the channel has been taken by another sound.
class SoundSource {
 public:
  SoundSource() = default;
  SoundSource(int channel, uint32_t generation) : channel_(channel), generation_(generation) {}

  void Stop();
  void Pause();
  void Resume();
  bool IsPaused() const;
  bool IsStopped() const;
  // The channel's volume, 0 to 1 (clamped), in place of the one it started with.
  void SetVolume(float volume);

 private:
  bool IsLive() const;

  int channel_ = -1;
  uint32_t generation_ = 0;
};

class SoundSample {
 public:
  // Decodes the rest of the stream (WAV or Ogg Vorbis); null when the stream is
  // invalid, no sound device is initialised or the data is not a sound.
  static SoundSample* Load(const InputStream& stream, bool keep_compressed, float volume);
  ~SoundSample();
  SoundSample(const SoundSample&) = delete;
  SoundSample& operator=(const SoundSample&) = delete;

  // On a free channel at the sample's volume times `volume` (0 to 1); a handle that
  // is stopped already when no channel is free.
  SoundSource Play(bool looped, bool start_paused, float volume = 1.0f);
  float GetVolume() const { return volume_; }

 private:
  SoundSample(Mix_Chunk* chunk, float volume) : chunk_(chunk), volume_(volume) {}

  Mix_Chunk* chunk_;
  float volume_;
};

}  // namespace vesk
