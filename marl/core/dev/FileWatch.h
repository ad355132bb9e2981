// Watches a folder and its sub-folders for saved files through the kernel's change
// notifications (inotify): reading them costs nothing while nothing changes. Editors
// write a file in bursts (a temporary file, a rename, several writes); the changes
// count once the folder has been quiet for a moment.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace marl {

class FileWatch {
 public:
  // Hidden folders (".git") are not watched. A folder that cannot be watched is
  // logged and left out; the rest still works.
  explicit FileWatch(const std::string& root);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Reads what happened since the last call, without waiting. True once the last
  // change is at least kQuietMs old at `now_ms`: then `changed` gets the files
  // written, created, moved in or deleted since the last true result, relative to
  // the root, each once, and they are forgotten.
  bool TakeChanges(int now_ms, std::vector<std::string>* changed);

  static constexpr int kQuietMs = 150;

 private:
  void Watch(const std::string& folder);
  void ReadEvents(int now_ms);

  int fd_ = -1;
  std::string root_;
  std::map<int, std::string> folders_;  // watch descriptor -> folder relative to the root
  std::set<std::string> pending_;
  int last_change_ms_ = 0;
};

}  // namespace marl
