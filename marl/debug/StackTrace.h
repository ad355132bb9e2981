// The crash handler's stack trace: raw return addresses, or function names and source
// lines from the external addr2line and c++filt tools when the flag addr2line is on.
#pragma once

namespace marl {

constexpr int kMaxStackAddresses = 20;

void PrintStackTrace();

}  // namespace marl
