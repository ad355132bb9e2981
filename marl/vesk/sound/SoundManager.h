// Sound output for the whole run. The audio device opens at the first question that
// needs it (IsInitialised, asked by every sample and music load, or PauseAll), not at
// start-up: opening it and closing it again cost a game that plays no sound a good
// part of its start-up time. When no audio device opens, the manager stays
// uninitialised: its operations do nothing and every sample load fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk {

class SoundManager {
 public:
  static constexpr int kNumChannels = 128;

  SoundManager();
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // The live manager, or null before one exists or after it is gone.
  static SoundManager* GetInstance() { return instance_; }

  // Opens the device on the first call; whether it is open.
  bool IsInitialised();
  void Think();
  // The master volume, over every sound and the music.
  void SetVolume(float volume);
  float GetVolume() const { return volume_; }
  // The playing music's own volume (0 to 1), which the master volume scales.
  void SetMusicVolume(float volume);
  // A master pause on top of each sound's own, music included: ResumeAll restores
  // every sound's own state, and a sound started while all are paused stays silent
  // until ResumeAll.
  void PauseAll();
  void ResumeAll();
  bool IsAllPaused() const { return all_paused_; }
  // Every sound and the music.
  void StopAll();

  // Channel bookkeeping for sources: every start on a channel makes a new
  // generation, so a source never acts on a channel another sound has taken since.
  // `paused` is the new sound's own pause.
  uint32_t StartedOn(int channel, bool paused);
  bool IsCurrent(int channel, uint32_t generation) const;
  // A sound's own pause; the mixer holds the channel while either pause is on.
  void SetChannelPaused(int channel, bool paused);
  bool IsChannelPaused(int channel) const { return channels_[static_cast<size_t>(channel)].paused; }

 private:
  struct Channel {
    uint32_t generation = 0;
    bool paused = false;
  };

  // Opens the audio device once; later calls do nothing.
  void Open();

  static SoundManager* instance_;
  bool open_tried_ = false;
  bool is_initialised_ = false;
  float volume_ = 1.0f;
  float music_volume_ = 1.0f;
  bool all_paused_ = false;
  std::vector<Channel> channels_;
};

}  // namespace vesk
