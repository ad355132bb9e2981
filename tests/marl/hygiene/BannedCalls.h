// Finds calls of C library functions the project does not use: system, popen,
// sprintf, vsprintf, strcpy, strcat, and the temporary-file functions other than
// mkstemp (tmpnam, tempnam, mktemp, tmpfile). Comments and literals are ignored; the
// system object's accessor (system() with no argument, ->system(), vesk::system(),
// marl::system()) is not the C library's system.
#pragma once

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

}  // namespace hygiene
