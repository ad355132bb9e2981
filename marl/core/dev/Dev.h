// What the rest of the host asks of the developer aids: whether development mode is
// on, whether a script error has paused the game, and showing a script error. The one
// header of core/dev/ that core/script/ includes.
#pragma once

#include <string>

namespace marl {

// The program runs with --dev.
bool IsDevMode();

// Shows the error screen with `error` (the message and its traceback) and pauses the
// game until the next load. A second error before then keeps the first on screen.
void ShowScriptError(const std::string& error);
// True from a script error until the scripts are loaded again.
bool IsGamePaused();

}  // namespace marl
