// The host's main routine: boot, the frame loop that calls the game script once per
// frame, the F12 reload and the orderly shutdown. Only the entry point calls it; the
// rest of the host reaches the running program through Services.h.
#pragma once

#include <string>

namespace marl {

// Runs the program (or, for --new, makes a game folder) and returns its exit status.
int HostMain(const std::string& title, const std::string& font_file_name, int width, int height, int argc,
             char** argv);

}  // namespace marl
