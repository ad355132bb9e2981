// PlaySound through the disk audio driver: the samples written must not be silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/DiskAudio.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(HostSound, PlaySoundIsHeardPrefersOggAndReadsEachFileOnce) {
  // The WAV beside the Ogg is junk: loading it would end the program, so a clean run
  // shows the Ogg was taken. The files are removed after the first play, so the later
  // plays come from the cache.
  testsupport::GameFolder game(R"(
    local frames = 0
    function loop(dt)
      frames = frames + 1
      if frames == 1 then
        PlaySound("beep") PlaySound("beep")
        os.remove("data/beep.ogg") os.remove("data/beep.wav")
      end
      if frames == 20 then PlaySound("beep") end
      if frames == 60 then TriggerExit() end
    end)");
  game.Write("data/beep.ogg",
             testsupport::ReadFile(std::string(TEST_SOURCE_DIR) + "/vesk/sound/data/tone.ogg"));
  game.Write("data/beep.wav", "not a sound");
  std::string audio = game.path() + "/audio.raw";
  testsupport::ChildResult run =
      testsupport::RunGame(game, {}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio});
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_GT(testsupport::LoudestSample(testsupport::ReadFile(audio)), 4000);
}

TEST(HostSound, NoSoundDeviceEndsTheProgramAtTheFirstPlaySound) {
  testsupport::GameFolder game("PlaySound('beep')");
  game.Write("data/beep.ogg",
             testsupport::ReadFile(std::string(TEST_SOURCE_DIR) + "/vesk/sound/data/tone.ogg"));
  testsupport::ChildResult run = testsupport::RunGame(game, {}, {"SDL_AUDIODRIVER=no-such-driver"});
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_NE(run.err.find("Error at "), std::string::npos) << run.err;
}

}  // namespace
