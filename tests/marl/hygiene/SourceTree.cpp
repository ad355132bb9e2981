/*
 * Finds the project's source files and turns the calls found in them into report lines.
 * ProjectSources yields sorted paths relative to the root, and ReportCalls joins them to the root
 * again to read each file.
 */
#include "tests/marl/hygiene/SourceTree.h"

#include <algorithm>

#include "tests/support/ChildProcess.h"

namespace hygiene {

namespace fs = std::filesystem;

// Goes one folder up from TEST_SOURCE_DIR, a path set by the build.
fs::path ProjectRoot() { return fs::path(TEST_SOURCE_DIR).parent_path(); }

std::vector<std::string> ProjectSources(const std::string& folder) {
  const fs::path root = ProjectRoot();
  std::vector<std::string> sources;
  for (auto it = fs::recursive_directory_iterator(root / folder); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    // Build trees and hidden folders (.git) hold no sources of the project.
    if (it->is_directory() && (name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0)) {
      // Without this, continue would skip only the folder's own entry and the iterator would still
      // descend into it.
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (it->is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".c" ||
                                  extension == ".cc" || extension == ".hpp")) {
      // Relative to the root, not to folder, and with "/" on every platform.
      sources.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  // Directory order varies between file systems; reports read better sorted.
  std::sort(sources.begin(), sources.end());
  return sources;
}

// The search is passed in, so one report format serves any set of names; an empty result means
// that find returned no calls.
std::string ReportCalls(const std::vector<std::string>& sources,
                        const std::function<std::vector<BannedCall>(const std::string& source)>& find) {
  std::string report;
  for (const std::string& path : sources) {
    for (const BannedCall& call : find(testsupport::ReadFile((ProjectRoot() / path).string())))
      report += path + ":" + std::to_string(call.line) + ": " + call.name + "\n";
  }
  return report;
}

}  // namespace hygiene
