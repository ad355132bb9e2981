// The window and clock functions of the pebble table, run in the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::RunGame;
using testsupport::XServer;

namespace {

// The script acts at frames 1, 30, 60 and 70, so that the frames between give the window system
// time to apply a change before the size is read again. It prints its findings, and the test looks
// for them in the error output once the program has ended. The last size asks for 1000 x 500, an
// area of 500000; 816 x 612 is 4:3 and has 499392.
TEST(PebbleWindow, TitleSizeFullscreenTimeAndFps) {
  // On a server of its own, whose screen size is known (1024 x 768).
  XServer server;
  ASSERT_TRUE(server.IsRunning());
  GameFolder game(R"(
    pebble.SetTitle("Pebble window test")
    local frames, t0 = 0, pebble.GetTime()
    function loop(dt)
      frames = frames + 1
      if frames == 1 then
        print("size", pebble.GetWindowSize())
        print("fullscreen", pebble.SetFullscreen(true))
      elseif frames == 30 then
        print("full size", pebble.GetWindowSize())
        print("windowed", pebble.SetFullscreen(false))
      elseif frames == 60 then
        print("windowed size", pebble.GetWindowSize())
        pebble.SetWindowSize(1000, 500)
      elseif frames == 70 then
        print("resized", pebble.GetWindowSize())
        local t1 = pebble.GetTime()
        print("clock", t0 >= 0 and t1 > t0, t1 < 60)
        print("fps", pebble.GetFps() > 0)
        print("errors", select(2, pcall(pebble.SetTitle)), select(2, pcall(pebble.SetFullscreen, "yes")),
              select(2, pcall(pebble.SetWindowSize, 0, 10)))
        print("too large", select(2, pcall(pebble.SetWindowSize, 640, 4097)))
        -- Not UTF-8, with a NUL: the window system gets replacement characters.
        pebble.SetTitle("\255\254 bad \0 utf8")
        print("title set")
        TriggerExit()
      end
    end)");
  // The program draws on the server started above; on another display the full size could differ
  // from 1024 x 768.
  ChildResult run = RunGame(game, {"--vsync=false"}, {server.DisplayEntry()});
  // Checked before the lines: after a failed script the error text says more than a list of
  // missing lines.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* line :
       {"] size\t640\t480\n", "] fullscreen\ttrue\n", "] full size\t1024\t768\n", "] windowed\ttrue\n",
        "] windowed size\t640\t480\n", "] clock\ttrue\ttrue\n", "] fps\ttrue\n",
        "] errors\tpebble.SetTitle: expected 1 argument, got 0\t"
        "pebble.SetFullscreen: bad argument #1 (boolean expected, got string)\t"
        "pebble.SetWindowSize: bad argument #1 (not a window width '0')\n",
        "] too large\tpebble.SetWindowSize: bad argument #2 (not a window height '4097')\n", "] title set\n",
        // Kept to 4:3 with about the same area.
        "] resized\t816\t612\n"}) {
    // The bracket at the start and the newline at the end pin the match: "] size" is not found
    // within "] full size", and a surplus printed value fails.
    EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
  }
}

}  // namespace
