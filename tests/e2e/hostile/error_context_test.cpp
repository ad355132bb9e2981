// Failures a person can act on: a game folder without its font or wrapper, an image or
// a sound that is not there, a bad gl argument. Each run ends through the host error
// path with the old check text (players' logs and the reporter match on it) and, added
// to it, the files looked for, the script line and the values; the script's own
// message comes before the crash handler's lines; the "Error at" line names the source
// file relative to the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/hostile/HostileRun.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;

namespace {

struct ContextCase {
  const char* name;
  const char* main_lua;
  std::vector<const char*> removed;   // files the game folder does not get
  std::vector<std::string> expected;  // in this order; "<folder>" is the game folder's path
};

const std::vector<ContextCase>& ContextCases() {
  static const std::vector<ContextCase> cases = {
      {"no font",
       "",
       {"Linds.ttf"},
       {"Error at marl/core/HostMain.cpp:", " - font", "looked for Linds.ttf in the game folder <folder>",
        "make a game folder with: pebbleford --new mygame"}},
      {"no wrapper",
       "",
       {"marl/wrap.lua"},
       {"script error: cannot open marl/wrap.lua",
        "looked for data/wrap.lua or marl/wrap.lua in the game folder <folder>",
        "make a game folder with: pebbleford --new mygame", "Error at marl/core/ScriptHost.cpp:", " - 0",
        "cannot open marl/wrap.lua"}},
      {"missing image for a sprite",
       "local x = 1\n\nlocal s = Sprite_Make('absent')",
       {},
       {"Error at marl/core/script/TextureCache.cpp:", " - img", "absent",
        "main.lua:3: cannot load data/absent.png"}},
      {"missing image for a texture in loop",
       "function loop()\n  Texture('gone')\nend",
       {},
       {"Error at marl/core/script/TextureCache.cpp:", " - img", "gone",
        "main.lua:2: cannot load data/gone.png"}},
      {"missing sound",
       "function loop()\n  local n = 1\n  PlaySound('boom')\nend",
       {},
       {"Error at marl/core/script/ScriptApi.cpp:", " - 0", "boom",
        "main.lua:3: cannot load data/boom.ogg or data/boom.wav"}},
      {"bad gl argument in loop",
       "function loop()\n  gl.Begin(12345)\nend",
       {},
       {"script error: main.lua:2: incorrect string argument to function 'gl.Begin' (called with 12345)",
        "Error at marl/core/ScriptHost.cpp:", " - 0", "incorrect string argument to function 'gl.Begin'"}},
      {"bad gl argument in render",
       "RegisterRenderLayer(1)\nfunction render()\n  gl.Vertex('a', 'b')\nend",
       {},
       {"script error: main.lua:3: incorrect argument to function 'gl.Vertex' (called with 'a', 'b')",
        "Error at marl/core/script/Drawables.cpp:", " - 0"}},
      {"script error comes first",
       "function loop()\n  error('late')\nend",
       {},
       {"script error: main.lua:2: late", "Error at marl/core/ScriptHost.cpp:", " - 0", "main.lua:2: late",
        "Wrote debug dump"}},
  };
  return cases;
}

std::string WithFolder(std::string text, const std::string& folder) {
  const std::string kFolder = "<folder>";
  size_t at = text.find(kFolder);
  if (at != std::string::npos) text.replace(at, kFolder.size(), folder);
  return text;
}

TEST(ErrorContext, FailuresKeepTheirCheckTextAndSayWhereAndWhat) {
  for (const ContextCase& c : ContextCases()) {
    SCOPED_TRACE(c.name);
    GameFolder game(c.main_lua);
    for (const char* file : c.removed) ASSERT_TRUE(std::filesystem::remove(game.path() + "/" + file));
    const std::string folder = std::filesystem::canonical(game.path()).string();
    std::vector<std::string> expected;
    for (const std::string& part : c.expected) expected.push_back(WithFolder(part, folder));
    ChildResult run = testsupport::RunGame(game, {}, {}, hostile::kRunBoundMs);
    EXPECT_TRUE(hostile::EndedInHostError(run, game, expected));
    // No build machine's folders: every "Error at" line names a file of the project.
    for (size_t at = run.err.find("Error at "); at != std::string::npos;
         at = run.err.find("Error at ", at + 1))
      EXPECT_EQ(run.err.compare(at, 14, "Error at marl/"), 0) << run.err.substr(at, 80);
  }
}

}  // namespace
