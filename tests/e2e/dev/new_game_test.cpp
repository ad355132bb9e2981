// `pebbleford --new DIR`: the game folder it makes runs as it is, errors in it come with
// a traceback, a folder in use is never touched, and an installed program does the same
// and hands its crashes to the reporter installed beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::HeadlessEnvironment;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::XServer;

namespace {

namespace fs = std::filesystem;

// Paths relative to the folder that --new makes. Both the built and the installed program are
// checked against this list, so a file added to the template is only covered once it is named
// here.
const char* const kGameFiles[] = {"main.lua", "data/wrap.lua", "data/pebble.png", "Linds.ttf",
                                  "marl/wrap.lua"};
// Runs the new game for some frames, then ends it.
const char kEndAfterFrames[] = R"(
local game_loop = loop
local frames = 0
function loop(dt)
  game_loop(dt)
  frames = frames + 1
  if frames == 20 then print("the new game ran") TriggerExit() end
end
)";
// An error two calls deep in the game's loop.
const char kFailInLoop[] = R"(
local function explode() error("the new game failed") end
function loop(dt) explode() end
)";

std::string BuiltProgram() { return std::string(PROJECT_BINARY_DIR) + "/pebbleford"; }

// Runs `program --new folder`. No display works for it: it must not open a window.
ChildResult MakeGame(const std::string& program, const std::vector<std::string>& args) {
  // The caller passes --new itself, so the refusal cases can also send no folder, two folders, the
  // --new= form or an option in front of it.
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = HeadlessEnvironment();
  env.push_back("DISPLAY=:no-display");
  return RunProgram(argv, env, "", 30000);
}

// Adds to the end of the file, so the appended Lua runs after the generated code. kEndAfterFrames
// depends on this: it saves the generated loop in game_loop before replacing it. The stream closes
// on return, so the text is written before the program starts.
void Append(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::app);
  file << text;
}

// Runs the game in `folder` on the X server with its own TMPDIR and settings folder.
ChildResult RunGameIn(const std::string& program, const std::string& folder, const XServer& x,
                      const std::string& scratch, const std::vector<std::string>& extra_env = {}) {
  std::vector<std::string> env = HeadlessEnvironment();
  env.push_back(x.DisplayEntry());
  // The crash test depends on both folders: it looks for a remaining dump with HasCrashDump on the
  // scratch folder, and for the moved report under scratch/config.
  env.push_back("TMPDIR=" + scratch);
  env.push_back("XDG_CONFIG_HOME=" + scratch + "/config");
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  return RunProgram({program}, env, folder, 30000);
}

// A listing of every file under `folder` with its contents.
std::string Snapshot(const std::string& folder) {
  std::string listing;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    listing += entry.path().string() + "\n";
    // A folder adds only its path, so even an empty folder left behind by a refused command
    // changes the listing.
    if (entry.is_regular_file()) listing += ReadFile(entry.path().string()) + "\n";
  }
  return listing;
}

TEST(NewGame, MakesAGameFolderThatRunsAndShowsTracebacks) {
  struct Case {
    const char* name;
    const char* appended;
    int status;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"runs", kEndAfterFrames, 0, {"the new game ran"}},
      {"an error without --dev",
       kFailInLoop,
       1,
       {"main.lua:", ": the new game failed", "stack traceback:", "in function 'explode'", "Error at "}},
  };
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // Each case makes its own game in a new temporary folder, so the Lua appended for one case can't
  // reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string folder = dir.path() + "/games/mygame";  // its parent is made too
    ChildResult made = MakeGame(BuiltProgram(), {"--new", folder});
    ASSERT_EQ(made.exit_code, 0) << made.err;
    for (const char* file : kGameFiles) EXPECT_TRUE(fs::is_regular_file(folder + "/" + file)) << file;
    EXPECT_NE(made.out.find(folder + "/main.lua"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("cd " + folder + " && pebbleford --dev"), std::string::npos) << made.out;

    // The two endings treat the generated loop differently: kEndAfterFrames calls it for 20 frames
    // before exiting, while kFailInLoop replaces it and raises an error on its first call.
    Append(folder + "/main.lua", c.appended);
    ChildResult run = RunGameIn(BuiltProgram(), folder, x, dir.path());
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.exit_code, c.status) << run.err;
    // The order matters in the error case: the message and its traceback must be logged before the
    // "Error at " line of the crash path.
    EXPECT_TRUE(testsupport::InOrder(run.err, c.logged)) << run.err;
  }
}

