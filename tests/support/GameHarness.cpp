/*
 * Prepares a game folder, starts the program in it and collects what it did. RunGame blocks until
 * the end, while GameProcess keeps the program in the background so that a test can wait for log
 * lines, signal it and then call Finish. Both put the caller's environment entries last, so these
 * win over the headless defaults, for instance with the DisplayEntry of an XServer. XServer and
 * GameProcess each own a child process and reap it at the latest in their destructors.
 */
#include "tests/support/GameHarness.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testsupport {
namespace {

const char kDemoFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string ProgramPath() { return std::string(PROJECT_BINARY_DIR) + "/pebbleford"; }
std::string SourceRoot() { return std::string(TEST_SOURCE_DIR) + "/.."; }

void Copy(const std::string& from, const std::string& to) {
  // copy_file does not create missing folders. Both calls throw on failure, which ends the test
  // early rather than with an incomplete folder.
  std::filesystem::create_directories(std::filesystem::path(to).parent_path());
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

std::vector<std::string> HeadlessEnvironment() {
  return {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
          "DBUS_SESSION_BUS_ADDRESS=disabled:", "VESK_NO_DIALOGS=1"};
}

// The TempDir base has already made the directory when these files go in.
GameFolder::GameFolder(const std::string& main_lua) {
  Write("main.lua", main_lua);
  Copy(kDemoFont, path() + "/Linds.ttf");
  Copy(SourceRoot() + "/marl/wrap.lua", path() + "/marl/wrap.lua");
}

void GameFolder::CopyDemoAsset(const std::string& relative) const {
  Copy(SourceRoot() + "/game/" + relative, path() + "/" + relative);
}

// The search resumes behind each match, so parts cannot overlap: {"ab", "b"} is not found in "ab".
// An empty list is true.
bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    at += part.size();
  }
  return true;
}

bool HasCrashDump(const std::string& dir) {
  bool found = false;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* entry = readdir(d)) found |= std::string(entry->d_name).rfind("qwr", 0) == 0;
    closedir(d);
  }
  return found;
}

// Overwrites files of the same name, including the main.lua written by the constructor.
void GameFolder::CopyProjectGame(const std::string& relative) const {
  std::filesystem::copy(
      SourceRoot() + "/" + relative, path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::string GameFolder::Read(const std::string& relative) const { return ReadFile(path() + "/" + relative); }

ChildResult RunGame(const GameFolder& folder, const std::vector<std::string>& args,
                    const std::vector<std::string>& env, int timeout_ms) {
  std::vector<std::string> argv = {ProgramPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> full_env = HeadlessEnvironment();
  // Temporary files of the run land in the game folder, where HasCrashDump can look for them and
  // TempDir removes them.
  full_env.push_back("TMPDIR=" + folder.path());
  full_env.insert(full_env.end(), env.begin(), env.end());
  return RunProgram(argv, full_env, folder.path(), timeout_ms);
}

// When the pipe, the fork or the start of Xvfb fails, display_ stays empty and IsRunning() is
// false, so tests should ask before using the server.
XServer::XServer() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);
    close(fds[0]);
    int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDERR_FILENO);
    // The write end of the pipe stays open across exec, and Xvfb gets its number as text.
    std::string fd_text = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy open, read would never report end of file if Xvfb died early.
  close(fds[1]);
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  pollfd ready = {fds[0], POLLIN, 0};
  // The number may come in pieces, so only the newline marks it complete: "99\n" becomes ":99".
  // Gives up after about 10 s.
  for (int waited = 0; waited < 10000 && number.find('\n') == std::string::npos; waited += 100) {
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[32];
    ssize_t got = read(fds[0], buffer, sizeof(buffer));
    if (got <= 0) break;
    number.append(buffer, static_cast<size_t>(got));
  }
  close(fds[0]);
  if (number.find('\n') != std::string::npos) display_ = ":" + number.substr(0, number.find('\n'));
}

XServer::~XServer() { Stop(); }

void XServer::Stop() {
  if (pid_ <= 0) return;
  const pid_t pid = pid_;
  // Cleared first, so a second Stop, such as the destructor's after an explicit one, does not
  // signal a pid that may belong to another process by then.
  pid_ = -1;
  kill(pid, SIGTERM);
  int status = 0;
  for (int waited = 0; waited < 3000; waited += 10) {
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

GameProcess::GameProcess(const GameFolder& folder, const std::vector<std::string>& env,
                         const std::vector<std::string>& args) {
  // Output files live in the game folder, so the folder has to outlive this object: declare it
  // first.
  out_path_ = folder.path() + "/.stdout";
  err_path_ = folder.path() + "/.stderr";
  std::vector<std::string> argv = {ProgramPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> full_env = HeadlessEnvironment();
  full_env.push_back("TMPDIR=" + folder.path());
  full_env.insert(full_env.end(), env.begin(), env.end());
  pid_ = SpawnProgram(argv, full_env, folder.path(), out_path_, err_path_);
}

GameProcess::~GameProcess() {
  // A bound of 0 kills the program at once unless it has already ended.
  if (!reaped_) Finish(0);
}

std::string GameProcess::Log() const { return ReadFile(err_path_); }

// waitpid delivers the status only once, so it is kept in status_, and reaped_ stops later calls
// from waiting on or signalling a pid that is no longer ours.
bool GameProcess::Reap(bool block) {
  if (!reaped_ && pid_ > 0 && waitpid(pid_, &status_, block ? 0 : WNOHANG) == pid_) reaped_ = true;
  return reaped_;
}

bool GameProcess::WaitForLog(const std::string& text, int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 20) {
    if (Log().find(text) != std::string::npos) return true;
    // The program may have written the text between the read above and its end, so the complete
    // log is searched once more.
    if (Reap(false)) return Log().find(text) != std::string::npos;
    usleep(20000);
  }
  return false;
}

void GameProcess::Terminate(int signal_number) {
  // Signals the program alone, whereas the time-out in Finish kills its whole process group.
  if (!reaped_ && pid_ > 0) kill(pid_, signal_number);
}

ChildResult GameProcess::Finish(int timeout_ms) {
  ChildResult result;
  for (int waited = 0; !Reap(false); waited += 10) {
    if (waited >= timeout_ms) {
      result.timed_out = true;
      kill(-pid_, SIGKILL);
      // Blocks until the kill has taken effect, so status_ is set before it is decoded.
      Reap(true);
      break;
    }
    usleep(10000);
  }
  DecodeStatus(status_, &result);
  result.out = ReadFile(out_path_);
  result.err = ReadFile(err_path_);
  return result;
}

}  // namespace testsupport
