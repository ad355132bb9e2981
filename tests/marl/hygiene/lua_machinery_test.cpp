// The interpreter's machinery stays in its one home: nothing in marl/ jumps out of a
// function with longjmp (the stuck-script guard once left compiled Lua code that way,
// from a signal handler), and one file sets the debug hook. The one jump allowed is
// libjpeg's error exit, the way that library reports errors; it crosses no Lua code.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/marl/hygiene/BannedCalls.h"
#include "tests/marl/hygiene/SourceTree.h"
#include "tests/support/ChildProcess.h"

namespace {

const std::set<std::string> kJumps = {"longjmp", "siglongjmp", "_longjmp"};
const std::set<std::string> kHookSetter = {"lua_sethook"};
const char kJpegErrorExit[] = "marl/vesk/graphics/ImageJpeg.cpp";

std::vector<hygiene::BannedCall> FindCallsOf(const std::string& source, const std::set<std::string>& names) {
  return hygiene::FindCalls(source, [&names](const hygiene::CallSite& call) { return names.count(call.name) > 0; });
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
  for (const Case& c : cases) EXPECT_EQ(hygiene::NamesAndLines(FindCallsOf(c.source, names)), c.found) << c.source;
}

TEST(LuaMachinery, NoJumpInTheHostAndOneFileSetsTheDebugHook) {
  const std::vector<std::string> sources = hygiene::ProjectSources("marl");
  ASSERT_GT(sources.size(), 100u) << "the scan did not find the sources under " << hygiene::ProjectRoot();
  std::string jumps;
  std::set<std::string> hook_setters;
  for (const std::string& file : sources) {
    const std::string source = testsupport::ReadFile((hygiene::ProjectRoot() / file).string());
    for (const hygiene::BannedCall& call : FindCallsOf(source, kJumps)) {
      if (call.name == "longjmp" && file == kJpegErrorExit) continue;
      jumps += file + ":" + std::to_string(call.line) + ": " + call.name + "\n";
    }
    if (!FindCallsOf(source, kHookSetter).empty()) hook_setters.insert(file);
  }
  EXPECT_EQ(jumps, "");
  EXPECT_EQ(hook_setters, std::set<std::string>{"marl/core/lua/DebugHook.cpp"});
}

}  // namespace
