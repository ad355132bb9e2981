// A lost connection to the X server (the server ended or crashed). Xlib's default
// handler calls exit(), whose exit-time clean-up then waits for ever on the dead
// connection to destroy the window (at full CPU, deaf to SIGTERM); this handler says
// what happened and ends the process at once with a failure status.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

// Distinct from a crash's 1, so scripts that restart the program can tell.
constexpr int kExitDisplayLost = 3;

int OnDisplayLost(Display*) {
  static const char kMessage[] =
      "Lost the connection to the display (the X server ended); the program ends without saving its window "
      "state\n";
  // Only async-signal-safe calls: the connection may have broken anywhere.
  ssize_t written = write(STDERR_FILENO, kMessage, sizeof(kMessage) - 1);
  (void)written;
  _exit(kExitDisplayLost);
}

}  // namespace

void OsWatchDisplayConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnDisplayLost);
}

}  // namespace vesk
