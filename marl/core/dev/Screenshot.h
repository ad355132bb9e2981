// F10: the window's next frame saved as "screenshot-<date>-<time>.png" in the game
// folder, its name logged.
#pragma once

#include <ctime>
#include <string>

namespace marl {

// The file name for a screenshot taken at `when`; "-2", "-3", ... are added when the
// name is taken already.
std::string ScreenshotName(std::time_t when);
void SaveScreenshotOfNextFrame();

}  // namespace marl
