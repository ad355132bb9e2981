/*
 * Runs a function or a program in a forked child and hands back how it ended and what it printed.
 * Output goes to files rather than pipes, so a child that prints a lot cannot block on a parent
 * that reads only after the end. RunInChild and RunProgram create temporary capture files, fork,
 * and leave polling, the time-out, reading and clean-up to Wait. SpawnProgram returns at once, and
 * its caller has to reap the process and read the files. TempDir and ReadFile are the file helpers
 * that the other test support builds on.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {
namespace {

// An empty TMPDIR counts as unset.
std::string TempBase() {
  const char* dir = getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

int MakeCaptureFile(std::string* path) {
  std::string pattern = TempBase() + "/childXXXXXX";
  // mkstemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  *path = name.data();
  return fd;
}

// Waits for `pid` at most `timeout_ms`, killing its process group after that.
ChildResult Wait(pid_t pid, int timeout_ms, const std::string& out_path, const std::string& err_path) {
  ChildResult result;
  int status = 0;
  // Counts only the sleeps, so the real bound is slightly longer than timeout_ms.
  int waited = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (waited >= timeout_ms) {
      result.timed_out = true;
      kill(-pid, SIGKILL);
      // The group exists only once the child has run setpgid; this reaches a child that has not
      // got that far.
      kill(pid, SIGKILL);
      // Reaps the killed child, so `status` reports SIGKILL and no zombie stays behind.
      waitpid(pid, &status, 0);
      break;
    }
    usleep(5000);
    waited += 5;
  }
  DecodeStatus(status, &result);
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  unlink(out_path.c_str());
  unlink(err_path.c_str());
  return result;
}

}  // namespace

// Forks with standard output and error going to the two descriptors; the child runs
// in a process group of its own so that a time-out can kill all it started.
static pid_t ForkCaptured(int out_fd, int err_fd) {
  // Text still buffered at the fork would exist in both processes, and the child's copy would end
  // up in the captured output.
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
  }
  return pid;
}

// Needs a non-empty argv. The environment is set before execvp, so a PATH entry in `env` affects
// the search, and a relative program path counts from `cwd`.
[[noreturn]] static void ExecInChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              const std::string& cwd) {
  // A program that reads its input sees end of file instead of waiting on the terminal.
  int null_fd = open("/dev/null", O_RDONLY);
  if (null_fd >= 0) dup2(null_fd, STDIN_FILENO);
  if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
  // putenv keeps the pointer it is given, so each entry needs a copy that is never freed.
  for (const std::string& entry : env) putenv(strdup(entry.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp fails; 127 is the shell's status for a command not found.
  fprintf(stderr, "cannot run %s: %s\n", args[0], strerror(errno));
  _exit(127);
}

// The fields that do not apply keep their defaults, so a child killed by a signal has exit_code -1
// and cannot pass for success.
void DecodeStatus(int status, ChildResult* result) {
  if (WIFEXITED(status)) {
    result->exited = true;
    result->exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result->signal = WTERMSIG(status);
  }
}

ChildResult RunInChild(const std::function<void()>& body, int timeout_ms) {
  std::string out_path, err_path;
  int out_fd = MakeCaptureFile(&out_path);
  int err_fd = MakeCaptureFile(&err_path);
  pid_t pid = ForkCaptured(out_fd, err_fd);
  if (pid == 0) {
    body();
    // exit, not _exit, so that output still in the stdio buffers reaches the capture files.
    exit(0);
  }
  close(out_fd);
  close(err_fd);
  return Wait(pid, timeout_ms, out_path, err_path);
}

ChildResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& cwd, int timeout_ms) {
  std::string out_path, err_path;
  int out_fd = MakeCaptureFile(&out_path);
  int err_fd = MakeCaptureFile(&err_path);
  pid_t pid = ForkCaptured(out_fd, err_fd);
  // ExecInChild does not return, so what follows runs in the parent alone.
  if (pid == 0) ExecInChild(argv, env, cwd);
  close(out_fd);
  close(err_fd);
  return Wait(pid, timeout_ms, out_path, err_path);
}

pid_t SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& cwd, const std::string& out_path, const std::string& err_path) {
  int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = ForkCaptured(out_fd, err_fd);
  if (pid == 0) ExecInChild(argv, env, cwd);
  close(out_fd);
  close(err_fd);
  return pid;
}

TempDir::TempDir() {
  std::string pattern = TempBase() + "/testXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // If mkdtemp fails, path_ stays empty and the destructor removes nothing.
  if (mkdtemp(name.data())) path_ = name.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& relative, const std::string& contents) const {
  // An absolute `relative` would replace the folder, not extend it.
  std::filesystem::path full = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream file(full, std::ios::binary);
  file << contents;
  return full.string();
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace testsupport