TEST(NewGame, InDevelopmentModeAnErrorCarriesOneTraceback) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  testsupport::GameFolder game("");
  // GameProcess needs a GameFolder, which already holds files such as marl/wrap.lua, and --new
  // refuses a folder that is not empty. The game is therefore made in a subfolder and copied up.
  const std::string made_folder = game.path() + "/made";
  ASSERT_EQ(MakeGame(BuiltProgram(), {"--new", made_folder}).exit_code, 0);
  // Copies what is inside made_folder, not the folder itself. Without overwrite_existing the copy
  // would throw at the first file that the GameFolder already has.
  fs::copy(made_folder, game.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Append(game.path() + "/main.lua", kFailInLoop);
  testsupport::GameProcess run(game, {x.DisplayEntry()}, {"--dev"});
  ASSERT_TRUE(run.WaitForLog("script error (development mode: the game is paused)")) << run.Log();
  // The error leaves the game paused rather than ended, so the test has to stop it before
  // collecting the full log. Ending this way still counts as a normal exit with status 0.
  run.Terminate();
  ChildResult result = run.Finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string traceback = "stack traceback:";
  const size_t first = result.err.find(traceback);
  ASSERT_NE(first, std::string::npos) << result.err;
  EXPECT_TRUE(testsupport::InOrder(result.err, {"the new game failed", "in function 'explode'"}))
      << result.err;
  // Starting one character after the first match finds only a later traceback. A second one would
  // mean that the error had been given a traceback twice on its way to the log.
  EXPECT_EQ(result.err.find(traceback, first + 1), std::string::npos)
      << "the wrapper's traceback only: " << result.err;
}

TEST(NewGame, RefusesAFolderInUseAndBadCommandLines) {
  TempDir dir;
  const std::string used = dir.path() + "/used";
  dir.Write("used/notes.txt", "my own notes");
  const std::string file = dir.Write("plain-file", "not a folder");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message is a part of the expected error output. In the cases that name a or b, those
  // folders don't exist yet, so creating one before refusing would show up in the snapshot.
  const Case cases[] = {
      {{"--new", used}, "pebbleford --new: '" + used + "' is not empty; nothing was changed"},
      {{"--new=" + used}, "'" + used + "' is not empty"},
      {{"--new", file}, "pebbleford --new: '" + file + "' exists and is not a folder"},
      {{"--new"}, "pebbleford --new: expected one folder"},
      {{"--new", dir.path() + "/a", dir.path() + "/b"}, "expected one folder and nothing else"},
      {{"--dev", "--new", dir.path() + "/a"}, "expected one folder and nothing else"},
  };
  // One snapshot serves all the cases, since none may change anything. Something written by one
  // case would also make the later ones fail.
  const std::string before = Snapshot(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ChildResult result = MakeGame(BuiltProgram(), c.args);
    // Status 2 tells a refused command line from a script error, which ends with 1.
    EXPECT_EQ(result.exit_code, 2) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(Snapshot(dir.path()), before) << "nothing written";
  }
}

TEST(NewGame, AnInstalledProgramMakesGamesAndReportsCrashesBesideItself) {
  TempDir dir;
  const std::string prefix = dir.path() + "/prefix";
  ChildResult install =
      RunProgram({CMAKE_COMMAND, "--install", PROJECT_BINARY_DIR, "--prefix", prefix}, {}, "", 120000);
  ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  for (const char* program : {"/bin/pebbleford", "/bin/reporter-release"}) {
    EXPECT_EQ(access((prefix + program).c_str(), X_OK), 0) << program;
  }
  EXPECT_TRUE(fs::is_regular_file(prefix + "/share/pebbleford/template/main.lua"));

  const std::string program = prefix + "/bin/pebbleford";
  const std::string folder = dir.path() + "/mygame";
  ChildResult made = MakeGame(program, {"--new", folder});
  ASSERT_EQ(made.exit_code, 0) << made.err;
  for (const char* file : kGameFiles) EXPECT_TRUE(fs::is_regular_file(folder + "/" + file)) << file;

  // The crash path finds the installed reporter beside the program, not on PATH.
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  Append(folder + "/main.lua", kFailInLoop);
  ChildResult run = RunGameIn(program, folder, x, dir.path(), {"PATH=/nonexistent"});
  EXPECT_EQ(run.exit_code, 1) << run.err;
  const std::string crashes = dir.path() + "/config/Quenwick/crashes";
  // The reporter runs on after the program has ended: wait until the dump has moved.
  auto moved = [&] {
    // The order of the checks matters: is_empty throws when the folder is missing, so is_directory
    // comes first. The last check makes sure the dump has left its first place and was not just
    // copied.
    return fs::is_directory(crashes) && !fs::is_empty(crashes) && !testsupport::HasCrashDump(dir.path());
  };
  // Sleeps 50 ms at a time for up to 200 turns, about ten seconds. The assertion below asks once
  // more, so a move during the last sleep still counts.
  for (int waited = 0; waited < 10000 && !moved(); waited += 50) usleep(50 * 1000);
  ASSERT_TRUE(moved()) << run.err;
  // Dereferencing the iterator needs at least one entry, which the assertion on moved() has just
  // established.
  const fs::path report = fs::directory_iterator(crashes)->path();
  EXPECT_NE(ReadFile(report.string()).find("the new game failed"), std::string::npos);
}

}  // namespace
