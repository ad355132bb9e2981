// The per-user settings folder. Kept apart from the rest of the host's OS layer, on
// the C library alone, so that the crash reporter program can share it.
#pragma once

#include <string>

namespace marl {

// $XDG_CONFIG_HOME (else ~/.config) followed by "/Quenwick/".
std::string GetSettingsDirectory();

}  // namespace marl
