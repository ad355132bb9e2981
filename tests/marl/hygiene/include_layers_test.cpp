// The include graph keeps its order: each folder of the game library includes only
// folders below it and nothing of the host, and the host's script/ and dev/ folders
// reach each other through one public header each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/marl/hygiene/IncludeRules.h"
#include "tests/support/ChildProcess.h"

namespace {

TEST(IncludeRules, FindsEveryBrokenRuleAndOnlyThose) {
  struct Case {
    const char* file;
    const char* source;
    const char* found;  // the rule's reason after "includes <path> ("; empty when kept
  };
  const Case cases[] = {
      // Down the layers, within a folder, and outside the project: kept.
      {"marl/vesk/app/Window.cpp", "#include \"marl/vesk/frame/FrameHost.h\"", ""},
      {"marl/vesk/frame/VeskFrame.h", "#include \"marl/vesk/frame/FocusFrame.h\"", ""},
      {"marl/vesk/os/Os.h", "#include \"marl/vesk/input/InputSample.h\"", ""},
      {"marl/vesk/widget/Dialogs.cpp", "#include <vector>\n#include \"lua.hpp\"", ""},
      // Up the layers, and sideways on one level.
      {"marl/vesk/frame/FocusFrame.cpp", "#include \"marl/vesk/app/Window.h\"", "frame is below app"},
      {"marl/vesk/input/InputSource.h", "  #  include \"marl/vesk/os/Os.h\"", "input is below os"},
      {"marl/vesk/base/Log.cpp", "#include \"marl/vesk/util/Parse.h\"", "base is below util"},
      {"marl/vesk/util/Parse.cpp", "#include \"marl/vesk/stream/InputStream.h\"", "util is below stream"},
      // The library never reaches into the host.
      {"marl/vesk/base/Log.cpp", "#include \"marl/debug/Check.h\"", "the game library includes the host"},
      // A folder the table does not know.
      {"marl/vesk/fonts/Face.cpp", "#include \"marl/vesk/base/Log.h\"", "folder fonts is missing"},
      {"marl/vesk/widget/Menu.cpp", "#include \"marl/vesk/fonts/Face.h\"", "folder fonts is missing"},
      // script/ and dev/ through their public headers only.
      {"marl/core/script/Drawables.cpp", "#include \"marl/core/dev/Dev.h\"", ""},
      {"marl/core/script/Drawables.cpp", "#include \"marl/core/dev/DevMode.h\"", "only marl/core/dev/Dev.h"},
      {"marl/core/dev/DevMode.cpp", "#include \"marl/core/script/Script.h\"", ""},
      {"marl/core/dev/DevMode.cpp", "#include \"marl/core/script/AssetReload.h\"",
       "only marl/core/script/Script.h"},
      {"marl/core/HostMain.cpp",
       "#include \"marl/core/dev/DevMode.h\"\n#include \"marl/core/script/ScriptApi.h\"", ""},
  };
  for (const Case& c : cases) {
    const std::string found = hygiene::CheckIncludes(c.file, c.source);
    if (*c.found == '\0') {
      EXPECT_EQ(found, "") << c.file;
    } else {
      EXPECT_NE(found.find(std::string(c.file) + ":"), std::string::npos) << found;
      EXPECT_NE(found.find(c.found), std::string::npos) << c.file << ": " << found;
    }
  }
}

TEST(IncludeRules, NamesTheLineOfEachBrokenInclude) {
  const std::string source =
      "// banner\n#include \"marl/vesk/frame/VeskFrame.h\"\n\n#include \"marl/vesk/app/System.h\"\n"
      "#include \"marl/vesk/base/Log.h\"\n#include \"marl/vesk/app/Window.h\"\n";
  EXPECT_EQ(hygiene::CheckIncludes("marl/vesk/widget/Dialogs.cpp", source),
            "marl/vesk/widget/Dialogs.cpp:4: includes marl/vesk/app/System.h (widget is below app)\n"
            "marl/vesk/widget/Dialogs.cpp:6: includes marl/vesk/app/Window.h (widget is below app)\n");
}

TEST(IncludeRules, EveryFolderOfTheLibraryIsInTheTable) {
  namespace fs = std::filesystem;
  const fs::path vesk = fs::path(TEST_SOURCE_DIR).parent_path() / "marl" / "vesk";
  for (const fs::directory_entry& entry : fs::directory_iterator(vesk)) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    bool known = false;
    for (const hygiene::Layer& layer : hygiene::kVeskLayers) known = known || folder == layer.folder;
    EXPECT_TRUE(known) << "marl/vesk/" << folder << " has no place in the layer table";
  }
}

TEST(IncludeRules, EverySourceOfTheHostKeepsThem) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TEST_SOURCE_DIR).parent_path();
  int files = 0;
  std::string found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "marl")) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    ++files;
    found += hygiene::CheckIncludes(fs::relative(entry.path(), root).generic_string(),
                                    testsupport::ReadFile(entry.path().string()));
  }
  EXPECT_GT(files, 100) << "the scan did not find the sources under " << root / "marl";
  EXPECT_EQ(found, "");
}

}  // namespace
