/*
 * Follows the growing file of SDL's disk audio driver to tell what is being played. Positions are
 * byte counts of the file, and waiting means polling its size until enough has been added.
 * IsSilent and LoudestSample then judge the raw bytes.
 */
#include "tests/support/DiskAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "marl/vesk/os/Os.h"
#include "tests/support/ChildProcess.h"

namespace testsupport {

size_t AudioFileSize(const std::string& path) { return ReadFile(path).size(); }

bool WaitForMoreAudio(const std::string& path, size_t bytes) {
  size_t target = AudioFileSize(path) + bytes;
  for (int waited = 0; waited < 5000; waited += 10) {
    if (AudioFileSize(path) >= target) return true;
    vesk::Os::Sleep(10);
  }
  return false;
}

std::string AudioFromNow(const std::string& path, double seconds) {
  const size_t kFrame = 4;
  // Rounded down to a whole frame, so the slice starts on a left sample.
  size_t now = AudioFileSize(path) / kFrame * kFrame;
  size_t bytes = static_cast<size_t>(seconds * kAudioBytesPerSecond) / kFrame * kFrame;
  if (!WaitForMoreAudio(path, bytes + kAudioMixLag)) return "";
  // The skipped lag was mixed before the call. For 0.1 s the wait is for 17640 + 16384 bytes,
  // which leaves at least 17640 after the skip.
  return ReadFile(path).substr(now + kAudioMixLag);
}

// An empty stretch shows nothing, silence least of all.
bool IsSilent(const std::string& raw) {
  return !raw.empty() && raw.find_first_not_of('\0') == std::string::npos;
}

int LoudestSample(const std::string& raw) {
  int loudest = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    // Joins the low and high byte, and the int16_t cast restores the sign. Held as int, -32768 has
    // the magnitude 32768 without overflow.
    int sample = static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(sample));
  }
  return loudest;
}

}  // namespace testsupport
