#include "marl/core/dev/StuckGuard.h"

#include <fcntl.h>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "marl/core/dev/DevMode.h"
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
// Outside development mode, how long the watchdog waits for the main thread to say
// where compiled code was before it ends the program anyway.
constexpr auto kPositionWait = std::chrono::milliseconds(100);

// Shared with the signal handler: lock-free atomics and plain data written before the
// signal is sent.
std::atomic<unsigned> gCallSeq{0};  // odd while a guarded call runs
std::atomic<unsigned> gStopSeq{0};  // the call the watchdog wants stopped
std::atomic<int> gStopStage{0};     // 1: set the hook; 2: jump out of compiled code
std::atomic<bool> gPositionReady{false};
std::atomic<bool> gSawNativeCode{false};
std::atomic<bool> gEnding{false};  // outside development mode: the program is ending
std::atomic<bool> gHookSet{false};
lua_State* volatile gGuardedState = nullptr;
const char* volatile gCallName = "";
sigjmp_buf gJumpOut;

// Main thread only.
int gDepth = 0;
lua_Hook gScriptHook = nullptr;
int gScriptHookMask = 0;
int gScriptHookCount = 0;

bool gDevMode = false;
float gLimitSeconds = 0;
pthread_t gMainThread;
char gPosition[256];  // "main.lua:3", written by the hook or the handler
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

void WritePosition(lua_Debug* ar) {
  if (ar->currentline > 0) {
    snprintf(gPosition, sizeof(gPosition), "%s:%d", ar->short_src, ar->currentline);
  } else {
    snprintf(gPosition, sizeof(gPosition), "%s", ar->short_src);
  }
}

[[noreturn]] void EndProgram(const char* text) {
  if (gEnding.exchange(true)) {
    for (;;) pause();  // the other thread is ending the program
  }
  HostError(__FILE__, __LINE__, "0", text);
}

// Set on the state by the signal; stays set until the call returns, so that a script
// that catches the error meets it again at its next instruction. Only the count mask:
// a call hook would also fire in the C message handler and turn the error into "error
// in error handling".
void StuckHook(lua_State* L, lua_Debug* ar) {
  lua_getinfo(L, "Sl", ar);
  const bool first = gPosition[0] == '\0';
  if (first) WritePosition(ar);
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

uintptr_t ParseHex(const char** p) {
  uintptr_t value = 0;
  for (;; ++*p) {
    char c = **p;
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return value;
    value = value * 16 + static_cast<uintptr_t>(digit);
  }
}

// One line of /proc/self/maps: true when it maps `pc` as LuaJIT's code, that is
// executable and either the LuaJIT library or anonymous (the traces' machine code).
bool LineMapsLuaCode(const char* line, uintptr_t pc) {
  const char* p = line;
  uintptr_t start = ParseHex(&p);
  if (*p++ != '-') return false;
  uintptr_t end = ParseHex(&p);
  if (pc < start || pc >= end || *p++ != ' ') return false;
  if (strlen(p) < 4 || p[2] != 'x') return false;
  for (int field = 0; field < 4; ++field) {  // perms, offset, device, inode
    while (*p && *p != ' ') ++p;
    while (*p == ' ') ++p;
  }
  return *p == '\0' || strstr(p, "libluajit") != nullptr;
}

// Async-signal-safe: open, read and close, and parsing in a fixed buffer.
bool IsLuaCode(uintptr_t pc) {
  if (pc == 0) return false;
  int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  size_t used = 0;
  bool found = false;
  for (;;) {
    ssize_t got = read(fd, buffer + used, sizeof(buffer) - 1 - used);
    if (got <= 0) break;
    used += static_cast<size_t>(got);
    buffer[used] = '\0';
    char* line = buffer;
    for (char* newline; !found && (newline = strchr(line, '\n')) != nullptr; line = newline + 1) {
      *newline = '\0';
      found = LineMapsLuaCode(line, pc);
    }
    if (found) break;
    used = static_cast<size_t>(buffer + used - line);
    memmove(buffer, line, used);
    if (used == sizeof(buffer) - 1) used = 0;  // a line longer than the buffer: skipped
  }
  close(fd);
  return found;
}

// The handler of kStopSignal, on the main thread. Acts only on the call the watchdog
// named, so a signal that arrives after that call returned does nothing.
void OnStopSignal(int, siginfo_t*, void* context) {
  const int saved_errno = errno;
  lua_State* L = gGuardedState;
  if (L != nullptr && gCallSeq.load() == gStopSeq.load()) {
    if (gStopStage.load() == 1) {
      // LuaJIT documents lua_sethook as safe to call from a signal handler (its own
      // interpreter stops on Ctrl-C this way).
      if (!gHookSet) {
        gScriptHook = lua_gethook(L);
        gScriptHookMask = lua_gethookmask(L);
        gScriptHookCount = lua_gethookcount(L);
        gHookSet = true;
        lua_sethook(L, StuckHook, LUA_MASKCOUNT, 1);
      }
    } else if (!IsLuaCode(InterruptedPc(context))) {
      gSawNativeCode.store(true);
    } else {
      // A trace entered from a hot loop leaves the loop's frame and position in the
      // state (the interpreter saves both before it records), and the trace changes
      // neither, so they can be read here.
      lua_Debug ar;
      if (gPosition[0] == '\0' && lua_getstack(L, 0, &ar) && lua_getinfo(L, "Sl", &ar)) WritePosition(&ar);
      if (gPosition[0] == '\0') snprintf(gPosition, sizeof(gPosition), "(compiled code)");
      gPositionReady.store(true);
      if (gDevMode) siglongjmp(gJumpOut, 1);
    }
  }
  errno = saved_errno;
}

void Signal(unsigned seq, int stage) {
  gStopStage.store(stage);
  gStopSeq.store(seq);
  pthread_kill(gMainThread, kStopSignal);
}

// Outside development mode: compiled code (or a C function) never reaches the hook. The
// crash path runs on this thread, while the main thread stays in the script (it logs
// nothing there).
void EndFromWatchdog(unsigned seq) {
  if (gEnding.load()) return;  // the hook is ending it already
  Signal(seq, 2);
  const Clock::time_point asked = Clock::now();
  while (!gPositionReady.load() && Clock::now() - asked < kPositionWait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!gPositionReady.load()) snprintf(gPosition, sizeof(gPosition), "(not in Lua code)");
  FormatMessage();
  LogFiring("ending the program");
  EndProgram(gMessage);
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
    } else if (stage >= 1 && now - signalled >= kHookGrace) {
      stage = 2;
      signalled = now;
      if (!gDevMode) {
        EndFromWatchdog(seq);
        continue;
      }
      Signal(seq, 2);
      if (gSawNativeCode.load() && !told_native) {
        told_native = true;
        // Straight to standard error: the log is the main thread's, which may be logging.
        fprintf(stderr, "stuck script: %s is inside a C function; it is stopped when that returns\n",
                static_cast<const char*>(gCallName));
      }
    }
  }
}

