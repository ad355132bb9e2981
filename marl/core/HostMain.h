// The host's main routine: boot, the frame loop that calls the game script once per
// frame, the F12 reload and the orderly shutdown.
#pragma once

#include <string>

namespace vesk {
class Input;
class System;
class TableauFrame;
class VeskWindow;
}  // namespace vesk

namespace marl {

// Holds every script drawable and render layer; owned by the window's frame tree.
extern vesk::TableauFrame* gRootTableau;

// Runs the program (or, for --new, makes a game folder) and returns its exit status.
int HostMain(const std::string& title, const std::string& font_file_name, int width, int height, int argc,
             char** argv);

vesk::VeskWindow* window();
vesk::System* system();
vesk::Input* input();

}  // namespace marl
