// Sound objects, streamed music and the master volume of the pebble table, run in the
// program on SDL's disk audio driver. The scripts mark moments by the size of the
// audio file ("mark <what> <bytes>"), and the test reads the samples between marks.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DiskAudio.h"
#include "tests/support/GameHarness.h"

using testsupport::ChildResult;
using testsupport::GameFolder;
using testsupport::GameProcess;
using testsupport::IsSilent;
using testsupport::LoudestSample;
using testsupport::RunGame;
using testsupport::RunProgram;
using testsupport::XServer;

namespace {

// Script helpers: wait(seconds) lets the driver write that much more audio (at most
// 5 s by the clock), mark(what) logs the file's size, steps(fn) runs fn across frames.
const char kScriptHelpers[] = R"(
  local audio = os.getenv("SDL_DISKAUDIOFILE")
  local function size()
    local file = io.open(audio, "rb")
    if not file then return 0 end
    local bytes = file:seek("end") file:close()
    return bytes
  end
  function wait(seconds)
    local target, deadline = size() + seconds * 44100 * 4, pebble.GetTime() + 5
    while size() < target and pebble.GetTime() < deadline do coroutine.yield() end
  end
  function mark(what) print("mark " .. what .. " " .. size()) end
  function steps(fn)
    local routine = coroutine.create(fn)
    function loop(dt)
      if coroutine.status(routine) == "dead" then return end
      local ok, err = coroutine.resume(routine)
      if not ok then error(err) end
    end
  end
)";

// Reads a sound from the source tree at run time, so the test needs the sources at the path built
// in as TEST_SOURCE_DIR.
std::string Tone(const char* file) {
  return testsupport::ReadFile(std::string(TEST_SOURCE_DIR) + "/vesk/sound/data/" + file);
}

// A game with the helpers and data/tone.ogg, data/jingle.wav and data/junk.wav.
class SoundGame : public GameFolder {
 public:
  // The helpers go in front of the script in one Lua chunk, so the script can use their local
  // `audio` too. Line numbers in script errors are shifted by the helpers' length; the error test
  // strips them from its messages.
  explicit SoundGame(const std::string& script) : GameFolder(kScriptHelpers + script) {
    // The two extensions exercise both of the file names that are tried for a sound: "tone" exists
    // only as .ogg and "jingle" only as .wav.
    Write("data/tone.ogg", Tone("tone.ogg"));
    Write("data/jingle.wav", Tone("tone.wav"));
    // This file exists but holds no audio, which sets the "no sound in" error apart from the "no
    // file" one.
    Write("data/junk.wav", "not a sound");
  }
};

// SDL's disk driver writes the mixed samples to the file in SDL_DISKAUDIOFILE instead of playing
// them. The script helpers read the same variable to find the file and use its size as their
// clock.
std::vector<std::string> DiskAudio(const GameFolder& game) {
  return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + game.path() + "/audio.raw"};
}

// The audio between the marks `from` and `to`, less what was mixed before `from`.
class Marks {
 public:
  // Collects the marks from the log. If a name is marked twice, the later one counts.
  Marks(const std::string& log, const std::string& audio) : audio_(audio) {
    std::istringstream lines(log);
    std::string line, what;
    while (std::getline(lines, line)) {
      size_t at = line.find("] mark ");
      size_t bytes = 0;
      // "] mark " is 7 characters long, so what is left is like "looping 176400", read as a word
      // and a number. A mark's name therefore must not contain a space. A line that does not parse
      // is passed over.
      if (at != std::string::npos && std::istringstream(line.substr(at + 7)) >> what >> bytes)
        at_[what] = bytes;
    }
  }
  // Returns an empty string when a mark is missing, when the lag leaves nothing between the two,
  // or when `to` lies beyond the audio that was read.
  std::string Between(const std::string& from, const std::string& to) const {
    if (!at_.count(from) || !at_.count(to)) return "";
    // Rounds the start down to a whole frame of 4 bytes, the size wait() counts with (44100 * 4 a
    // second): 10007 becomes 10004. A start inside a frame could join bytes of neighbouring
    // samples into wrong values. `to` gets no lag, since what was written before that mark was
    // also mixed before it.
    size_t begin = (at_.at(from) + testsupport::kAudioMixLag) / 4 * 4, end = at_.at(to);
    return begin < end && end <= audio_.size() ? audio_.substr(begin, end - begin) : "";
  }

