// Runs a piece of code or a program in a child process with captured output and a
// time bound, for tests of code that ends the process.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct ChildResult {
  bool exited = false;     // ended through exit/_exit
  int exit_code = -1;      // when exited: the status a parent sees (0..255)
  int signal = 0;          // when killed by a signal
  bool timed_out = false;  // killed after the time bound
  std::string out;         // standard output
  std::string err;         // standard error
};

// Forks, runs `body` in the child (which exits 0 if `body` returns) and waits at
// most `timeout_ms`.
ChildResult RunInChild(const std::function<void()>& body, int timeout_ms = 20000);

// Starts `argv` (searched on PATH) with extra environment entries "NAME=value",
// optional working directory, and waits at most `timeout_ms`.
ChildResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                       const std::string& cwd = "", int timeout_ms = 60000);

// Starts `argv` in the background with the environment entries added, standard output
// and error written to the two files; returns its pid (its own process group).
pid_t SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& cwd, const std::string& out_path, const std::string& err_path);

// Fills the exit fields of `result` from a waitpid status.
void DecodeStatus(int status, ChildResult* result);

// A fresh directory under $TMPDIR (or /tmp), removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file below the directory (creating folders) and returns its path.
  std::string Write(const std::string& relative, const std::string& contents) const;

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path);

}  // namespace testsupport
