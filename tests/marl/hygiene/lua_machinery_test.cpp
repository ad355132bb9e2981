// The interpreter's machinery stays in its one home: nothing in marl/ jumps out of a
// function with longjmp (the stuck-script guard once left compiled Lua code that way,
// from a signal handler), and one file sets the debug hook. The one jump allowed is
// libjpeg's error exit, the way that library reports errors; it crosses no Lua code.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/marl/hygiene/BannedCalls.h"
#include "tests/support/ChildProcess.h"

namespace {

const std::set<std::string> kJumps = {"longjmp", "siglongjmp", "_longjmp"};
const std::set<std::string> kHookSetter = {"lua_sethook"};
const char kJpegErrorExit[] = "marl/vesk/graphics/ImageJpeg.cpp";

std::string Names(const std::vector<hygiene::BannedCall>& calls) {
  std::string names;
  for (const hygiene::BannedCall& call : calls) names += call.name + ":" + std::to_string(call.line) + " ";
  return names;
}

TEST(LuaMachinery, FindsJumpsAndHookSettersButNotMentionsOfThem) {
  struct Case {
    const char* source;
    const char* found;
  };
  const Case cases[] = {
      {"if (jumped) siglongjmp(gJumpOut, 1);", "siglongjmp:1 "},
      {"longjmp(env, 2);\n_longjmp(env, 3);", "longjmp:1 _longjmp:2 "},
      {"\n  lua_sethook(L, Hook, LUA_MASKCOUNT, 1);", "lua_sethook:2 "},
      {"return lua_sethook (L, nullptr, 0, 0);", "lua_sethook:1 "},
      {"// siglongjmp(j, 1) and lua_sethook(L, f, m, c)\n/* longjmp(j, 1) */", ""},
      {"const char* text = \"lua_sethook(L) siglongjmp(j)\";", ""},
      {"sigjmp_buf gJumpOut; lua_gethook(L); my_lua_sethook(L);", ""},
  };
  std::set<std::string> names = kJumps;
  names.insert(kHookSetter.begin(), kHookSetter.end());
  for (const Case& c : cases) EXPECT_EQ(Names(hygiene::FindCalls(c.source, names)), c.found) << c.source;
}

TEST(LuaMachinery, NoJumpInTheHostAndOneFileSetsTheDebugHook) {
  const std::string root = std::filesystem::path(TEST_SOURCE_DIR).parent_path().string();
  std::string jumps;
  std::set<std::string> hook_setters;
  for (const std::string& file : hygiene::SourceFiles(root + "/marl")) {
    const std::string source = testsupport::ReadFile(root + "/marl/" + file);
    for (const hygiene::BannedCall& call : hygiene::FindCalls(source, kJumps)) {
      if (call.name == "longjmp" && "marl/" + file == kJpegErrorExit) continue;
      jumps += "marl/" + file + ":" + std::to_string(call.line) + ": " + call.name + "\n";
    }
    if (!hygiene::FindCalls(source, kHookSetter).empty()) hook_setters.insert("marl/" + file);
  }
  EXPECT_EQ(jumps, "");
  EXPECT_EQ(hook_setters, std::set<std::string>{"marl/core/lua/DebugHook.cpp"});
}

}  // namespace
