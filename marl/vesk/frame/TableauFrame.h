// A container that places each child at a point given as a fraction of its own size
// and draws the children in depth order.
#pragma once

#include <string>
#include <vector>

#include "marl/vesk/frame/MultiParentFrame.h"

namespace vesk {

class TableauFrame : public MultiParentFrame {
 public:
  TableauFrame() = default;
  ~TableauFrame() override;

  // The child's point (horz_justify x child width, vert_justify x child height) is put
  // on the tableau's point (rel_x x width, rel_y x height); higher depths draw later.
  ListId AddChild(VeskFrame* frame, float rel_x, float rel_y, float horz_justify, float vert_justify,
                  int depth);
  // Centred.
  ListId AddChild(VeskFrame* frame, int depth);
  void SetChildPosition(ListId id, float rel_x, float rel_y);
  void SetChildJustify(ListId id, float horz_justify, float vert_justify);
  // Also puts the child last among those of its depth.
  void SetChildDepth(ListId id, int depth);
  void MoveChild(ListId id, float rel_x, float rel_y, int depth);
  void RemoveChild(ListId id);
  VeskFrame* RemoveChildNoDelete(ListId id);
  void ClearChildren();

  float GetChildX(ListId id) const { return child_pos_[id].rel_x; }
  float GetChildY(ListId id) const { return child_pos_[id].rel_y; }
  float GetChildHorzJustify(ListId id) const { return child_pos_[id].horz_justify; }
  float GetChildVertJustify(ListId id) const { return child_pos_[id].vert_justify; }
  int GetChildDepth(ListId id) const { return child_pos_[id].depth; }

  std::string GetType() const override;
  void Render() const override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;
  // Gives one child the size it gets in a tableau of this size, as RecomputeSize does
  // for each; for asking a child's size before the next layout.
  void SizeChild(ListId id, int width, int height);

 private:
  struct Placement {
    float horz_justify = 0;
    float vert_justify = 0;
    float rel_x = 0;
    float rel_y = 0;
    int depth = 0;
    int order_pos = 0;  // index in ordered_children_
  };

  // Puts the id at the end of the drawing order.
  void AppendToOrder(ListId id);
  void VacateOrderSlot(ListId id);
  // Sorts the drawing order by depth, keeping the order of equal depths.
  void SortOrder() const;
  // Drops vacated slots when they pile up between renders; keeps the relative order.
  void CompactOrder() const;

  // One record per child, under the child's id. Mutable because drawing re-sorts.
  mutable IdList<Placement> child_pos_;
  // Children in drawing order; 0 marks a vacated slot.
  mutable std::vector<ListId> ordered_children_;
  mutable bool order_dirty_ = false;
  mutable bool is_rendering_ = false;
};

}  // namespace vesk
