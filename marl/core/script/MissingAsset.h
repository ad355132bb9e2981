// The detail of the host error for an image or a sound a script asked for that cannot
// be loaded: the name as before (players' crash logs and the reporter match on it),
// then the script line and the files tried, relative to the game folder.
#pragma once

#include <string>

namespace marl {

// "absent\nmain.lua:12: cannot load data/absent.ogg or data/absent.wav", the position
// of the script running on the interpreter's main thread (inside a coroutine, the line
// that resumed it); left out when no script is running.
std::string DescribeMissingAsset(const std::string& name, const std::string& files_tried);

}  // namespace marl
