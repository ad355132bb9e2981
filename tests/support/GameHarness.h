// Runs the pebbleford program on a game folder made by a test, optionally on a private
// X server so that key presses and screenshots cannot reach or come from other tests.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace testsupport {

// The headless environment every run of the program gets.
std::vector<std::string> HeadlessEnvironment();

// A temporary game folder with the font and the fallback wrapper the program needs,
// and the given main script.
class GameFolder : public TempDir {
 public:
  explicit GameFolder(const std::string& main_lua);
  // Copies one of the demo game's assets ("data/hero.png", ...) into the folder.
  void CopyDemoAsset(const std::string& relative) const;
  // A game folder of the project ("examples/breakout"): its files over this one's.
  void CopyProjectGame(const std::string& relative) const;
  std::string Read(const std::string& relative) const;
};

// True when `parts` occur in `text` in this order, each after the previous one.
bool InOrder(const std::string& text, const std::vector<std::string>& parts);

// True when the crash handler left a dump ("qwr...") in the folder, a run's TMPDIR.
bool HasCrashDump(const std::string& dir);

// Runs the program to its end on the current display.
ChildResult RunGame(const GameFolder& folder, const std::vector<std::string>& args = {},
                    const std::vector<std::string>& env = {}, int timeout_ms = 30000);

// An Xvfb of its own, on a free display number, stopped on destruction.
class XServer {
 public:
  XServer();
  ~XServer();
  // Ends the server now, as a crash or a logout would for the programs on it.
  void Stop();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool IsRunning() const { return pid_ > 0 && !display_.empty(); }
  // "DISPLAY=:N"
  std::string DisplayEntry() const { return "DISPLAY=" + display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The program running in the background with its output captured.
class GameProcess {
 public:
  GameProcess(const GameFolder& folder, const std::vector<std::string>& env,
              const std::vector<std::string>& args = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // The process id of the program (a program that runs itself again in place keeps it).
  pid_t pid() const { return pid_; }
  // Waits until standard error contains `text`; false on timeout or when the program ended.
  bool WaitForLog(const std::string& text, int timeout_ms = 20000);
  std::string Log() const;
  // Asks for an orderly end, as closing the window does (SIGTERM, or `signal_number`).
  void Terminate(int signal_number = SIGTERM);
  // Waits for the end (killing the program after the bound) and returns what it did.
  ChildResult Finish(int timeout_ms = 20000);

 private:
  bool Reap(bool block);

  pid_t pid_ = -1;
  std::string err_path_;
  std::string out_path_;
  bool reaped_ = false;
  int status_ = 0;
};

}  // namespace testsupport
