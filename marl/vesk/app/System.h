// The engine's root object: owns the window and the sound manager, keeps the engine
// clock and frame counter, measures the frame rate and runs one engine update per
// Think, paced to the display when the window asks for V-sync.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "marl/vesk/base/EngineLoop.h"

namespace vesk {

class SoundManager;
class VeskWindow;

// What the loop takes from the operating system; tests substitute a fake clock.
class SystemPlatform {
 public:
  virtual ~SystemPlatform() = default;
  virtual int GetTime();  // monotonic milliseconds
  virtual void Sleep(int ms);
  virtual int GetRefreshRate();
  virtual void DispatchMessages();
};

class System : public EngineLoop {
 public:
  static constexpr int kNumFpsSamples = 20;

  // The platform is not owned; null means the operating system itself.
  explicit System(SystemPlatform* platform = nullptr);
  ~System() override;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // One engine update; returns the frame time in milliseconds.
  int Think() override;
  // Milliseconds since the system object was created.
  int GetTime() const;
  int GetFrameCount() const { return frame_count; }
  float GetFps() const override { return fps; }
  VeskWindow* window() const { return window_; }
  SoundManager* sound() const { return sound_; }

  static void Sleep(int ms);
  // Gives up the calling thread's time slice.
  static void Yield();
  static void MessageBox(const std::string& title, const std::string& message);
  // The 32-bit display modes at least as large as the minimums, ascending, each once.
  static std::vector<std::pair<int, int>> GetFullScreenModes(int min_width, int min_height);
  // The directory's file names, in system order, keeping those with one of the
  // extensions (all when the list is empty).
  static std::vector<std::string> ListFiles(const std::string& directory,
                                            const std::vector<std::string>& extensions);
  static std::vector<std::string> ListSubdirectories(const std::string& directory);

 protected:
  // The window pass; returns the milliseconds its buffer swap took.
  virtual int RunWindowPass(int dt);

 private:
  // Waits for the next frame time when V-sync is requested or the last pass drew
  // nothing; returns the frame's time.
  int PaceFrame();
  void SampleFrameRate(int t);

  SystemPlatform* platform_;
  VeskWindow* window_;
  SoundManager* sound_;
  int frame_count = 0;
  int refresh_countdown = 0;
  int refresh_rate = 0;
  int last_swap_time = 0;
  int start_time;
  int last_frame_time;
  float fps = 0;
  bool fps_history_full = false;
  int fps_index = 0;
  int fps_frames[kNumFpsSamples] = {};
  int fps_times[kNumFpsSamples] = {};
};

// Initialises the OS layer, creates the system object (on the given platform, or the
// operating system's) with its window, the derived keys, and installs the log
// formatter and fatal-error handler. An exit-time clean-up destroys it all. The
// object is also the CurrentEngineLoop while system() answers it.
void SystemInit(SystemPlatform* platform = nullptr);
System* system();

// "[%3df %7.3fs %10s:%4d] %s\n": frame number, seconds since start, file, line, message.
std::string SystemLogFormatter(const char* file, int line, const std::string& message);
// Shows the message in a box titled "Fatal Error".
void SystemFatalErrorHandler(const std::string& message);

}  // namespace vesk
