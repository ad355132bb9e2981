// reporter-release: started by the crash handler with six parameters
//   <application> <dump file> <application-version> <source file> <line> <program size>
// (see marl/debug/Crash.cpp). It moves the dump into the crashes/ folder of the
// settings folder under a name that tells when and where the program failed, prints
// where it went and exits 0. Bad parameters end with a message and status 2; a dump
// that cannot be moved is left where it was, with a message and status 1.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "marl/os/SettingsDirectory.h"

namespace {

namespace fs = std::filesystem;

const char kName[] = "reporter-release";
const int kParameters = 6;
// Reports of the same second and place get "-2", "-3", ... up to this.
const int kMaxSameName = 100;

enum Status { kMoved = 0, kMoveFailed = 1, kBadParameters = 2 };

int Fail(Status status, const std::string& message) {
  fprintf(stderr, "%s: %s\n", kName, message.c_str());
  return status;
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() <= 12 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Letters, digits, '.', '-' and '_' stay; anything else (separators, spaces) becomes '_'.
std::string SafeForFileName(const std::string& text) {
  std::string safe = text;
  for (char& c : safe) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                c == '-' || c == '_';
    if (!keep) c = '_';
  }
  return safe;
}

// "2026-12-14_17-55-39_pebbleford_ScriptHost.cpp-131", local time.
std::string ReportName(const std::string& application, const std::string& source, const std::string& line) {
  time_t now = time(nullptr);
  tm local = {};
  localtime_r(&now, &local);
  char stamp[32];
  strftime(stamp, sizeof(stamp), "%Y-%m-%d_%H-%M-%S", &local);
  std::string file = fs::path(source).filename().string();
  return std::string(stamp) + "_" + SafeForFileName(application) + "_" + SafeForFileName(file) + "-" + line;
}

// Copies `from` into the new file `to` (which must not exist yet); errno on failure.
bool CopyIntoNewFile(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    int saved = errno;
    close(in);
    errno = saved;
    return false;
  }
  char buffer[65536];
  bool good = true;
  for (ssize_t got; good && (got = read(in, buffer, sizeof(buffer))) != 0;) {
    if (got < 0) {
      good = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; good && done < got;) {
      ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno != EINTR) good = false;
      if (put > 0) done += put;
    }
  }
  int saved = errno;
  if (close(out) != 0) good = false;
  close(in);
  if (!good) {
    unlink(to.c_str());
    errno = saved;
  }
  return good;
}

// Moves `from` to the new path `to` without replacing anything there; errno on
// failure (EEXIST when `to` is taken). Across file systems the dump is copied first
// and removed only once the copy is complete.
bool MoveToNewPath(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST || !CopyIntoNewFile(from, to)) return false;
  }
  unlink(from.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != kParameters + 1) {
    return Fail(kBadParameters,
                "expected " + std::to_string(kParameters) +
                    " parameters (application, dump file, version, source file, line, program size), got " +
                    std::to_string(argc - 1));
  }
  const std::string application = argv[1], dump = argv[2], version = argv[3], source = argv[4],
                    line = argv[5], size = argv[6];
  if (application.empty()) return Fail(kBadParameters, "the application name is empty");
  if (source.empty()) return Fail(kBadParameters, "the source file is empty");
  if (!IsNumber(line)) return Fail(kBadParameters, "bad line number '" + line + "' (expected digits)");
  if (!IsNumber(size)) return Fail(kBadParameters, "bad program size '" + size + "' (expected digits)");
  struct stat st;
  if (stat(dump.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return Fail(kBadParameters, "no dump file at '" + dump + "'");
  }

  const std::string folder = marl::GetSettingsDirectory() + "crashes";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return Fail(kMoveFailed,
                "cannot create '" + folder + "': " + error.message() + "; the dump stays at '" + dump + "'");
  }
  const std::string base = folder + "/" + ReportName(application, source, line);
  for (int n = 1; n <= kMaxSameName; ++n) {
    std::string target = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".log";
    if (MoveToNewPath(dump, target)) {
      printf("%s: %s failed at %s:%s; its log is in %s\n", kName, version.c_str(), source.c_str(),
             line.c_str(), target.c_str());
      return kMoved;
    }
    if (errno != EEXIST) {
      return Fail(kMoveFailed, "cannot move '" + dump + "' to '" + target + "': " + strerror(errno));
    }
  }
  return Fail(kMoveFailed, "too many reports named '" + base + "'; the dump stays at '" + dump + "'");
}
