// The engine loop: frame pacing, the frame-rate measurement and one update per Think.
#include "marl/vesk/app/System.h"

#include "marl/vesk/app/Window.h"
#include "marl/vesk/os/Os.h"
#include "marl/vesk/sound/SoundManager.h"

namespace vesk {
namespace {

constexpr int kRefreshQueryInterval = 1000;  // ms of frame time between refresh-rate queries
constexpr int kFpsSampleInterval = 50;       // ms

// later - earlier on the wrapping millisecond clock, without signed overflow.
int Elapsed(int later, int earlier) {
  return static_cast<int>(static_cast<unsigned>(later) - static_cast<unsigned>(earlier));
}

SystemPlatform gOsPlatform;

}  // namespace

int SystemPlatform::GetTime() { return Os::GetTime(); }

void SystemPlatform::Sleep(int ms) { Os::Sleep(ms); }

int SystemPlatform::GetRefreshRate() { return Os::GetRefreshRate(); }

void SystemPlatform::DispatchMessages() { Os::Think(); }

System::System(SystemPlatform* platform)
    : platform_(platform ? platform : &gOsPlatform), window_(new VeskWindow()), sound_(new SoundManager()) {
  start_time = last_frame_time = platform_->GetTime();
  SetCurrentWindow(window_);
}

System::~System() {
  delete sound_;
  window_->Destroy();
  delete window_;
}

int System::GetTime() const { return Elapsed(platform_->GetTime(), start_time); }

int System::Think() {
  int t = PaceFrame();
  int dt = Elapsed(t, last_frame_time);
  refresh_countdown -= dt;
  last_frame_time = t;
  SampleFrameRate(t);
  platform_->DispatchMessages();
  sound_->Think();
  last_swap_time = RunWindowPass(dt);
  ++frame_count;
  return dt;
}

int System::RunWindowPass(int dt) { return window_->Think(dt); }

int System::PaceFrame() {
  // V-sync is tested through the window's request only, so a closed window is not paced.
  // A pass that skipped drawing had no swap to wait for: the next one is paced to the
  // refresh rate all the same, so that an idle game without V-sync does not spin.
  bool is_paced = window_->IsVSyncRequested() || (window_->IsCreated() && !window_->WasPassDrawn());
  if (refresh_countdown <= 0 && is_paced) {
    refresh_rate = platform_->GetRefreshRate();
    refresh_countdown = kRefreshQueryInterval;
  }
  int t = platform_->GetTime();
  if (!is_paced) return t;
  int target = last_frame_time + (refresh_rate > 0 ? 1000 / refresh_rate : 0) + last_swap_time;
  while (Elapsed(t, target) < 0) {
    platform_->Sleep(Elapsed(target, t));
    t = platform_->GetTime();
  }
  return t;
}

void System::SampleFrameRate(int t) {
  int prev = (fps_index + kNumFpsSamples - 1) % kNumFpsSamples;
  if (!((fps_index == 0 && !fps_history_full) || Elapsed(t, fps_times[prev]) >= kFpsSampleInterval)) return;
  fps_frames[fps_index] = frame_count;
  fps_times[fps_index] = t;
  int oldest = fps_history_full ? (fps_index + 1) % kNumFpsSamples : 0;
  if (oldest != fps_index) {
    double frames = fps_frames[fps_index] - fps_frames[oldest];
    fps = static_cast<float>(frames * 1000 / Elapsed(fps_times[fps_index], fps_times[oldest]));
  }
  fps_index = (fps_index + 1) % kNumFpsSamples;
  if (fps_index == 0) fps_history_full = true;
}

}  // namespace vesk
