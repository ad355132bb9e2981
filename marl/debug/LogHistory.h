// The host's log listener: every finished log line goes to standard error and into a
// bounded history that the crash handler writes into its dump.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace marl {

constexpr size_t kLogHistoryLines = 10000;

// Install with vesk::SetLogListener(HostLogListener, false) before the first log line.
void HostLogListener(const std::string& line);

// The most recent kLogHistoryLines lines, oldest first.
const std::deque<std::string>& LogHistory();

}  // namespace marl
