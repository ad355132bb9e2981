/*
 * Locates the running executable and creates directories and temporary files through POSIX calls.
 * A start-up initializer stores the path in loc_exename, which GetExeName and GetExeSize then
 * read, so they depend on it having run; GetExeDirectory resolves the link afresh instead.
 */
#include "marl/os/HostOs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "marl/args/Initializer.h"
#include "marl/debug/Check.h"
#include "marl/parse/Lines.h"
#include "marl/vesk/base/Log.h"

namespace marl {

std::string directory_delimiter = "/";

namespace {

std::string loc_exename;

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Other programs (addr2line) must see this executable, not themselves, so the
// /proc/self/exe link is resolved to its target while it still names us.
std::string SelfExePath() {
  std::vector<char> target(4096);
  ssize_t n = readlink("/proc/self/exe", target.data(), target.size());
  // readlink adds no terminator and cuts a long target silently, so a completely filled buffer
  // counts as a failure.
  if (n > 0 && static_cast<size_t>(n) < target.size()) {
    std::string path(target.data(), static_cast<size_t>(n));
    if (FileExists(path)) return path;
  }
  return "/proc/self/exe";
}

void RecordExeName(int* argc, char*** argv) {
  MARL_CHECK(*argc >= 1);
  loc_exename = SelfExePath();
  if (!FileExists(loc_exename)) loc_exename = (*argv)[0];
  if (!FileExists(loc_exename)) loc_exename = std::string((*argv)[0]) + ".exe";
  // Called for its checks alone: a path that cannot be examined fails here, at start-up.
  GetExeSize();
}

const Initializer record_exe_name(RecordExeName, -100);

}  // namespace

std::string GetExeName() { return loc_exename; }

int GetExeSize() {
  MARL_CHECK(loc_exename.size());
  struct stat st;
  if (stat(loc_exename.c_str(), &st) != 0) {
    VESK_LOG("Couldn't stat file %s\n", loc_exename.c_str());
    MARL_CHECK(0);
  }
  return static_cast<int>(st.st_size);
}

std::string GetExeDirectory() {
  std::string path = SelfExePath();
  // The unresolved link would give "/proc/self", which is not the program's folder.
  if (path == "/proc/self/exe") return std::string();
  return path.substr(0, path.find_last_of('/'));
}

void MakeSettingsDirectory() {
  MARL_CHECK(directory_delimiter.size() == 1);
  std::string settings = GetSettingsDirectory();
  // Tokenize drops the leading delimiter, so an absolute path gets it back here.
  std::string path = settings.compare(0, 1, directory_delimiter) == 0 ? directory_delimiter : "";
  for (const std::string& component : Tokenize(settings, directory_delimiter)) {
    if (!path.empty() && path != directory_delimiter) path += directory_delimiter;
    path += component;
    // The result is ignored because levels that already exist return -1.
    MakeDirectory(path);
  }
}

int MakeDirectory(const std::string& path) { return mkdir(path.c_str(), 0777) == 0 ? 0 : -1; }

std::string NewTempFileName() {
  const char* dir = getenv("TMPDIR");
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/qwrXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // Fills in the X's in place, hence the writable, terminated buffer. The file stays after the
  // close, and the caller owns it.
  int fd = mkstemp(name.data());
  if (fd < 0) return std::string();
  close(fd);
  return name.data();
}

}  // namespace marl
