/*
 * Turns inotify events into a settled list of changed files. Watch walks the tree and maps watch
 * descriptors to folders, ReadEvents uses that map to turn event names into paths and collects
 * them, and TakeChanges hands the collection over once events have stopped for a while. If inotify
 * cannot start, the descriptor stays negative and TakeChanges returns false without reading.
 */
#include "marl/core/dev/FileWatch.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "marl/vesk/base/Log.h"

namespace marl {

namespace {

constexpr uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

}  // namespace

FileWatch::FileWatch(const std::string& root) : root_(root) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    VESK_LOG("file watching is off: inotify_init1 failed (%s)", strerror(errno));
    return;
  }
  Watch("");
}

FileWatch::~FileWatch() {
  if (fd_ >= 0) close(fd_);
}

void FileWatch::Watch(const std::string& folder) {
  std::string path = folder.empty() ? root_ : root_ + "/" + folder;
  // The watch comes before the listing below, so a sub-folder made in between is either listed or
  // reported by an event.
  int wd = inotify_add_watch(fd_, path.c_str(), kEvents | IN_ONLYDIR);
  if (wd < 0) {
    VESK_LOG("not watching %s: %s", path.c_str(), strerror(errno));
    return;
  }
  // inotify gives a folder it already watches the same descriptor, so a folder moved within the
  // tree has its path replaced here.
  folders_[wd] = folder;
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string child = Join(folder, entry->d_name);
    bool is_folder = entry->d_type == DT_DIR;
    // Some file systems do not report an entry's type; trying to open it as a folder settles it.
    if (entry->d_type == DT_UNKNOWN) {
      DIR* probe = opendir((root_ + "/" + child).c_str());
      is_folder = probe != nullptr;
      if (probe) closedir(probe);
    }
    if (is_folder) Watch(child);
  }
  closedir(dir);
}

void FileWatch::ReadEvents(int now_ms) {
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    ssize_t length = read(fd_, buffer, sizeof(buffer));
    if (length <= 0) return;  // EAGAIN: nothing more for now
    for (ssize_t at = 0; at < length;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      auto folder = folders_.find(event->wd);
      if (folder == folders_.end() || event->len == 0 || event->name[0] == '.') continue;
      std::string name = Join(folder->second, event->name);
      if (event->mask & IN_ISDIR) {
        // A new folder is watched from now on; files already in it count as changed.
        if (event->mask & (IN_CREATE | IN_MOVED_TO)) Watch(name);
      } else {
        pending_.insert(name);
      }
      // Folder events restart the wait too. Events read at 1000 and 1100 ms are handed over from
      // 1250 ms on, not at 1249.
      last_change_ms_ = now_ms;
    }
  }
}

bool FileWatch::TakeChanges(int now_ms, std::vector<std::string>* changed) {
  if (fd_ < 0) return false;
  ReadEvents(now_ms);
  if (pending_.empty() || now_ms - last_change_ms_ < kQuietMs) return false;
  changed->assign(pending_.begin(), pending_.end());
  pending_.clear();
  return true;
}

}  // namespace marl