 private:
  // A copy, because the tests pass the temporary that ReadFile returns, which is gone once the
  // object is built.
  std::string audio_;
  // Byte offsets into audio_: the size the script saw the file have when it made the mark.
  std::map<std::string, size_t> at_;
};

// Loud enough for a half-volume sine, and far above rounding noise.
constexpr int kHeard = 4000;

// A mark names the section that starts there: "quiet" is printed just before SetVolume(0.25), so
// the audio from "quiet" to "paused" is at a quarter volume. New steps need the same pattern, with
// a wait between marks that is longer than the lag, or Between() returns nothing.
TEST(PebbleSound, SoundsLoopStopScaleAndStopWhenCollected) {
  // The collection step works only because `sound` is the sole reference and is cleared; another
  // variable holding the object would keep the tone looping. The while loop waits for the first
  // sound to end by itself, with a limit of 5 seconds, so a failure shows as a wrong line in the
  // log and not as a hang.
  SoundGame game(R"(
    steps(function()
      local sound = pebble.Sound("tone")
      sound:SetLooping(true)
      sound:Play()
      wait(1.0) mark("looping") wait(0.3) mark("quiet")
      sound:SetVolume(0.25) wait(0.4) mark("paused")
      print("playing", sound:IsPlaying())
      sound:Pause() wait(0.4) mark("resumed")
      print("paused", sound:IsPlaying())
      sound:Resume() wait(0.4) mark("stopped")
      sound:Stop() wait(0.4) mark("again")
      print("stopped", sound:IsPlaying())
      sound:Play() wait(0.4) mark("dropped")
      sound = nil
      collectgarbage() collectgarbage()
      wait(0.4) mark("end")
      -- Once a sound has ended, its channel goes to the next: the first must leave it alone.
      local first, next = pebble.Sound("tone"), pebble.Sound("jingle")
      first:Play()
      local deadline = pebble.GetTime() + 5
      while first:IsPlaying() and pebble.GetTime() < deadline do coroutine.yield() end
      next:SetLooping(true) next:Play()
      first:Pause() first:SetVolume(0) first:Stop()
      print("reused", first:IsPlaying(), next:IsPlaying())
      mark("reused") wait(0.4) mark("last")
      TriggerExit()
    end))");
  ChildResult run = RunGame(game, {}, DiskAudio(game));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // print puts tabs between its values. A paused sound counts as not playing, just like a stopped
  // one.
  EXPECT_TRUE(testsupport::InOrder(
      run.err, {"] playing\ttrue\n", "] paused\tfalse\n", "] stopped\tfalse\n", "] reused\tfalse\ttrue\n"}))
      << run.err;
  // The audio file is read after the program has ended, so that it holds the samples up to the
  // last mark.
  Marks marks(run.err, testsupport::ReadFile(game.path() + "/audio.raw"));
  // The tone lasts a quarter of a second: a second on, only a loop still sounds.
  const int full = LoudestSample(marks.Between("looping", "quiet"));
  // This peak is the yardstick for the levels below, so it must itself be a sound: with a peak of
  // 0 the ratios and the silences would hold without proving anything.
  EXPECT_GT(full, kHeard);
  const int quiet = LoudestSample(marks.Between("quiet", "paused"));
  // With a full peak of 16000 this expects 4000, give or take 1000.
  EXPECT_NEAR(quiet, full / 4, full / 16) << "SetVolume(0.25)";
  EXPECT_TRUE(IsSilent(marks.Between("paused", "resumed"))) << "Pause";
  // Compared with `quiet` and not with `full`: Resume must bring back the volume of 0.25 set
  // before the pause.
  EXPECT_NEAR(LoudestSample(marks.Between("resumed", "stopped")), quiet, full / 16) << "Resume";
  EXPECT_TRUE(IsSilent(marks.Between("stopped", "again"))) << "Stop";
  EXPECT_NEAR(LoudestSample(marks.Between("again", "dropped")), quiet, full / 16)
      << "Play again, volume kept";
  EXPECT_TRUE(IsSilent(marks.Between("dropped", "end"))) << "a collected sound stops";
  // The second sound must still be heard although the ended one was paused, muted and stopped
  // after it began.
  EXPECT_GT(LoudestSample(marks.Between("reused", "last")), kHeard) << "an ended sound's handle";
}

