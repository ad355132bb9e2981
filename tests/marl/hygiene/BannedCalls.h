// Finds calls of free functions in C++ source: members (after "." or "->"),
// declarations ("Type name(...)"), comments and literals are ignored. On it, the
// search for C library functions the project does not use: system, popen, sprintf,
// vsprintf, strcpy, strcat, and the temporary-file functions other than mkstemp
// (tmpnam, tempnam, mktemp, tmpfile); the system object's accessor (system() with no
// argument, ->system(), vesk::system(), marl::system()) is not the C library's system.
#pragma once

#include <functional>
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

// A call as the scan meets it: the called name, and in the code-only text the index
// of the name's first character and of the "(" that opens its arguments.
struct CallSite {
  const std::string& code;
  const std::string& name;
  size_t start;
  size_t paren;
};

// The calls of free functions that `is_wanted` picks, in source order.
std::vector<BannedCall> FindCalls(const std::string& source,
                                  const std::function<bool(const CallSite&)>& is_wanted);

std::vector<BannedCall> FindBannedCalls(const std::string& source);

// "name:line " for each call, in order: what the tables of cases compare.
std::string NamesAndLines(const std::vector<BannedCall>& calls);

}  // namespace hygiene
