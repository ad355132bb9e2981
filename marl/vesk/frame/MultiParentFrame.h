// Containers of any number of children under stable ids.
#pragma once

#include <string>

#include "marl/vesk/frame/IdList.h"
#include "marl/vesk/frame/ParentFrame.h"

namespace vesk {

class MultiParentFrame : public ParentFrame {
 public:
  MultiParentFrame() = default;
  // Detaches and deletes every child.
  ~MultiParentFrame() override;

  // Takes ownership; the id stays valid until the child is removed.
  ListId AddChild(VeskFrame* frame);
  void RemoveChild(ListId id);
  VeskFrame* RemoveChildNoDelete(ListId id);
  void ClearChildren();

  VeskFrame* GetChild(ListId id) const { return children_[id]; }
  int GetNumChildren() const { return children_.size(); }
  // Iteration in insertion order; each returns 0 past the end.
  ListId GetFirstChildId() const { return children_.first(); }
  ListId GetNextChildId(ListId id) const { return children_.next(id); }
  ListId GetLastChildId() const { return children_.last(); }
  ListId GetPrevChildId(ListId id) const { return children_.prev(id); }

  std::string GetType() const override;
  void Render() const override;
  void RecomputeSize(int rec_width, int rec_height) override;

 protected:
  void VisitChildren(ChildVisitor visit) const override { ForEachChild(visit); }
  // True when the child's rectangle overlaps this frame's clip rectangle.
  bool OverlapsClip(const VeskFrame* child) const;

  // Visits the children in list order. The next id is taken before each visit, so that
  // a child may remove itself while it is being visited.
  template <typename Visit>
  void ForEachChild(Visit visit) const {
    for (ListId id = children_.first(); id != 0;) {
      ListId next = children_.next(id);
      visit(children_[id]);
      id = next;
    }
  }

 private:
  IdList<VeskFrame*> children_;
};

}  // namespace vesk
