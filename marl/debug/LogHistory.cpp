#include "marl/debug/LogHistory.h"

#include <cstdio>

namespace marl {
namespace {

// Never destroyed: lines logged by exit-time clean-ups still have somewhere to go.
std::deque<std::string>& History() {
  static auto* history = new std::deque<std::string>;
  return *history;
}

}  // namespace

void HostLogListener(const std::string& line) {
  fputs(line.c_str(), stderr);
  std::deque<std::string>& history = History();
  history.push_back(line);
  if (history.size() > kLogHistoryLines) history.pop_front();
}

const std::deque<std::string>& LogHistory() { return History(); }

}  // namespace marl
