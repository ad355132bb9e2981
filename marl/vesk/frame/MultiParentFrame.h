// Containers of any number of children under stable ids.
#pragma once

#include <string>

#include "marl/vesk/frame/IdList.h"
#include "marl/vesk/frame/VeskFrame.h"

namespace vesk {

class MultiParentFrame : public VeskFrame {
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
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void Think(int dt) override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  bool IsFocusMagnet(const KeyEvent& event) const override;
  void RecomputeSize(int rec_width, int rec_height) override;
  void OnWindowResize(int width, int height) override;
  std::string GetContextStringHelper(bool extend_down, bool extend_up,
                                     const std::string& prefix) const override;
  void SetWindow(VeskWindow* window) override;
  void RegisterFocusFrames() override;
  void UnregisterFocusFrames() override;
  void SetFocusFrame(FocusFrame* focus_frame) override;
  void NotifyFocusChange() override;

 protected:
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
