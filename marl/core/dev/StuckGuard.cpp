// The stuck-script guard: the watchdog thread, the stop signal's handler and the count
// hook that stops interpreted code.
#include "marl/core/dev/StuckGuard.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "marl/core/dev/DevMode.h"
#include "marl/core/dev/StuckRestart.h"
#include "marl/core/lua/CompiledCode.h"
#include "marl/core/lua/DebugHook.h"
#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"

namespace marl {

MARL_FLAG_FLOAT(stuck_limit, 30,
                "Seconds one call into the game may run before the program ends; 0: no limit");
MARL_FLAG_FLOAT(stuck_limit_dev, 5,
                "Development mode: seconds one call into the game may run before it is stopped; 0: no limit");

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStopSignal = SIGUSR1;
// How long the hook may take to show up before the call counts as compiled code (the
// hook runs at the next interpreted instruction, within microseconds).
constexpr auto kHookGrace = std::chrono::milliseconds(200);
// How long the watchdog waits for the main thread to stop in the signal handler (it
// does not when the call returned meanwhile, or has the signal blocked).
constexpr auto kParkWait = std::chrono::milliseconds(100);
// Development mode: a call still running this many limits after it started, which no
// stop reached (hooks are off in finalisers; a C function may be looped over), ends in
// a restart.
constexpr int kNoStopFactor = 2;
// How often the parked main thread looks whether it may go on.
constexpr long kParkPollNanoseconds = 1000 * 1000;

// The main thread's answer to a stage-2 signal.
enum ParkState { kParkIdle, kParkAsked, kParked };

// Shared with the signal handler: lock-free atomics, and plain data written before the
// signal is sent.
std::atomic<unsigned> gCallSeq{0};  // odd while a guarded call runs
std::atomic<unsigned> gStopSeq{0};  // the call the watchdog wants stopped
std::atomic<int> gStopStage{0};     // 1: set the hook; 2: park where it is
std::atomic<int> gPark{kParkIdle};
std::atomic<uintptr_t> gParkedPc{0};
std::atomic<bool> gEnding{false};  // outside development mode: the program is ending
std::atomic<bool> gHookSet{false};
std::atomic<lua_State*> gGuardedState{nullptr};
// The guarded call is lua_close: finalisers run there with hooks off, and the closing
// interpreter must not be read.
std::atomic<bool> gIsClosing{false};
const char* volatile gCallName = "";

// Main thread only.
int gDepth = 0;

bool gDevMode = false;
float gLimitSeconds = 0;
pthread_t gMainThread;
char gPosition[256];  // "main.lua:3", written by the hook, or by the watchdog while parked
char gMessage[512];   // the stuck error without its traceback

// Made by StartStuckGuard and deleted only by StopStuckGuard: a program that ends
// through exit() (Xlib does on a lost display) must not meet a joinable thread, or a
// mutex the thread still uses, among the static destructors.
struct Watchdog {
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::thread thread;
};
Watchdog* gWatchdog = nullptr;

void FormatMessage() {
  snprintf(gMessage, sizeof(gMessage), "%s: script stuck for more than %g s in %s", gPosition, gLimitSeconds,
           gCallName);
}

void LogFiring(const char* how) {
  VESK_LOG("stuck script: %s ran for more than %g s, %s at %s", gCallName, gLimitSeconds, how, gPosition);
}

[[noreturn]] void EndProgram(const char* text) {
  if (gEnding.exchange(true)) {
    for (;;) pause();  // the other thread is ending the program
  }
  HostError(__FILE__, __LINE__, "0", text);
}

// Registered with the debug hook by the signal; stays registered until the call
// returns, so that a script that catches the error meets it again at its next
// instruction.
void StuckHook(lua_State* L, lua_Debug* ar) {
  lua_getinfo(L, "Sl", ar);
  const bool first = gPosition[0] == '\0';
  if (first) FormatPosition(*ar, gPosition, sizeof(gPosition));
  FormatMessage();
  luaL_traceback(L, L, gMessage, 0);
  if (first) LogFiring(gDevMode ? "stopped" : "ending the program");
  if (!gDevMode) EndProgram(lua_tostring(L, -1));
  lua_error(L);
}

uintptr_t InterruptedPc(void* context) {
  const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
  return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<uintptr_t>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return 0;
#endif
}

// Stage 2 on the main thread: wait here, touching nothing, until the watchdog has
// looked at the interpreter (it then lets go, or replaces or ends the program).
// Async-signal-safe: atomics and nanosleep only.
void Park(uintptr_t pc) {
  gParkedPc.store(pc);
  int asked = kParkAsked;
  if (!gPark.compare_exchange_strong(asked, kParked)) return;  // the watchdog gave up
  const timespec poll = {0, kParkPollNanoseconds};
  while (gPark.load() == kParked) nanosleep(&poll, nullptr);
}

// The handler of kStopSignal, on the main thread. Acts only on the call the watchdog
// named, so a signal that arrives after that call returned does nothing.
void OnStopSignal(int, siginfo_t*, void* context) {
  const int saved_errno = errno;
  lua_State* L = gGuardedState.load();
  if (L != nullptr && gCallSeq.load() == gStopSeq.load()) {
    if (gStopStage.load() == 1) {
      if (!gHookSet.exchange(true)) RequestHook(L, HookClient::kStuckGuard, StuckHook);
    } else {
      Park(InterruptedPc(context));
    }
  }
  errno = saved_errno;
}

void Signal(unsigned seq, int stage) {
  gStopStage.store(stage);
  gStopSeq.store(seq);
  pthread_kill(gMainThread, kStopSignal);
}

// True when the main thread stopped in the handler within kParkWait.
bool ParkMainThread(unsigned seq) {
  gPark.store(kParkAsked);
  Signal(seq, 2);
  const Clock::time_point asked = Clock::now();
  while (gPark.load() != kParked && Clock::now() - asked < kParkWait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int still_asked = kParkAsked;
  return !gPark.compare_exchange_strong(still_asked, kParkIdle);
}

void ReleaseMainThread() { gPark.store(kParkIdle); }

// Stage 2 on the watchdog thread: compiled code (or a C function) never reaches the
// hook. With the main thread parked its interpreter is quiescent and can be read here.
// Compiled Lua code ends in a restart (development mode) or through the crash path,
// with the main thread still parked; in a C function the main thread goes on.
// Development mode, for a call that no stop reaches: a finaliser (LuaJIT runs them
// with hooks off), a C function looped over, the interpreter's closing. A new run of
// the program leaves all of it behind.
[[noreturn]] void RestartFromWatchdog(unsigned seq) {
  const bool parked = ParkMainThread(seq);
  (void)parked;  // a main thread that did not stop is replaced all the same
  if (gPosition[0] == '\0') snprintf(gPosition, sizeof(gPosition), "(not in Lua code)");
  FormatMessage();
  LogFiring("restarting the program");
  RestartWithStuckError(gMessage);
  VESK_LOG("stuck script: the restart failed (errno %d), ending the program", errno);
  EndProgram(gMessage);
}

void StopFromWatchdog(unsigned seq, bool* told_native) {
  if (!gDevMode && gEnding.load()) return;  // the hook is ending it already
  if (gIsClosing.load()) {
    snprintf(gPosition, sizeof(gPosition), "(closing)");
    if (gDevMode) RestartFromWatchdog(seq);
    FormatMessage();
    LogFiring("ending the program");
    EndProgram(gMessage);
  }
  const bool parked = ParkMainThread(seq);
  char where[sizeof(gPosition)];
  if (parked && ReadStoppedLuaPosition(gGuardedState.load(), gParkedPc.load(), where, sizeof(where))) {
    if (gPosition[0] == '\0') snprintf(gPosition, sizeof(gPosition), "%s", where);
    FormatMessage();
    if (gDevMode) {
      LogFiring("stopped in compiled code, restarting the program");
      RestartWithStuckError(gMessage);
      VESK_LOG("stuck script: the restart failed (errno %d), ending the program", errno);
    } else {
      LogFiring("ending the program");
    }
    EndProgram(gMessage);
  }
  if (parked) ReleaseMainThread();
  if (!gDevMode) {
    if (gPosition[0] == '\0') snprintf(gPosition, sizeof(gPosition), "(not in Lua code)");
    FormatMessage();
    LogFiring("ending the program");
    EndProgram(gMessage);
  }
  if (parked && !*told_native) {
    *told_native = true;
    // Straight to standard error: the log is the main thread's, which may be logging.
    fprintf(stderr, "stuck script: %s is inside a C function; it is stopped when that returns\n",
            static_cast<const char*>(gCallName));
  }
}

void Watch() {
  const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(gLimitSeconds));
  const auto tick = std::min(std::max(limit / 20, Clock::duration(std::chrono::milliseconds(10))),
                             Clock::duration(std::chrono::milliseconds(100)));
  unsigned seen = 0;
  Clock::time_point started, signalled;
  int stage = 0;
  bool told_native = false;
  std::unique_lock<std::mutex> lock(gWatchdog->mutex);
  while (!gWatchdog->wake.wait_for(lock, tick, [] { return gWatchdog->stop; })) {
    const unsigned seq = gCallSeq.load();
    const Clock::time_point now = Clock::now();
    if ((seq & 1) == 0 || seq != seen) {
      seen = seq;
      started = now;
      stage = 0;
      told_native = false;
      continue;
    }
    if (stage == 0 && now - started >= limit) {
      stage = 1;
      signalled = now;
      Signal(seq, 1);
    } else if (stage == 2 && gDevMode && now - started >= kNoStopFactor * limit) {
      RestartFromWatchdog(seq);
    } else if (stage >= 1 && now - signalled >= kHookGrace) {
      stage = 2;
      StopFromWatchdog(seq, &told_native);
      signalled = Clock::now();
    }
  }
}

}  // namespace

