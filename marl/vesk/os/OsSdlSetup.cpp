// Start-up and shut-down of the SDL layer, and the event clock.
#include <dlfcn.h>

#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

int gEventTimeOrigin = 0;
bool gIsVideoUp = false;

// Differences of wrapping millisecond clocks, without signed overflow.
int ClockDifference(int later, int earlier) {
  return static_cast<int>(static_cast<unsigned>(later) - static_cast<unsigned>(earlier));
}

}  // namespace

void Os::Init() {
  OsInstallStopSignals();
  SDL_Init(SDL_INIT_EVENTS);
}

void Os::ShutDown() {
  gIsVideoUp = false;
  SDL_Quit();
}

void Os::SetEventTimeOrigin(int os_time) { gEventTimeOrigin = os_time; }

int OsEventTimeNow() { return ClockDifference(Os::GetTime(), gEventTimeOrigin); }

int OsEventTimeFromTicks(uint32_t ticks) {
  int now = OsEventTimeNow();
  int age = static_cast<int>(SDL_GetTicks() - ticks);
  // SDL's ticks and our clock are read at slightly different moments; an event never
  // lies in the future.
  if (age < 0) age = 0;
  return ClockDifference(now, age);
}

bool OsEnsureVideo() {
  if (gIsVideoUp) return true;
#ifdef MARL_SANITIZED
  // LeakSanitizer needs Mesa's driver to stay loaded until the process ends.
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
  gIsVideoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (gIsVideoUp) OsWatchDisplayConnection();
  return gIsVideoUp;
}

}  // namespace vesk
