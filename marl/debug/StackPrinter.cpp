#include "marl/debug/StackPrinter.h"

#include <algorithm>

#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"

namespace marl {
namespace {

// Never destroyed, so notes that are static objects can leave it at exit.
std::vector<StackPrinter*>& dbgstack() {
  static auto* stack = new std::vector<StackPrinter*>;
  return *stack;
}

}  // namespace

StackPrinter::StackPrinter() { dbgstack().push_back(this); }

StackPrinter::~StackPrinter() {
  std::vector<StackPrinter*>& stack = dbgstack();
  if (!stack.empty() && stack.back() == this) {
    stack.pop_back();
    return;
  }
  // Half destroyed, this note can no longer print itself: take it off before the
  // crash handler walks the stack.
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  HostError(__FILE__, __LINE__, "dbgstack.back() == this");
}

void StackString::Print() { VESK_LOG("  %s", text_.c_str()); }

const std::vector<StackPrinter*>& DebugStack() { return dbgstack(); }

}  // namespace marl
