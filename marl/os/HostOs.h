// The host's own thin layer over the operating system: the executable's path and
// size, the per-user settings folder, directories and temporary files.
#pragma once

#include <string>

namespace marl {

extern std::string directory_delimiter;

// The running executable, recorded by the start-up initializer (priority -100).
std::string GetExeName();
int GetExeSize();

// $XDG_CONFIG_HOME (else ~/.config) followed by "/Quenwick/".
std::string GetSettingsDirectory();
// Creates the settings directory and every missing level above it.
void MakeSettingsDirectory();
// 0 on success, -1 on failure (for example when it exists).
int MakeDirectory(const std::string& path);

// A new, empty, uniquely named file "qwr..." in $TMPDIR (else /tmp), readable only by
// the user; the empty text if none could be made.
std::string NewTempFileName();

}  // namespace marl
