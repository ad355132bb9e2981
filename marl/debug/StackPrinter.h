// Context notes that the crash handler prints, most recent first. They nest like
// scopes: each note must be destroyed while it is the most recent one.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace marl {

class StackPrinter {
 public:
  StackPrinter();
  StackPrinter(const StackPrinter&) = delete;
  StackPrinter& operator=(const StackPrinter&) = delete;
  virtual void Print() = 0;
  virtual ~StackPrinter();
};

class StackString : public StackPrinter {
 public:
  explicit StackString(std::string text) : text_(std::move(text)) {}
  void Print() override;

 private:
  std::string text_;
};

// The live notes, oldest first.
const std::vector<StackPrinter*>& DebugStack();

}  // namespace marl
