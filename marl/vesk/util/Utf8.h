// UTF-8 checks for text handed to the system (window titles): any byte sequence a
// script gives becomes valid UTF-8 before a library that expects it sees it.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// The text with every byte that does not begin a well-formed UTF-8 sequence (a stray
// continuation byte, a truncated, overlong or surrogate sequence, a code point above
// U+10FFFF) and every NUL byte replaced by U+FFFD; valid text comes back unchanged.
std::string ToValidUtf8(std::string_view text);

}  // namespace vesk
