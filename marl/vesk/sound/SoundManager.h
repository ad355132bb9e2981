// Sound output for the whole run. When no audio device opens, the manager stays
// uninitialised: its operations do nothing and every sample load fails.
#pragma once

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

  bool IsInitialised() const { return is_initialised_; }
  void Think();
  void SetVolume(float volume);
  float GetVolume() const { return volume_; }
  void PauseAll();
  void ResumeAll();
  void StopAll();

  // Channel bookkeeping for sources: every start on a channel makes a new
  // generation, so a source never acts on a channel another sound has taken since.
  uint32_t StartedOn(int channel);
  bool IsCurrent(int channel, uint32_t generation) const;

 private:
  static SoundManager* instance_;
  bool is_initialised_ = false;
  float volume_ = 1.0f;
  std::vector<uint32_t> generations_;
};

}  // namespace vesk
