/*
 * Plays short tones through SDL's dummy and disk audio drivers and checks both the reported state
 * and the sound itself. A test body runs in a child process, creates the sound manager, then loads
 * and plays samples or music. With the disk driver the mixed output lands in a file, and the tests
 * measure how loud a stretch of it is to tell silence, playback and volume apart. A body returns 0
 * or the number of the step that failed, which reaches the parent as the exit code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "marl/vesk/os/Os.h"
#include "marl/vesk/sound/Music.h"
#include "marl/vesk/sound/SoundManager.h"
#include "marl/vesk/sound/SoundSample.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DiskAudio.h"

using testsupport::AudioFileSize;
using testsupport::AudioFromNow;
using testsupport::IsSilent;
using testsupport::LoudestSample;
using testsupport::WaitForMoreAudio;
using vesk::InputStream;
using vesk::Music;
using vesk::SoundManager;
using vesk::SoundSample;
using vesk::SoundSource;

namespace {

constexpr size_t kBytesPerSecond = testsupport::kAudioBytesPerSecond;
constexpr size_t kMixLag = testsupport::kAudioMixLag;

std::string DataFile(const char* name) { return std::string(TEST_SOURCE_DIR) + "/vesk/sound/data/" + name; }

// Runs `body` in a child with the given audio driver; the child's exit code reports
// the first failed step (0 when all held).
testsupport::ChildResult WithDriver(const char* driver, const std::function<int()>& body,
                                    const char* disk_file = nullptr) {
  return testsupport::RunInChild([=] {
    // Must be set before the body creates its SoundManager, because SDL looks up the driver when
    // audio starts. The change stays in the child.
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (disk_file) setenv("SDL_DISKAUDIOFILE", disk_file, 1);
    // Leaves at once with the step number, without running the exit handlers inherited from the
    // test program. An exit code has 8 bits, so step numbers must stay below 256.
    _exit(body());
  });
}

TEST(Sound, LoadsWavAndOggAndRefusesBadData) {
  auto child = WithDriver("dummy", [] {
    SoundManager manager;
    // Loading depends on a working manager, as the no-device test shows, so this is checked before
    // any load.
    if (!manager.IsInitialised()) return 1;
    if (SoundSample::Load(InputStream("/nonexistent.wav"), false, 1.0f)) return 2;
    if (SoundSample::Load(InputStream(DataFile("junk.wav")), false, 1.0f)) return 3;
    // Load returns a raw pointer, null on failure, which the caller owns. As the samples are
    // declared after the manager, they are destroyed before it.
    std::unique_ptr<SoundSample> wav(SoundSample::Load(InputStream(DataFile("tone.wav")), false, 1.0f));
    std::unique_ptr<SoundSample> ogg(SoundSample::Load(InputStream(DataFile("tone.ogg")), true, 0.5f));
    std::unique_ptr<SoundSample> cut(SoundSample::Load(InputStream(DataFile("truncated.wav")), false, 1.0f));
    if (!wav || !ogg) return 4;
    if (!cut) return 5;  // a truncated WAV with a valid header is a short sound
    return 0;
  });
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(Sound, SourcesFollowTheirChannelOnly) {
  auto child = WithDriver("dummy", [] {
    SoundManager manager;
    std::unique_ptr<SoundSample> a(SoundSample::Load(InputStream(DataFile("tone.wav")), false, 1.0f));
    std::unique_ptr<SoundSample> b(SoundSample::Load(InputStream(DataFile("tone.ogg")), false, 1.0f));
    if (!a || !b) return 1;
    // A handle that was never attached to a sound counts as stopped and not paused.
    if (!SoundSource().IsStopped() || SoundSource().IsPaused()) return 2;
    SoundSource first = a->Play(false, false);
    if (first.IsStopped()) return 3;
    first.Pause();
    if (!first.IsPaused()) return 4;
    first.Resume();
    if (first.IsPaused()) return 5;
    first.Stop();
    if (!first.IsStopped()) return 6;
    // The freed channel is taken by the next sound; the old handle must not touch it.
    SoundSource second = b->Play(true, true);
    if (second.IsStopped() || !second.IsPaused()) return 7;
    // The stale handle's Stop and Resume must have no effect: second would otherwise be stopped,
    // or lose the pause it started with.
    first.Stop();
    first.Resume();
    if (second.IsStopped() || !second.IsPaused()) return 8;
    if (!first.IsStopped()) return 9;
    // Stops paused sounds as well; second is still paused at this point.
    manager.StopAll();
    if (!second.IsStopped()) return 10;
    // Overlapping plays of one sample use separate channels.
    SoundSource x = a->Play(false, false), y = a->Play(false, false);
    if (x.IsStopped() || y.IsStopped()) return 11;
    // Stopping one play must leave the other running, although both come from the same sample.
    x.Stop();
    if (y.IsStopped()) return 12;
    return 0;
  });
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

// Without a device the manager must still accept its calls, so callers need no check of their own.
// The volume is remembered, while loading a good file yields null.
TEST(Sound, NoDeviceLeavesTheManagerUninitialised) {
  auto child = WithDriver("no-such-driver", [] {
    SoundManager manager;
    if (manager.IsInitialised()) return 1;
    manager.SetVolume(0.5f);
    manager.PauseAll();
    manager.StopAll();
    manager.Think();
    if (manager.GetVolume() != 0.5f) return 2;
    if (SoundSample::Load(InputStream(DataFile("tone.wav")), false, 1.0f)) return 3;
    return 0;
  });
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

// There are two separate pauses, one per sound and one for all, and a sound is heard only when
// neither holds. IsPaused reports just the sound's own.
TEST(Sound, PauseAllHoldsEverySoundOnTopOfItsOwnPause) {
  testsupport::TempDir dir;
  std::string out = dir.path() + "/audio.raw";
  auto child = WithDriver(
      "disk",
      [out] {
        SoundManager manager;
        std::unique_ptr<SoundSample> tone(SoundSample::Load(InputStream(DataFile("tone.wav")), false, 1.0f));
        if (!manager.IsInitialised() || !tone) return 1;
        SoundSource own = tone->Play(true, true);  // paused on its own, looped
        manager.PauseAll();
        SoundSource late = tone->Play(false, false);  // started while all are paused
        // Waits for half a second of further output, long enough for the quarter-second tone to
        // show if the pause leaked.
        if (!WaitForMoreAudio(out, kBytesPerSecond / 2 + kMixLag)) return 2;
        // The whole file can be checked because nothing audible was started before PauseAll.
        if (!IsSilent(testsupport::ReadFile(out))) return 3;
        // The late sound is neither stopped nor paused in its own right, although nothing of it is
        // heard yet.
        if (late.IsStopped() || late.IsPaused() || !own.IsPaused()) return 4;
        // Marks where the output stood before resuming, so the later check looks only at what
        // follows.
        size_t resumed_at = AudioFileSize(out);
        manager.ResumeAll();
        if (!own.IsPaused()) return 5;
        // Polls up to a limit, so a sound that never ends fails the step instead of hanging the
        // child.
        for (int waited = 0; !late.IsStopped() && waited < 3000; waited += 10) vesk::Os::Sleep(10);
        if (!late.IsStopped()) return 6;
        if (!WaitForMoreAudio(out, kBytesPerSecond / 2 + kMixLag)) return 7;
        std::string raw = testsupport::ReadFile(out);
        if (IsSilent(raw.substr(resumed_at))) return 8;  // the late sound is heard after all
        // The last quarter second lies after the late sound ended. The other one loops, so it
        // would be heard here if ResumeAll had lifted its own pause.
        if (!IsSilent(raw.substr(raw.size() - kBytesPerSecond / 4))) return 9;  // the paused one is not
        return 0;
      },
      out.c_str());
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

// Plays the tone through the disk driver and returns the largest absolute sample written.
int LoudestSampleWritten(float master_volume) {
  testsupport::TempDir dir;
  std::string out = dir.path() + "/audio.raw";
  auto child = WithDriver(
      "disk",
      [master_volume] {
        SoundManager manager;
        if (!manager.IsInitialised()) return 1;
        manager.SetVolume(master_volume);
        std::unique_ptr<SoundSample> tone(SoundSample::Load(InputStream(DataFile("tone.wav")), false, 1.0f));
        if (!tone) return 2;
        SoundSource source = tone->Play(false, false);
        // The sound has to play to its end before the manager goes away, or the file might hold
        // only part of it.
        for (int waited = 0; !source.IsStopped() && waited < 3000; waited += 10) vesk::Os::Sleep(10);
        return source.IsStopped() ? 0 : 3;
      },
      out.c_str());
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
  // Read once the child has ended, so the file no longer grows.
  return LoudestSample(testsupport::ReadFile(out));
}

TEST(Sound, PlayedSoundIsHeardAndMasterVolumeApplies) {
  int full = LoudestSampleWritten(1.0f);
  EXPECT_GT(full, 4000) << "a half-volume sine should be clearly audible";
  EXPECT_EQ(LoudestSampleWritten(0.0f), 0) << "master volume 0 silences everything";
}

// Runs `body` in a child on the disk driver; `body` gets the file the driver writes.
void ExpectOnDisk(const std::function<int(const std::string& out)>& body) {
  testsupport::TempDir dir;
  std::string out = dir.path() + "/audio.raw";
  auto child = WithDriver(
      "disk", [&] { return body(out); }, out.c_str());
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

// The loudest sample mixed over the next quarter second; 0 when the driver stalls.
int LoudnessNow(const std::string& out) { return LoudestSample(AudioFromNow(out, 0.25)); }

// Loud enough for a half-volume sine, and far above rounding noise.
constexpr int kHeard = 4000;

bool WaitUntilStopped(const Music& music) {
  for (int waited = 0; music.IsPlaying() && waited < 5000; waited += 10) vesk::Os::Sleep(10);
  // Tells a real stop from a timeout, so the caller can report the step.
  return !music.IsPlaying();
}

// Loudness tells a loop from a single play: well after the tone's length, a loop still sounds and
// a single play is silent.
TEST(Music, StreamsLoopsOrPlaysOnceAndStops) {
  ExpectOnDisk([](const std::string& out) {
    SoundManager manager;
    if (Music::Load(InputStream("/nonexistent.ogg")) || Music::Load(InputStream(DataFile("junk.wav"))))
      return 1;
    std::unique_ptr<Music> music(Music::Load(InputStream(DataFile("tone.ogg"))));
    if (!manager.IsInitialised() || !music) return 2;
    music->Play(0, true);
    // The tone lasts a quarter of a second: a second on, only a loop still sounds.
    if (!WaitForMoreAudio(out, kBytesPerSecond)) return 3;
    if (LoudnessNow(out) < kHeard || !music->IsPlaying()) return 4;
    music->Stop(0);
    if (music->IsPlaying() || !IsSilent(AudioFromNow(out, 0.25))) return 5;
    // A single play may be over before a quarter second can be sampled, so the output is marked
    // here and searched as a whole once the music has stopped.
    size_t started_at = AudioFileSize(out);
    music->Play(0, false);
    if (!WaitUntilStopped(*music)) return 6;
    if (!IsSilent(AudioFromNow(out, 0.25))) return 7;
    if (LoudestSample(testsupport::ReadFile(out).substr(started_at)) < kHeard) return 8;
    return 0;
  });
}

TEST(Music, OnePlaysAtATimeFadesAndStopsWhenDeleted) {
  ExpectOnDisk([](const std::string& out) {
    SoundManager manager;
    std::unique_ptr<Music> a(Music::Load(InputStream(DataFile("tone.ogg"))));
    std::unique_ptr<Music> b(Music::Load(InputStream(DataFile("tone.wav"))));
    if (!a || !b) return 1;
    a->Play(0, true);
    b->Play(0, true);
    // Starting one music takes over from the other, which must then report that it is not playing.
    if (a->IsPlaying() || !b->IsPlaying()) return 2;
    a->Stop(0);  // not the one playing: leaves b alone
    if (!b->IsPlaying() || LoudnessNow(out) < kHeard) return 3;
    b->Stop(1.0f);
    // A fade-out takes time, so the stop is waited for instead of being checked at once.
    if (!WaitUntilStopped(*b) || !IsSilent(AudioFromNow(out, 0.25))) return 4;
    b->Play(0.25f, true);
    // Half a second is twice the fade-in of a quarter second, so the music should be at full
    // volume when measured.
    if (!WaitForMoreAudio(out, kBytesPerSecond / 2) || LoudnessNow(out) < kHeard) return 5;
    // Deleting the playing music must silence it while the manager lives on.
    b.reset();
    if (!IsSilent(AudioFromNow(out, 0.25))) return 6;
    return 0;
  });
}

TEST(Music, PauseAllHoldsTheMusicAndOneStartedDuringIt) {
  ExpectOnDisk([](const std::string& out) {
    SoundManager manager;
    std::unique_ptr<Music> a(Music::Load(InputStream(DataFile("tone.ogg"))));
    std::unique_ptr<Music> b(Music::Load(InputStream(DataFile("tone.wav"))));
    if (!a || !b) return 1;
    a->Play(0, true);
    manager.PauseAll();
    // Music held by PauseAll is silent but still counts as playing.
    if (!IsSilent(AudioFromNow(out, 0.25)) || !a->IsPlaying()) return 2;
    // Takes over from the first music during the pause, and must neither be heard nor lift the
    // pause.
    b->Play(0, true);
    if (!IsSilent(AudioFromNow(out, 0.5)) || !b->IsPlaying()) return 3;
    manager.ResumeAll();
    if (LoudnessNow(out) < kHeard) return 4;
    manager.StopAll();
    if (b->IsPlaying()) return 5;
    return 0;
  });
}

// Measures the tone at full volume once as a sound and once as music, then compares each case with
// its own reference. The ratios make the result independent of how loud the test files are.
TEST(Sound, VolumesOfChannelsMusicAndMasterMultiply) {
  ExpectOnDisk([](const std::string& out) {
    SoundManager manager;
    std::unique_ptr<SoundSample> tone(SoundSample::Load(InputStream(DataFile("tone.wav")), false, 1.0f));
    std::unique_ptr<Music> music(Music::Load(InputStream(DataFile("tone.ogg"))));
    if (!tone || !music) return 1;
    SoundSource source = tone->Play(true, false);
    const int sound_full = LoudnessNow(out);
    source.Stop();
    music->Play(0, true);
    const int music_full = LoudnessNow(out);
    music->Stop(0);
    // Also keeps the divisions below away from zero.
    if (sound_full < kHeard || music_full < kHeard) return 2;
    struct Case {
      const char* what;
      std::function<void()> set;
      bool is_music;
      float expected;
    };
    // The cases differ in whether a volume is set before or after playing starts, since both have
    // to work. In the last one both volumes apply: 0.5 * 0.5 = 0.25.
    const Case cases[] = {
        {"a playing channel's volume", [&] { (source = tone->Play(true, false)).SetVolume(0.25f); }, false,
         0.25f},
        {"the volume a sound starts with", [&] { source = tone->Play(true, false, 0.5f); }, false, 0.5f},
        {"the master volume over a sound", [&] { manager.SetVolume(0.5f), source = tone->Play(true, false); },
         false, 0.5f},
        {"the music's volume", [&] { music->SetVolume(0.5f), music->Play(0, true); }, true, 0.5f},
        {"the master volume over the music", [&] { manager.SetVolume(0.5f), music->Play(0, true); }, true,
         0.5f},
        {"both on a playing music, the master last",
         [&] { music->Play(0, true), music->SetVolume(0.5f), manager.SetVolume(0.5f); }, true, 0.25f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
      // Volumes outlast a stop, so both are put back before each case, or one case would scale the
      // next.
      manager.SetVolume(1.0f);
      music->SetVolume(1.0f);
      cases[i].set();
      float ratio = static_cast<float>(LoudnessNow(out)) /
                    static_cast<float>(cases[i].is_music ? music_full : sound_full);
      // In the music cases this handle is already stopped, and stopping it again does nothing.
      source.Stop();
      music->Stop(0);
      // The margin allows for rounding and timing yet keeps the expected values apart: 0.25
      // accepts 0.19 to 0.31, well short of 0.5.
      if (std::fabs(ratio - cases[i].expected) > 0.06f) {
        fprintf(stderr, "%s: %.3f of full, expected %.3f\n", cases[i].what, ratio, cases[i].expected);
        // Gives 10 to 15, clear of the step numbers 1 and 2 used above.
        return 10 + static_cast<int>(i);
      }
    }
    return 0;
  });
}

}  // namespace
