// `pebbleford --new DIR`: makes a runnable game folder from the template shipped with
// the program, without opening a window. The template, the default font and the
// fallback wrapper are found in share/pebbleford beside the executable (the build
// tree) or in ../share/pebbleford (an installed program).
#pragma once

#include <string>

namespace marl {

// True when the command line asks for a new game ("--new DIR" or "--new=DIR").
bool IsNewGameCommand(int argc, char** argv);

// Carries out that command and returns the exit status: 0 when the folder was made,
// 2 for a bad command line or a folder that exists and is not empty (nothing is
// changed then), 1 when the template is missing or a file cannot be written. What was
// made, or what went wrong and with which path, is printed.
int RunNewGameCommand(int argc, char** argv);

// For a file every game folder has (the font, the wrapper) that is missing: where it
// was looked for and how to make a game folder, as
// "looked for Linds.ttf in the game folder /home/me/x\nmake a game folder with:
// pebbleford --new mygame". `file` is relative to the game folder (the current one).
std::string DescribeMissingGameFile(const std::string& file);

}  // namespace marl