void StartStuckGuard() {
  gDevMode = IsDevMode();
  gLimitSeconds = gDevMode ? FLAGS_stuck_limit_dev : FLAGS_stuck_limit;
  if (!(gLimitSeconds > 0) || gWatchdog) return;
  gMainThread = pthread_self();
  struct sigaction action = {};
  action.sa_sigaction = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigaction(kStopSignal, &action, nullptr);
  gWatchdog = new Watchdog();
  gWatchdog->thread = std::thread(Watch);
}

void StopStuckGuard() {
  if (!gWatchdog) return;
  {
    std::lock_guard<std::mutex> lock(gWatchdog->mutex);
    gWatchdog->stop = true;
  }
  gWatchdog->wake.notify_one();
  gWatchdog->thread.join();
  delete gWatchdog;
  gWatchdog = nullptr;
}

void GuardedClose(lua_State* L) {
  if (!gWatchdog || gDepth > 0) {
    lua_close(L);
    return;
  }
  gDepth = 1;
  gPosition[0] = '\0';
  gCallName = "a finaliser while the game closed";
  gIsClosing.store(true);
  gCallSeq.fetch_add(1);
  lua_close(L);
  gCallSeq.fetch_add(1);
  gIsClosing.store(false);
  gDepth = 0;
  // The hook, if the signal set one, went with the interpreter.
  gHookSet.store(false);
}

int GuardedCall(lua_State* L, int args, int handler, const char* name) {
  if (!gWatchdog || gDepth > 0) return lua_pcall(L, args, 0, handler);
  gDepth = 1;
  gPosition[0] = '\0';
  gCallName = name;
  gGuardedState.store(L);
  gCallSeq.fetch_add(1);
  const int status = lua_pcall(L, args, 0, handler);
  // Signals from here on find the call over and do nothing.
  gCallSeq.fetch_add(1);
  gGuardedState.store(nullptr);
  gDepth = 0;
  if (gHookSet.exchange(false)) ReleaseHook(L, HookClient::kStuckGuard);
  return status;
}

}  // namespace marl
