// Finds calls of free functions in the project's sources: those of the C library the
// project does not use (system, popen, sprintf, vsprintf, strcpy, strcat, and the
// temporary-file functions other than mkstemp: tmpnam, tempnam, mktemp, tmpfile), or
// any named set. Comments and literals are ignored, and so are members and
// declarations; the system object's accessor (system() with no argument, ->system(),
// vesk::system(), marl::system()) is not the C library's system.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace hygiene {

struct BannedCall {
  std::string name;
  int line;  // 1-based
};

// The source with every comment and the contents of every string and character
// literal (not their quotes) replaced by spaces; line breaks are kept.
std::string CodeOnly(const std::string& source);

std::vector<BannedCall> FindBannedCalls(const std::string& source);
// Calls of the free functions in `names`.
std::vector<BannedCall> FindCalls(const std::string& source, const std::set<std::string>& names);

// The C and C++ sources (.cpp, .h, .c, .cc, .hpp) under `root`, relative to it; build
// trees and hidden folders (.git) are skipped.
std::vector<std::string> SourceFiles(const std::string& root);

}  // namespace hygiene
