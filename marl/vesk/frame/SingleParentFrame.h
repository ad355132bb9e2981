// Containers of at most one child: the base of every decorator frame.
#pragma once

#include <string>

#include "marl/vesk/frame/ParentFrame.h"

namespace vesk {

class SingleParentFrame : public ParentFrame {
 public:
  explicit SingleParentFrame(VeskFrame* child);
  // Detaches and deletes the child.
  ~SingleParentFrame() override;

  std::string GetType() const override;
  void Render() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

  VeskFrame* GetChild() const { return child_; }

 protected:
  // Deletes the old child, if any, and adopts the new one.
  void SetChild(VeskFrame* child);
  // Hands the child back detached (null when there is none).
  VeskFrame* RemoveChildNoDelete();
  void VisitChildren(ChildVisitor visit) const override {
    if (child_ != nullptr) visit(child_);
  }

  VeskFrame* child_ = nullptr;
};

// A single-child frame whose child other owners may exchange.
class EditableSingleParentFrame : public SingleParentFrame {
 public:
  explicit EditableSingleParentFrame(VeskFrame* child) : SingleParentFrame(child) {}
  std::string GetType() const override;
  using SingleParentFrame::RemoveChildNoDelete;
  using SingleParentFrame::SetChild;
};

}  // namespace vesk
