// The host's own thin layer over the operating system: the executable's path and
// size, the per-user settings folder, directories and temporary files.
#pragma once

#include <string>

#include "marl/os/SettingsDirectory.h"

namespace marl {

extern std::string directory_delimiter;

// The running executable, recorded by the start-up initializer (priority -100).
std::string GetExeName();
int GetExeSize();
// The folder holding the running executable, resolved from /proc/self/exe at each call
// (so it works before start-up too); the empty text when that link cannot be read.
std::string GetExeDirectory();

// Creates the settings directory and every missing level above it.
void MakeSettingsDirectory();
// 0 on success, -1 on failure (for example when it exists).
int MakeDirectory(const std::string& path);

// A new, empty, uniquely named file "qwr..." in $TMPDIR (else /tmp), readable only by
// the user; the empty text if none could be made.
std::string NewTempFileName();

}  // namespace marl
