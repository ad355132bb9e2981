// Directory listing. A name starting with "." is hidden; ".." is still listed as a
// subdirectory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "marl/vesk/os/Os.h"

namespace vesk {
namespace {

bool IsDirectoryEntry(DIR* dir, const dirent* entry) {
  if (entry->d_type == DT_DIR) return true;
  // Some file systems report DT_UNKNOWN, so those entries need the stat below, as links do; the
  // other types are settled without a system call.
  if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
  // Links count as what they point to.
  struct stat info;
  // The name is resolved against the open directory, not the working directory. A dangling link
  // fails here, counts as no directory and so appears among the files.
  if (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0) return false;
  return S_ISDIR(info.st_mode);
}

std::vector<std::string> ListEntries(const std::string& directory, bool want_directories) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  // A directory that cannot be opened gives the same empty list as one with no visible entries.
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    bool is_directory = IsDirectoryEntry(dir, entry);
    if (is_directory != want_directories || name == ".") continue;
    if (name[0] == '.' && !(want_directories && name == "..")) continue;
    names.push_back(name);
  }
  closedir(dir);
  return names;
}

}  // namespace

std::vector<std::string> Os::ListFiles(const std::string& directory) { return ListEntries(directory, false); }

std::vector<std::string> Os::ListSubdirectories(const std::string& directory) {
  return ListEntries(directory, true);
}

}  // namespace vesk
