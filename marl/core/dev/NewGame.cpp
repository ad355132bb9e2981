/*
 * Builds a game folder on disk by copying the template and a few shared files, and words the hint
 * for a missing game file. RunNewGameCommand parses the line, checks the target, finds the share
 * folder and only then creates anything, so a bad command line or a missing template leaves the
 * disk untouched. The helpers pass failures up as text, which Fail prints to standard error and
 * pairs with the exit status.
 */
#include "marl/core/dev/NewGame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "marl/os/HostOs.h"

namespace marl {
namespace {

namespace fs = std::filesystem;

const char kCommand[] = "pebbleford --new";
const char kFlag[] = "--new";
const char kFlagWithValue[] = "--new=";
// Beside the executable in the build tree, one level up when installed in bin/.
const char* const kShareFolders[] = {"/share/pebbleford", "/../share/pebbleford"};
// What a game folder gets besides the template, from the share folder.
const char* const kSharedFiles[] = {"Linds.ttf", "marl/wrap.lua"};

}  // namespace

std::string DescribeMissingGameFile(const std::string& file) {
  std::error_code error;
  std::string folder = fs::current_path(error).string();
  if (error) folder = ".";
  return "looked for " + file + " in the game folder " + folder + "\nmake a game folder with: " + kCommand +
         " mygame";
}

namespace {

int Fail(int status, const std::string& message) {
  fprintf(stderr, "%s: %s\n", kCommand, message.c_str());
  return status;
}

// The folder named on the command line, or the empty text when the line is malformed.
std::string TargetFolder(int argc, char** argv) {
  // An empty name, as in "--new=" alone, gives the same empty text as a malformed line and is
  // refused with it.
  if (argc == 3 && strcmp(argv[1], kFlag) == 0) return argv[2];
  if (argc == 2 && strncmp(argv[1], kFlagWithValue, strlen(kFlagWithValue)) == 0) {
    return argv[1] + strlen(kFlagWithValue);
  }
  return std::string();
}

// The share folder holding the template, or the empty text with the paths tried.
std::string FindShareFolder(std::string* tried) {
  std::string exe_directory = GetExeDirectory();
  for (const char* relative : kShareFolders) {
    // Normalising takes the ".." out of the path the user may be shown:
    // "/opt/bin/../share/pebbleford" becomes "/opt/share/pebbleford".
    fs::path candidate = fs::path(exe_directory + relative).lexically_normal();
    std::error_code error;
    // template/main.lua is what makes a share folder count; an error while looking is the same as
    // not finding it.
    if (fs::is_regular_file(candidate / "template" / "main.lua", error)) return candidate.string();
    *tried += (tried->empty() ? "" : ", ") + ("'" + candidate.string() + "'");
  }
  return std::string();
}

// Copies one file, refusing to replace anything already there.
bool CopyNew(const fs::path& from, const fs::path& to, std::vector<std::string>* made,
             std::string* error_text) {
  std::error_code error;
  fs::create_directories(to.parent_path(), error);
  // With copy_options::none an existing target is an error, so a shared file that the template
  // also holds would stop the copy.
  if (!error) fs::copy_file(from, to, fs::copy_options::none, error);
  if (error) {
    *error_text = "cannot copy '" + from.string() + "' to '" + to.string() + "': " + error.message();
    return false;
  }
  made->push_back(to.string());
  return true;
}

bool CopyTemplate(const fs::path& share, const fs::path& folder, std::vector<std::string>* made,
                  std::string* error_text) {
  const fs::path source = share / "template";
  std::error_code error;
  for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // template/gfx/a.png lands in gfx/a.png of the new folder. Folders are made only for files, so
    // an empty one in the template is not copied.
    if (!CopyNew(it->path(), folder / it->path().lexically_relative(source), made, error_text)) return false;
  }
  if (error) {
    *error_text = "cannot read the template '" + source.string() + "': " + error.message();
    return false;
  }
  for (const char* shared : kSharedFiles) {
    if (!CopyNew(share / shared, folder / shared, made, error_text)) return false;
  }
  return true;
}

}  // namespace

bool IsNewGameCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // Looser than TargetFolder: the flag counts in any place, so "--dev --new mygame" is taken as
    // this command and then refused with status 2.
    if (strcmp(argv[i], kFlag) == 0 || strncmp(argv[i], kFlagWithValue, strlen(kFlagWithValue)) == 0) {
      return true;
    }
  }
  return false;
}

int RunNewGameCommand(int argc, char** argv) {
  const std::string target = TargetFolder(argc, argv);
  if (target.empty()) return Fail(2, "expected one folder and nothing else, as in: pebbleford --new mygame");
  const fs::path folder(target);
  std::error_code error;
  // A missing target may set the error code too, so the returned status decides and the code is
  // left for later calls to overwrite.
  const fs::file_status status = fs::status(folder, error);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) return Fail(2, "'" + target + "' exists and is not a folder");
    if (!fs::is_empty(folder, error) || error) {
      return Fail(2, "'" + target + "' is not empty; nothing was changed (choose a new or empty folder)");
    }
  }
  std::string tried;
  const std::string share = FindShareFolder(&tried);
  if (share.empty()) return Fail(1, "cannot find the game template; looked in " + tried);
  fs::create_directories(folder, error);
  if (error) return Fail(1, "cannot create '" + target + "': " + error.message());

  std::vector<std::string> made;
  std::string error_text;
  if (!CopyTemplate(share, folder, &made, &error_text)) return Fail(1, error_text);
  // Directory iteration has no set order; sorting makes the printed list independent of it.
  std::sort(made.begin(), made.end());
  printf("Made a new game in '%s':\n", target.c_str());
  for (const std::string& file : made) printf("  %s\n", file.c_str());
  printf("Run it while you write it:\n  cd %s && pebbleford --dev\n", target.c_str());
  return 0;
}

}  // namespace marl
