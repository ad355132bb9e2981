// The restart that ends a call stuck in compiled Lua code in development mode. Such a
// call cannot be left safely (LuaJIT runs no hook in a trace), so the program runs
// itself again (execve of its own file): same process id, arguments and working
// folder, the stuck error in the environment variable PEBBLEFORD_STUCK_ERROR. The new
// run takes the variable out at once and, instead of loading the game, opens on the
// error screen with the message; a save or F12 then loads the game as after any
// script error. Nothing of the old interpreter is kept, so repeated stuck-and-fixed
// cycles do not add up.
#pragma once

#include <string>

namespace marl {

// First thing in HostMain: keeps a copy of the arguments (the flags take theirs out
// later) and takes out of the environment the error a restart carries.
void PrepareStuckRestart(int argc, char** argv);

// Replaces the program with a new run of itself carrying `message` (cut to 1024
// bytes): flushes the standard streams and closes every file above standard error.
// Returns only when that fails, with the program as it was. Called by the guard's
// watchdog thread while the main thread waits in a signal handler.
void RestartWithStuckError(const char* message);

// The error the program was restarted with: true and the message the first time after
// such a restart, false otherwise.
bool TakeStuckErrorOfRestart(std::string* message);

}  // namespace marl