// The device opens at the first sound a script asks for, not at start-up: that sound
// is heard, under the master volume set before the device was open.
TEST(PebbleSound, TheDeviceOpensAtTheFirstSoundWhichIsHeardUnderTheVolumeSetBefore) {
  // The two yields let frames go by before the check, so a device opened by the running program,
  // and not by the script, would show as well. `audio` is the helpers' local with the file's path.
  SoundGame game(R"(
    steps(function()
      pebble.SetMasterVolume(0.5)
      coroutine.yield() coroutine.yield()
      local file = io.open(audio, "rb")
      print("open before the first sound", file ~= nil)
      if file then file:close() end
      local sound = pebble.Sound("tone")
      sound:SetLooping(true)
      sound:Play()
      mark("half") wait(0.4) mark("full")
      pebble.SetMasterVolume(1) wait(0.4) mark("end")
      TriggerExit()
    end))");
  ChildResult run = RunGame(game, {}, DiskAudio(game));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The disk driver creates its file when the device opens, so no file means no open device.
  EXPECT_NE(run.err.find("] open before the first sound\tfalse\n"), std::string::npos) << run.err;
  Marks marks(run.err, testsupport::ReadFile(game.path() + "/audio.raw"));
  // Measured in the later part of the run, at a master volume of 1; the half-volume start is then
  // compared with it.
  const int full = LoudestSample(marks.Between("full", "end"));
  EXPECT_GT(full, kHeard);
  EXPECT_NEAR(LoudestSample(marks.Between("half", "full")), full / 2, full / 16);
}

TEST(PebbleSound, MusicStreamsLoopsOneAtATimeUnderTheMasterVolume) {
  // `music` loops first at full volume, then under a master volume of 0.5, then with its own
  // volume at 0.5 as well. The master volume stays set for the rest of the script, which the level
  // expected of the last sound relies on.
  SoundGame game(R"(
    steps(function()
      local music, jingle = pebble.Music("tone"), pebble.Music("jingle")
      music:SetLooping(true)
      music:Play()
      wait(1.0) mark("looping") wait(0.3) mark("master")
      pebble.SetMasterVolume(0.5) wait(0.4) mark("both")
      music:SetVolume(0.5) wait(0.4) mark("jingle")
      jingle:Play()
      print("one at a time", music:IsPlaying(), jingle:IsPlaying())
      wait(0.1)
      jingle:Stop() music:Stop(0.2)
      local deadline = pebble.GetTime() + 5
      while music:IsPlaying() and pebble.GetTime() < deadline do coroutine.yield() end
      print("faded out", music:IsPlaying())
      mark("stopped") wait(0.4) mark("sound")
      local sound = pebble.Sound("tone")
      sound:SetLooping(true) sound:Play()
      wait(0.4) mark("end")
      TriggerExit()
    end))");
  ChildResult run = RunGame(game, {}, DiskAudio(game));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Starting the jingle ends the other music: IsPlaying() must turn false for it in the same
  // frame, as the script does not yield between Play() and the print.
  EXPECT_TRUE(testsupport::InOrder(run.err, {"] one at a time\tfalse\ttrue\n", "] faded out\tfalse\n"}))
      << run.err;
  Marks marks(run.err, testsupport::ReadFile(game.path() + "/audio.raw"));
  const int full = LoudestSample(marks.Between("looping", "master"));
  EXPECT_GT(full, kHeard) << "a looping music still plays after four lengths of it";
  EXPECT_NEAR(LoudestSample(marks.Between("master", "both")), full / 2, full / 16) << "SetMasterVolume(0.5)";
  // The two volumes multiply: 0.5 * 0.5 leaves a quarter, 4000 of a peak of 16000.
  EXPECT_NEAR(LoudestSample(marks.Between("both", "jingle")), full / 4, full / 16)
      << "and music:SetVolume(0.5)";
  EXPECT_TRUE(IsSilent(marks.Between("stopped", "sound"))) << "Stop";
  // The sound is created after the master volume was set, and its own volume is untouched, so it
  // plays at half and not at the music's quarter.
  EXPECT_NEAR(LoudestSample(marks.Between("sound", "end")), full / 2, full / 16)
      << "the master volume over sounds";
}

