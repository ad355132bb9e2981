/*
 * Starts programs with posix_spawnp. SpawnProcess leaves the child running, while RunToFile
 * redirects its output and hands the pid to WaitBounded, which polls until the child ends or its
 * time is up.
 */
#include "marl/os/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>

#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"

extern char** environ;

namespace marl {
namespace {

// The pointers lead into `args`, which must stay alive and unchanged until the spawn returns. The
// closing null marks the end of the vector.
std::vector<char*> ArgumentVector(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Waits for `pid` at most `timeout_ms`, killing it after that; the exit status or -1.
int WaitBounded(pid_t pid, int timeout_ms) {
  const timespec pause = {0, 5 * 1000 * 1000};
  // Counts the 5 ms pauses, not measured time. With a timeout of 12, the kill comes when `waited`
  // reaches 15.
  for (int waited = 0;; waited += 5) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0) return -1;
    if (waited >= timeout_ms) {
      kill(pid, SIGKILL);
      // Collects the killed child, which would otherwise remain as a zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

void SpawnProcess(const std::string& program, const std::vector<std::string>& params) {
  VESK_LOG("%s\n", program.c_str());
  using std::count;
  std::vector<std::string> args = {program};
  for (size_t i = 0; i < params.size(); ++i) {
    MARL_CHECK(count(params[i].begin(), params[i].end(), '"') == 0);
    args.push_back(params[i]);
  }
  std::vector<char*> argv = ArgumentVector(args);
  pid_t pid;
  MARL_CHECK(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0);
}

int RunToFile(const std::vector<std::string>& args, const std::string& output_path, int timeout_ms) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  int started =
      posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv = ArgumentVector(args);
  pid_t pid = 0;
  if (started == 0) started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  // Reached whether or not the spawn worked, so the actions are released on both paths.
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  return WaitBounded(pid, timeout_ms);
}

}  // namespace marl
