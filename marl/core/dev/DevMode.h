// The development mode (--dev): a script error shows an error screen and pauses the
// game instead of ending the program; F12 or a saved file reloads; Escape on the error
// screen quits. Without the flag nothing here changes what the program does.
#pragma once

#include <string>
#include <vector>

#include "marl/core/dev/Dev.h"

namespace marl {

// IsDevMode, ShowScriptError and IsGamePaused are in Dev.h.

// Starts watching the game's files, before the scripts first load (an error in them
// must not keep a later save from being seen).
void StartDevMode();

// Takes the error screen away, before a reload.
void ClearScriptError();

// Once a frame: in development mode, Escape on the error screen ends the program, and
// the result is true when the game's files changed and the scripts should be reloaded
// now, with the changed files (relative to the game folder) in `changed`.
bool DevModeThink(std::vector<std::string>* changed);
// Stops watching the files and takes the error screen away, at shutdown.
void DevModeShutDown();

}  // namespace marl
