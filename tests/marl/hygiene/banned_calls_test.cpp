// No source file of the project calls the C library functions that run a shell, write
// past buffers or make guessable temporary files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/marl/hygiene/BannedCalls.h"
#include "tests/support/ChildProcess.h"

namespace {

// Joins the calls as "name:line " in the order given. The space follows the last one too, so
// expected strings end in a space, and no calls at all gives "".
std::string Names(const std::vector<hygiene::BannedCall>& calls) {
  std::string names;
  for (const hygiene::BannedCall& call : calls) names += call.name + ":" + std::to_string(call.line) + " ";
  return names;
}

TEST(BannedCalls, FindsCallsOfTheLibraryFunctions) {
  struct Case {
    const char* source;
    const char* found;
  };
  const Case cases[] = {
      {"int r = system(\"ls\");", "system:1 "},
      {"std::system(cmd);", "system:1 "},
      {"  return ::system(cmd);", "system:1 "},
      {"FILE* f = popen(cmd, \"r\");", "popen:1 "},
      {"\nsprintf(buf, \"%d\", 1);\nvsprintf(buf, f, ap);", "sprintf:2 vsprintf:3 "},
      {"strcpy (a, b); strcat(a, b);", "strcpy:1 strcat:1 "},
      {"tmpnam(nullptr); tempnam(d, p); mktemp(t); tmpfile();", "tmpnam:1 tempnam:1 mktemp:1 tmpfile:1 "},
      {"if (x) return sprintf(b, \"\");", "sprintf:1 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(hygiene::FindBannedCalls(c.source)), c.found) << c.source;
}

// A match needs more than the name: system() without arguments is the accessor, a type in front
// makes a declaration, and -> or . makes a member call. The raw string and the '"' character check
// that quotes do not throw the scanner off, and 1'000'000 that a digit separator does not open a
// literal.
TEST(BannedCalls, IgnoresTheSystemAccessorCommentsLiteralsAndLookalikes) {
  const char* clean[] = {
      "system()->Think(); vesk::system()->GetTime(); marl::system( )->window();",
      "if (system() != nullptr) return;",
      "System* system();",
      "TestSystem system(&platform);",
      "owner->system(1); holder.system(\"x\");",
      "// calls system(\"rm\") and strcpy(a, b)\n/* sprintf(b, f) */",
      "const char* text = \"system(cmd) popen(p, m)\";",
      "auto raw = R\"lua(os.execute('system(x)') strcat(a, b))lua\";",
      "char c = '\"'; snprintf(b, n, \"%s\", s); strncpy(a, b, n); mkstemp(t); my_system(x);",
      "int million = 1'000'000; strcpy_s(a, n, b);",
  };
  for (const char* source : clean) EXPECT_EQ(Names(hygiene::FindBannedCalls(source)), "") << source;
}

TEST(BannedCalls, NoSourceFileOfTheProjectCallsThem) {
  // TEST_SOURCE_DIR is the tests folder, so its parent is the root that the listed files are
  // joined to.
  const std::string root = std::filesystem::path(TEST_SOURCE_DIR).parent_path().string();
  const std::vector<std::string> files = hygiene::SourceFiles(root);
  std::string found;
  for (const std::string& file : files) {
    for (const hygiene::BannedCall& call :
         hygiene::FindBannedCalls(testsupport::ReadFile(root + "/" + file))) {
      found += file + ":" + std::to_string(call.line) + ": " + call.name + "\n";
    }
  }
  // A scan of the wrong folder would find no calls and pass, so the number of files is checked as
  // well.
  EXPECT_GT(files.size(), 100u) << "the scan did not find the project's sources under " << root;
  EXPECT_EQ(found, "");
}

}  // namespace
