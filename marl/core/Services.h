// What the host's parts reach through the one running program: the window, the system
// object, the input object, and the tableau that holds the script drawables. Valid
// once the host has booted (HostMain.h).
#pragma once

namespace vesk {
class Input;
class System;
class TableauFrame;
class VeskWindow;
}  // namespace vesk

namespace marl {

// Holds every script drawable and render layer; owned by the window's frame tree.
extern vesk::TableauFrame* gRootTableau;

vesk::VeskWindow* window();
vesk::System* system();
vesk::Input* input();

}  // namespace marl