TEST(PebbleSound, BadFilesAndArgumentsAreScriptErrorsAndSoundsLoadOnce) {
  // With tone.ogg removed and no tone.wav in the folder, the second pebble.Sound("tone") can
  // succeed only from memory. Each call in the table runs through pcall, so one script collects
  // all the errors. The brackets around message:gsub drop its second result, the count of
  // replacements, which print would add to the line.
  SoundGame game(R"(
    local sound, music = pebble.Sound("tone"), pebble.Music("tone")
    -- From here on the sound comes from the cache PlaySound shares.
    os.remove("data/tone.ogg")
    PlaySound("tone")
    print("cached", pcall(pebble.Sound, "tone"))
    for _, call in ipairs({
      function() return pebble.Sound("nope") end,
      function() return pebble.Music("nope") end,
      function() return pebble.Sound("junk") end,
      function() return pebble.Music("junk") end,
      function() return pebble.Sound(5) end,
      function() return pebble.Sound() end,
      function() sound:SetVolume("loud") end,
      function() sound.Play() end,
      function() sound:SetLooping(1) end,
      function() music:Play("slow") end,
      function() music:Stop(1, 2) end,
      function() pebble.SetMasterVolume() end,
    }) do
      local message = select(2, pcall(call))
      print("error", (message:gsub("^main%.lua:%d+: ", "")))
    end
    TriggerExit())");
  ChildResult run = RunGame(game, {}, DiskAudio(game));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The search stops at "userdata", because the address that Lua prints after it differs from run
  // to run.
  EXPECT_NE(run.err.find("] cached\ttrue\tuserdata"), std::string::npos) << run.err;
  const std::string kNoFile = "bad argument #1 (no file data/nope.ogg or data/nope.wav for 'nope')";
  const std::string kNoSound = "bad argument #1 (no sound in data/junk.ogg or data/junk.wav for 'junk')";
  std::vector<std::string> errors;
  // One message for each call in the script's table, in the same order, as InOrder looks for them;
  // a new call needs its message at the same place. The literals are wrapped in std::string
  // because a braced list in a range-for must have a single element type.
  for (const std::string& message : {
           "pebble.Sound: " + kNoFile,
           "pebble.Music: " + kNoFile,
           "pebble.Sound: " + kNoSound,
           "pebble.Music: " + kNoSound,
           std::string("pebble.Sound: bad argument #1 (string expected, got number)"),
           std::string("pebble.Sound: expected 1 argument, got 0"),
           std::string("pebble.Sound:SetVolume: bad argument #1 (number expected, got string)"),
           std::string("pebble.Sound:Play: called without its object (use the colon syntax)"),
           std::string("pebble.Sound:SetLooping: bad argument #1 (boolean expected, got number)"),
           std::string("pebble.Music:Play: bad argument #1 (number expected, got string)"),
           std::string("pebble.Music:Stop: expected 0 to 1 argument, got 2"),
           std::string("pebble.SetMasterVolume: expected 1 argument, got 0"),
       }) {
    // With the line break included, a message must match to its end and not just begin the same
    // way.
    errors.push_back("] error\t" + message + "\n");
  }
  EXPECT_TRUE(testsupport::InOrder(run.err, errors)) << run.err;
}

