// Reading what SDL's disk audio driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE) wrote:
// the mix as 44100 stereo 16-bit frames a second, written at the pace of a real
// device. Bytes already in the file were mixed before the moment they are read.
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

constexpr size_t kAudioBytesPerSecond = 44100 * 2 * 2;
// Room for what the mixer and the file's buffer hold back.
constexpr size_t kAudioMixLag = 16384;

size_t AudioFileSize(const std::string& path);
// Waits (at most 5 s) until the driver has written `bytes` more past what it had.
bool WaitForMoreAudio(const std::string& path, size_t bytes);
// What is mixed from now on, at least `seconds` of it; empty when the driver stalls
// for 5 s.
std::string AudioFromNow(const std::string& path, double seconds);
// Not empty and all zero.
bool IsSilent(const std::string& raw);
// The largest magnitude of the 16-bit samples.
int LoudestSample(const std::string& raw);

}  // namespace testsupport
