#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "marl/vesk/os/Os.h"
#include "marl/vesk/sound/SoundManager.h"
#include "marl/vesk/sound/SoundSample.h"
#include "tests/support/ChildProcess.h"

using vesk::InputStream;
using vesk::SoundManager;
using vesk::SoundSample;
using vesk::SoundSource;

namespace {

std::string DataFile(const char* name) { return std::string(TEST_SOURCE_DIR) + "/vesk/sound/data/" + name; }

// Runs `body` in a child with the given audio driver; the child's exit code reports
// the first failed step (0 when all held).
testsupport::ChildResult WithDriver(const char* driver, const std::function<int()>& body,
                                   const char* disk_file = nullptr) {
  return testsupport::RunInChild([=] {
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (disk_file) setenv("SDL_DISKAUDIOFILE", disk_file, 1);
    _exit(body());
  });
}

TEST(Sound, LoadsWavAndOggAndRefusesBadData) {
  auto child = WithDriver("dummy", [] {
    SoundManager manager;
    if (!manager.IsInitialised()) return 1;
    if (SoundSample::Load(InputStream("/nonexistent.wav"), false, 1.0f)) return 2;
    if (SoundSample::Load(InputStream(DataFile("junk.wav")), false, 1.0f)) return 3;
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
    first.Stop();
    first.Resume();
    if (second.IsStopped() || !second.IsPaused()) return 8;
    if (!first.IsStopped()) return 9;
    manager.StopAll();
    if (!second.IsStopped()) return 10;
    // Overlapping plays of one sample use separate channels.
    SoundSource x = a->Play(false, false), y = a->Play(false, false);
    if (x.IsStopped() || y.IsStopped()) return 11;
    x.Stop();
    if (y.IsStopped()) return 12;
    return 0;
  });
  ASSERT_TRUE(child.exited) << child.err;
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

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

// The disk driver writes the mix to a file at the pace of a real device: 44100
// stereo 16-bit frames a second. Bytes already in the file were mixed before the
// moment they are read.
constexpr size_t kBytesPerSecond = 44100 * 2 * 2;
// Room for what the mixer and the file's buffer hold back.
constexpr size_t kMixLag = 16384;

size_t FileSize(const std::string& path) { return testsupport::ReadFile(path).size(); }

// Waits (at most 5 s) until the driver has written `bytes` more past what it had.
bool WaitForMoreAudio(const std::string& path, size_t bytes) {
  size_t target = FileSize(path) + bytes;
  for (int waited = 0; waited < 5000; waited += 10) {
    if (FileSize(path) >= target) return true;
    vesk::Os::Sleep(10);
  }
  return false;
}

bool IsSilent(const std::string& raw) { return raw.find_first_not_of('\0') == std::string::npos; }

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
        if (!WaitForMoreAudio(out, kBytesPerSecond / 2 + kMixLag)) return 2;
        if (!IsSilent(testsupport::ReadFile(out))) return 3;
        if (late.IsStopped() || late.IsPaused() || !own.IsPaused()) return 4;
        size_t resumed_at = FileSize(out);
        manager.ResumeAll();
        if (!own.IsPaused()) return 5;
        for (int waited = 0; !late.IsStopped() && waited < 3000; waited += 10) vesk::Os::Sleep(10);
        if (!late.IsStopped()) return 6;
        if (!WaitForMoreAudio(out, kBytesPerSecond / 2 + kMixLag)) return 7;
        std::string raw = testsupport::ReadFile(out);
        if (IsSilent(raw.substr(resumed_at))) return 8;  // the late sound is heard after all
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
        for (int waited = 0; !source.IsStopped() && waited < 3000; waited += 10) vesk::Os::Sleep(10);
        return source.IsStopped() ? 0 : 3;
      },
      out.c_str());
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
  std::string raw = testsupport::ReadFile(out);
  int loudest = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    int sample = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(sample));
  }
  return loudest;
}

TEST(Sound, PlayedSoundIsHeardAndMasterVolumeApplies) {
  int full = LoudestSampleWritten(1.0f);
  EXPECT_GT(full, 4000) << "a half-volume sine should be clearly audible";
  EXPECT_EQ(LoudestSampleWritten(0.0f), 0) << "master volume 0 silences everything";
}

}  // namespace