TEST(PebbleSound, WithoutASoundDeviceObjectsAreSilentAndMissingFilesStillErrors) {
  // wait() and mark() cannot be used here: they go by the size of the audio file, whose path is
  // not passed in this run, and with `audio` nil io.open would raise an error.
  SoundGame game(R"(
    local sound, music = pebble.Sound("tone"), pebble.Music("tone")
    sound:SetLooping(true) sound:Play() music:Play(1) pebble.SetMasterVolume(0.5)
    print("silent", sound:IsPlaying(), music:IsPlaying())
    print("error", select(2, pcall(pebble.Music, "nope")))
    TriggerExit())");
  // SDL refuses a driver name it does not know, so no audio device can be opened.
  ChildResult run = RunGame(game, {}, {"SDL_AUDIODRIVER=no-such-driver"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // This line is printed only if the calls before it raised no error. Both objects report that
  // they are not playing, even right after Play().
  EXPECT_NE(run.err.find("] silent\tfalse\tfalse\n"), std::string::npos) << run.err;
  // The check for the file must not depend on the device: a misspelt name is an error on a machine
  // without sound too.
  EXPECT_NE(run.err.find("] error\tpebble.Music: bad argument #1 (no file"), std::string::npos) << run.err;
}

// The id of the program's window on the server.
std::string WindowId(const XServer& x) {
  // --sync waits until a window with this title exists; ^ and $ rule out titles that merely
  // contain the name.
  ChildResult search =
      RunProgram({"xdotool", "search", "--sync", "--name", "^Pebbleford$"}, {x.DisplayEntry()}, "", 10000);
  // Takes the first line when several windows match. Without a line break find() gives npos, and
  // substr then returns the whole output, which is empty if nothing was found.
  return search.out.substr(0, search.out.find('\n'));
}

TEST(PebbleSound, ReloadStopsSoundsAndMusicAndRestoresTheMasterVolume) {
  XServer x;
  ASSERT_TRUE(x.IsRunning());
  // Each load appends one character to loads.txt and takes the file's length as its number: 1 at
  // first, 2 after the reload. `sound` and `music` must stay globals: as locals they could be
  // collected during the first load, and a collected sound stops without any reload.
  SoundGame game(R"(
    local log = io.open("loads.txt", "a") log:write("x") log:close()
    local file = io.open("loads.txt") local loads = #file:read("*a") file:close()
    if loads == 1 then
      sound, music = pebble.Sound("tone"), pebble.Music("jingle")
      sound:SetLooping(true) music:SetLooping(true)
      sound:Play() music:Play()
      pebble.SetMasterVolume(0.5)
      steps(function() wait(0.4) mark("first") wait(0.4) print("ready for F12") end)
    else
      steps(function()
        mark("reloaded") wait(0.4) mark("played")
        PlaySound("tone") wait(0.3) mark("end")
        TriggerExit()
      end)
    end)");
  std::vector<std::string> env = DiskAudio(game);
  env.push_back(x.DisplayEntry());
  // GameProcess instead of RunGame, because the key has to be pressed while the program runs.
  GameProcess run(game, env);
  // By then the script has waited past the mark "first", so there is audio to measure from before
  // the reload.
  ASSERT_TRUE(run.WaitForLog("ready for F12")) << run.Log();
  // The key goes to the window that has the focus, so the same xdotool call sets the focus first.
  ASSERT_EQ(RunProgram({"xdotool", "windowfocus", "--sync", WindowId(x), "key", "F12"}, {x.DisplayEntry()},
                       "", 10000)
                .exit_code,
            0);
  // No quit file is needed here: the script ends the program itself on its second load.
  ChildResult result = run.Finish(20000);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  Marks marks(result.err, testsupport::ReadFile(game.path() + "/audio.raw"));
  // Without this the silence checked next would prove nothing, as the sound and the music might
  // never have played.
  EXPECT_GT(LoudestSample(marks.Between("first", "reloaded")), kHeard);
  EXPECT_TRUE(IsSilent(marks.Between("reloaded", "played"))) << "the first load's sound and music play on";
  // A full-volume tone alone peaks near 16000: at half it would be near 8000.
  EXPECT_GT(LoudestSample(marks.Between("played", "end")), 12000) << "the master volume stays at 0.5";
}

}  // namespace
