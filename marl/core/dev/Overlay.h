// F11: an overlay in the top-left corner with the frame rate, a graph of the last 120
// frame times, the number of drawables the scripts show and the Lua memory in use.
#pragma once

namespace marl {

void ToggleOverlay();
// Takes the overlay away, at shutdown.
void DeleteOverlay();

}  // namespace marl
