/*
 * Millisecond clock and sleep built on the POSIX monotonic clock and nanosleep.
 */
#include <ctime>

#include "marl/vesk/os/Os.h"

namespace vesk {

int Os::GetTime() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  return static_cast<int>(ms);
}

void Os::Sleep(int ms) {
  if (ms <= 0) {
    // Sleep(0) gives up the time slice.
    timespec zero = {0, 0};
    nanosleep(&zero, nullptr);
    return;
  }
  timespec duration = {ms / 1000, (ms % 1000) * 1000000L};
  // An interrupted nanosleep writes back the time left, so a signal does not shorten the sleep.
  while (nanosleep(&duration, &duration) != 0) {
  }
}

}  // namespace vesk
