// The crash reporter program: it moves the crash handler's dump into the settings
// folder's crashes/ under a readable name, and refuses bad parameters without touching
// anything.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

using testsupport::ChildResult;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;

namespace {

const char kDumpText[] = "[Check.cpp:40] Error at ScriptHost.cpp:131 - 0\nmain.lua:3: boom\n";
const int kBound = 20000;

std::string Reporter() { return std::string(PROJECT_BINARY_DIR) + "/tools/reporter/reporter-release"; }

// A folder that can't be opened gives an empty list, so the caller sees a wrong count. Names
// starting with a dot are left out, "." and ".." among them. The order is readdir's, which is
// unspecified.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* entry = readdir(d)) {
      if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    }
    closedir(d);
  }
  return names;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The program's path becomes argv[0], so empty `params` means a run without parameters.
ChildResult Report(const std::vector<std::string>& params, const std::vector<std::string>& env) {
  std::vector<std::string> argv = {Reporter()};
  argv.insert(argv.end(), params.begin(), params.end());
  return RunProgram(argv, env, "", kBound);
}

// The six parameters in the order the program takes them. IsReportName relies on the default
// source path and line: only the last part of the path and the line number show up in the report's
// name.
std::vector<std::string> CrashParams(const std::string& dump, const std::string& line = "131",
                                     const std::string& size = "2048000") {
  return {"pebbleford", dump, "pebbleford-1.0", "/src/marl/core/ScriptHost.cpp", line, size};
}

// "2026-12-14_17-55-39_pebbleford_ScriptHost.cpp-131.log" and the like.
bool IsReportName(const std::string& name) {
  // "2026-12-14_17-55-39" has 19 characters, so this tail has to start at index 19. The size check
  // after it keeps the indexing in the loop inside the string.
  const std::string end = "_pebbleford_ScriptHost.cpp-131";
  if (name.size() < 19 + end.size()) return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  // Text between the tail and ".log" is accepted, so a name with something added to tell it from
  // an earlier report passes too.
  return name.compare(19, end.size(), end) == 0 && name.size() >= 4 &&
         name.compare(name.size() - 4, 4, ".log") == 0;
}

TEST(Reporter, MovesTheDumpIntoTheCrashesFolderOfTheSettings) {
  struct Case {
    const char* name;
    bool xdg;               // XDG_CONFIG_HOME set (else empty, so $HOME/.config serves)
    bool other_filesystem;  // the dump on /dev/shm, a file system apart from the folder's
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME", true, false},
      {"HOME/.config", false, false},
      {"dump on another file system", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string dump;
    std::string shm_folder;
    if (c.other_filesystem) {
      // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
      char pattern[] = "/dev/shm/reporterXXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      shm_folder = pattern;
      // rename() can't cross file systems, so moving this dump takes a copy and then the removal
      // of the source.
      dump = shm_folder + "/qwrDUMP";
      FILE* file = fopen(dump.c_str(), "w");
      ASSERT_NE(file, nullptr);
      fputs(kDumpText, file);
      fclose(file);
    } else {
      dump = dir.Write("tmp/qwrDUMP", kDumpText);
    }
    std::vector<std::string> env = {"HOME=" + dir.path() + "/home"};
    // HOME is set in all three cases, so the ones with XDG_CONFIG_HOME also show that it comes
    // before HOME.
    env.push_back(c.xdg ? "XDG_CONFIG_HOME=" + dir.path() + "/config" : "XDG_CONFIG_HOME=");
    std::string crashes = dir.path() + (c.xdg ? "/config" : "/home/.config") + "/Quenwick/crashes";

    ChildResult result = Report(CrashParams(dump), env);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    std::vector<std::string> names = FilesIn(crashes);
    // An assertion rather than an expectation, since names[0] is read below.
    ASSERT_EQ(names.size(), 1u) << result.out << result.err;
    EXPECT_TRUE(IsReportName(names[0])) << names[0];
    EXPECT_EQ(ReadFile(crashes + "/" + names[0]), kDumpText);
    EXPECT_FALSE(Exists(dump)) << "moved, not copied";
    EXPECT_NE(result.out.find(crashes + "/" + names[0]), std::string::npos) << "says where: " << result.out;
    if (!shm_folder.empty()) std::filesystem::remove_all(shm_folder);
  }
}

TEST(Reporter, ReportsOfTheSamePlaceAreAllKept) {
  TempDir dir;
  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + dir.path() + "/config"};
  const std::string crashes = dir.path() + "/config/Quenwick/crashes";
  for (const char* text : {"first\n", "second\n", "third\n"}) {
    // The first letters make the dumps qwrf, qwrs and qwrt. Application, source file and line are
    // the same in all three runs, and runs this short can fall within one second, so the timestamp
    // alone can't keep the reports apart.
    std::string dump = dir.Write(std::string("tmp/qwr") + text[0], text);
    ChildResult result = Report(CrashParams(dump), env);
    EXPECT_EQ(result.exit_code, 0) << result.err;
  }
  std::vector<std::string> contents;
  for (const std::string& name : FilesIn(crashes)) contents.push_back(ReadFile(crashes + "/" + name));
  // FilesIn promises no order, so the texts are compared sorted.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first\n", "second\n", "third\n"}));
}

