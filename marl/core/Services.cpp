// The running program's window, system and input objects and its root tableau.
#include "marl/core/Services.h"

#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"

namespace marl {

vesk::TableauFrame* gRootTableau = nullptr;

vesk::VeskWindow* window() { return vesk::system()->window(); }
vesk::System* system() { return vesk::system(); }
vesk::Input* input() { return window()->input(); }

}  // namespace marl
