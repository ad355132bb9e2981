// Stop requests from outside (SIGTERM from a desktop logging out, SIGINT from Ctrl-C):
// the first becomes an orderly close of every window at the next pump, as the close
// button's is; a second one, while the program is still running (a script stuck in a
// loop pumps no events), ends the process at once with the signal's default action.
// SDL's own handlers are left out (they queue a quit event from the handler and
// cannot end a program that does not pump).
#include <signal.h>

#include <atomic>

#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

std::atomic<int> gStopRequests{0};
std::atomic<bool> gStopHandled{false};

void OnStopSignal(int signal_number) {
  if (gStopRequests.fetch_add(1) == 0) return;
  // Async-signal-safe: put the default action back and deliver the signal again.
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  raise(signal_number);
}

}  // namespace

void OsInstallStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void OsHandleStopRequest() {
  if (gStopRequests.load() == 0 || gStopHandled.exchange(true)) return;
  OsRequestCloseOfAllWindows();
}

}  // namespace vesk