TEST(Reporter, BadParametersAreRefusedAndTheDumpStays) {
  TempDir dir;
  const std::string dump = dir.Write("tmp/qwrDUMP", kDumpText);
  const std::string config = dir.path() + "/config";
  struct Case {
    std::vector<std::string> params;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{},
       2,
       "expected 6 parameters (application, dump file, version, source file, line, program size), got 0"},
      {{"pebbleford", dump, "pebbleford-1.0", "Crash.cpp", "12"}, 2, "expected 6 parameters"},
      {{"pebbleford", dump, "pebbleford-1.0", "Crash.cpp", "12", "100", "extra"}, 2, "got 7"},
      {CrashParams(dir.path() + "/tmp/qwrMISSING"), 2, "no dump file at '" + dir.path() + "/tmp/qwrMISSING'"},
      {CrashParams(dir.path() + "/tmp"), 2, "no dump file at '" + dir.path() + "/tmp'"},
      {CrashParams(dump, "12a"), 2, "bad line number '12a' (expected digits)"},
      {CrashParams(dump, ""), 2, "bad line number ''"},
      {CrashParams(dump, "131", "-1"), 2, "bad program size '-1'"},
      {{"", dump, "pebbleford-1.0", "Crash.cpp", "12", "100"}, 2, "the application name is empty"},
  };
  for (const Case& c : cases) {
    // The config folder doesn't exist before the run, so finding it afterwards would mean that the
    // program made it before it had checked its parameters.
    ChildResult result = Report(c.params, {"XDG_CONFIG_HOME=" + config});
    SCOPED_TRACE(c.message);
    EXPECT_EQ(result.exit_code, c.status) << result.err;
    EXPECT_EQ(result.err.rfind("reporter-release: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // The dump is checked in the cases that name another path as well.
    EXPECT_EQ(ReadFile(dump), kDumpText);
    EXPECT_FALSE(Exists(config)) << "nothing made for a refused report";
  }
}

TEST(Reporter, AnUnusableSettingsFolderLeavesTheDumpWhereItWas) {
  TempDir dir;
  const std::string dump = dir.Write("tmp/qwrDUMP", kDumpText);
  // A regular file in the folder's place makes creating anything below it fail even for root, whom
  // missing permissions would not stop.
  const std::string blocker = dir.Write("config", "a file where the folder should be");
  ChildResult result = Report(CrashParams(dump), {"XDG_CONFIG_HOME=" + blocker});
  // Status 1 tells a failure during the work from the 2 of refused parameters.
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("reporter-release: cannot create '" + blocker + "/Quenwick/crashes'"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("the dump stays at '" + dump + "'"), std::string::npos) << result.err;
  EXPECT_EQ(ReadFile(dump), kDumpText);
}

}  // namespace
