// The stuck-script restart: the kept arguments, the environment variable and execve.
#include "marl/core/dev/StuckRestart.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace marl {

namespace {

constexpr char kVariable[] = "PEBBLEFORD_STUCK_ERROR";
constexpr size_t kMaxMessage = 1024;

std::vector<std::string> gArguments;
bool gCarried = false;
std::string gCarriedMessage;

bool IsOurVariable(const char* entry) {
  const size_t length = sizeof(kVariable) - 1;
  return strncmp(entry, kVariable, length) == 0 && entry[length] == '=';
}

// The program's file by its name, so that the new run keeps the process name
// ("pebbleford", not "exe") in ps and top; the link itself when the file was replaced
// since (a rebuild) or its name cannot be read.
std::string ProgramPath() {
  const char kSelf[] = "/proc/self/exe";
  char path[PATH_MAX];
  const ssize_t length = readlink(kSelf, path, sizeof(path) - 1);
  if (length <= 0) return kSelf;
  path[length] = '\0';
  struct stat named, running;
  if (stat(path, &named) != 0 || stat(kSelf, &running) != 0 || named.st_ino != running.st_ino ||
      named.st_dev != running.st_dev) {
    return kSelf;
  }
  return path;
}

}  // namespace

void PrepareStuckRestart(int argc, char** argv) {
  gArguments.assign(argv, argv + argc);
  const char* carried = getenv(kVariable);
  if (!carried) return;
  gCarried = true;
  gCarriedMessage = carried;
  // Programs the game starts, and the restart after a save, must not see it again.
  unsetenv(kVariable);
}

void RestartWithStuckError(const char* message) {
  if (gArguments.empty()) return;
  std::vector<char*> argv;
  for (std::string& argument : gArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string entry = std::string(kVariable) + "=" + std::string(message).substr(0, kMaxMessage);
  std::vector<char*> env = {entry.data()};
  for (char** e = environ; *e; ++e) {
    if (!IsOurVariable(*e)) env.push_back(*e);
  }
  env.push_back(nullptr);
  fflush(nullptr);
  // Close-on-exec rather than closed, so that a failed exec leaves the program whole
  // (the window's connection and the sound device among them).
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) return;
  execve(ProgramPath().c_str(), argv.data(), env.data());
}

bool TakeStuckErrorOfRestart(std::string* message) {
  if (!gCarried) return false;
  gCarried = false;
  *message = gCarriedMessage;
  return true;
}

}  // namespace marl
