#include "marl/core/dev/FileWatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

using marl::FileWatch;
using testsupport::TempDir;

// The kernel queues a change before the writing call returns, so no waiting is needed:
// only the quiet period decides, and the test passes its own clock.
std::vector<std::string> Take(FileWatch* watch, int now_ms) {
  std::vector<std::string> changed;
  if (!watch->TakeChanges(now_ms, &changed)) return {"(nothing yet)"};
  return changed;
}

TEST(FileWatch, BurstsOfChangesCountOnceTheFolderIsQuiet) {
  TempDir dir;
  dir.Write("main.lua", "x = 1");
  dir.Write("data/old.png", "png");
  FileWatch watch(dir.path());
  EXPECT_EQ(Take(&watch, 1000), std::vector<std::string>{"(nothing yet)"}) << "nothing changed";

  // An editor's save: several writes, a temporary file renamed over the old one.
  dir.Write("main.lua", "x = 2");
  dir.Write("main.lua", "x = 3");
  dir.Write("data/new.lua.tmp", "y = 1");
  ASSERT_EQ(rename((dir.path() + "/data/new.lua.tmp").c_str(), (dir.path() + "/data/new.lua").c_str()), 0);
  dir.Write(".hidden", "ignored");
  EXPECT_EQ(Take(&watch, 2000), std::vector<std::string>{"(nothing yet)"}) << "changes just now: wait";
  EXPECT_EQ(Take(&watch, 2000 + FileWatch::kQuietMs - 1), std::vector<std::string>{"(nothing yet)"});
  EXPECT_EQ(Take(&watch, 2000 + FileWatch::kQuietMs),
            (std::vector<std::string>{"data/new.lua", "data/new.lua.tmp", "main.lua"}));
  EXPECT_EQ(Take(&watch, 5000), std::vector<std::string>{"(nothing yet)"}) << "each change counts once";

  // Folders made after the watch started are watched too.
  ASSERT_EQ(mkdir((dir.path() + "/levels").c_str(), 0700), 0);
  EXPECT_EQ(Take(&watch, 6000), std::vector<std::string>{"(nothing yet)"});
  dir.Write("levels/one.lua", "level = 1");
  remove((dir.path() + "/data/old.png").c_str());
  EXPECT_EQ(Take(&watch, 7000), std::vector<std::string>{"(nothing yet)"});
  EXPECT_EQ(Take(&watch, 7000 + FileWatch::kQuietMs),
            (std::vector<std::string>{"data/old.png", "levels/one.lua"}));
}

TEST(FileWatch, AFolderThatDoesNotExistWatchesNothing) {
  FileWatch watch("/nonexistent/folder");
  std::vector<std::string> changed;
  EXPECT_FALSE(watch.TakeChanges(100000, &changed));
  EXPECT_TRUE(changed.empty());
}

}  // namespace
