/*
 * Checks where the settings directory lies, how directories and temporary files are made, and what
 * the executable's name is before start-up. Environment variables are changed inside a child, so
 * the test process keeps its own. A child reports a wrong answer by its own exit code, which the
 * parent compares with 0.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "marl/os/HostOs.h"
#include "tests/support/HostCheck.h"

using testsupport::RunInChild;
using testsupport::TempDir;

namespace {

// False for a missing path as well as for a plain file; stat follows symbolic links, so a link to
// a directory counts.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(SettingsDirectory, FromXdgConfigHomeOrHome) {
  // The steps share one environment and their order matters: HOME stays set throughout, so it is
  // the fallback once XDG_CONFIG_HOME is unset or relative. Exit codes 3, 4 and 5 tell which step
  // failed.
  auto child = RunInChild([] {
    setenv("XDG_CONFIG_HOME", "/cfg/here", 1);
    setenv("HOME", "/home/someone", 1);
    if (marl::GetSettingsDirectory() != "/cfg/here/Quenwick/") _exit(3);
    unsetenv("XDG_CONFIG_HOME");
    if (marl::GetSettingsDirectory() != "/home/someone/.config/Quenwick/") _exit(4);
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // only absolute paths count
    if (marl::GetSettingsDirectory() != "/home/someone/.config/Quenwick/") _exit(5);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(SettingsDirectory, MakeCreatesEveryLevelAndTolerantOfExisting) {
  TempDir dir;
  std::string config = dir.path() + "/a/b";
  auto child = RunInChild([config] {
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    marl::MakeSettingsDirectory();
    // The second call finds the whole path already there and must still return normally.
    marl::MakeSettingsDirectory();
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
  EXPECT_TRUE(IsDirectory(config + "/Quenwick"));
}

TEST(MakeDirectory, ZeroThenMinusOne) {
  TempDir dir;
  std::string path = dir.path() + "/new";
  EXPECT_EQ(marl::MakeDirectory(path), 0);
  EXPECT_TRUE(IsDirectory(path));
  EXPECT_EQ(marl::MakeDirectory(path), -1);
  // Only the last level is made: with "missing" absent the result is -1, the same as for a
  // directory that exists.
  EXPECT_EQ(marl::MakeDirectory(dir.path() + "/missing/level"), -1);
}

TEST(NewTempFileName, UniquePrivateFilesInTmpdir) {
  TempDir dir;
  auto child = RunInChild([&dir] {
    setenv("TMPDIR", dir.path().c_str(), 1);
    std::string a = marl::NewTempFileName(), b = marl::NewTempFileName();
    if (a == b) _exit(3);
    for (const std::string& path : {a, b}) {
      if (path.rfind(dir.path() + "/qwr", 0) != 0) _exit(4);
      struct stat st;
      // The file must already exist when its name is returned, empty and open to its owner only
      // (mode 0600).
      if (stat(path.c_str(), &st) != 0 || st.st_size != 0 || (st.st_mode & 0777) != 0600) _exit(5);
    }
    // With no folder to create the file in, the result is an empty name, not a failed check.
    setenv("TMPDIR", (dir.path() + "/missing").c_str(), 1);
    if (!marl::NewTempFileName().empty()) _exit(6);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(ExeName, UnsetUntilStartUp) {
  // Holds only while nothing in this test program sets the name first.
  EXPECT_TRUE(marl::GetExeName().empty());
  EXPECT_TRUE(testsupport::EndsInHostCheck([] { marl::GetExeSize(); }, "loc_exename.size()"));
}

}  // namespace