void EndCall() {
  gCallSeq.fetch_add(1);
  gGuardedState = nullptr;
  gDepth = 0;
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

// Nothing with a destructor lives between the sigsetjmp here and the Lua code the jump
// leaves: the frames skipped are lua_pcall's, the script's, and the host's C functions
// that call back into Lua (the held-handler trampoline, print's tostring calls, the
// finaliser guard, the traceback handler), none of which holds a C++ object across the
// call. The jump is taken only where the interrupted instruction is LuaJIT's and no
// interpreted instruction ran for kHookGrace, which in practice is a trace; a bound C++
// function that kept calling into LuaJIT's C API for that long would be skipped too
// (none does), and so would a GL call stuck that long in Mesa's own generated code
// (also anonymous executable memory). The state the jump leaves is never used again.
int GuardedCall(lua_State* L, int args, int handler, const char* name) {
  if (!gWatchdog || gDepth > 0) return lua_pcall(L, args, 0, handler);
  gDepth = 1;
  gPosition[0] = '\0';
  gPositionReady.store(false);
  gSawNativeCode.store(false);
  gCallName = name;
  gGuardedState = L;
  // No signal mask saved: that would be a system call on every frame. The handler's
  // signal stays blocked after the jump, and is unblocked by hand.
  if (sigsetjmp(gJumpOut, 0) != 0) {
    EndCall();
    gHookSet.store(false);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, kStopSignal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    FormatMessage();
    LogFiring("stopped in compiled code (the interpreter is replaced)");
    return kCallAbandoned;
  }
  gCallSeq.fetch_add(1);
  const int status = lua_pcall(L, args, 0, handler);
  EndCall();
  if (gHookSet.exchange(false) && lua_gethook(L) == StuckHook) {
    lua_sethook(L, gScriptHook, gScriptHookMask, gScriptHookCount);
  }
  return status;
}

const char* StuckMessage() { return gMessage; }

}  // namespace marl
