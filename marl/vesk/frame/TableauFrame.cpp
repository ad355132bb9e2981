#include "marl/vesk/frame/TableauFrame.h"

#include <algorithm>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/frame/FrameMath.h"

namespace vesk {

namespace {

// The share of the tableau's extent a child anchored at rel with justification
// justify can use without leaving it.
double OfferedFraction(float rel, float justify) {
  if (justify == 0) return 1.0 - rel;
  if (justify == 1) return rel;
  return std::min(static_cast<double>(rel) / justify, (1.0 - rel) / (1.0 - justify));
}

// dx = trunc(single(extent x rel) - child_extent x justify): the product is rounded to
// single precision before the subtraction.
int PlacementOffset(int extent, float rel, int child_extent, float justify) {
  float anchor = static_cast<float>(static_cast<double>(extent) * rel);
  return Trunc(static_cast<double>(anchor) - static_cast<double>(child_extent) * justify);
}

}  // namespace

TableauFrame::~TableauFrame() { ClearChildren(); }

ListId TableauFrame::AddChild(VeskFrame* frame, float rel_x, float rel_y, float horz_justify,
                              float vert_justify, int depth) {
  ListId result = MultiParentFrame::AddChild(frame);
  Placement pos;
  pos.horz_justify = horz_justify;
  pos.vert_justify = vert_justify;
  pos.rel_x = rel_x;
  pos.rel_y = rel_y;
  pos.depth = depth;
  pos.order_pos = static_cast<int>(ordered_children_.size());
  ordered_children_.push_back(result);
  order_dirty_ = true;
  VESK_ASSERT(ListId(child_pos_.push_back(pos)) == result);
  CompactOrder();
  return result;
}

ListId TableauFrame::AddChild(VeskFrame* frame, int depth) {
  return AddChild(frame, 0.5f, 0.5f, 0.5f, 0.5f, depth);
}

// A child's offered size depends on its position and justification, so a change lays
// it out again; setting the values it already has (a script moving a text to where it
// is, every frame) does not.
void TableauFrame::SetChildPosition(ListId id, float rel_x, float rel_y) {
  Placement& pos = child_pos_[id];
  if (pos.rel_x == rel_x && pos.rel_y == rel_y) return;
  pos.rel_x = rel_x;
  pos.rel_y = rel_y;
  GetChild(id)->DirtySize();
}

void TableauFrame::SetChildJustify(ListId id, float horz_justify, float vert_justify) {
  Placement& pos = child_pos_[id];
  if (pos.horz_justify == horz_justify && pos.vert_justify == vert_justify) return;
  pos.horz_justify = horz_justify;
  pos.vert_justify = vert_justify;
  GetChild(id)->DirtySize();
}

void TableauFrame::AppendToOrder(ListId id) {
  child_pos_[id].order_pos = static_cast<int>(ordered_children_.size());
  ordered_children_.push_back(id);
  order_dirty_ = true;
}

void TableauFrame::VacateOrderSlot(ListId id) {
  ordered_children_[child_pos_[id].order_pos] = 0;
  order_dirty_ = true;
}

void TableauFrame::SetChildDepth(ListId id, int depth) {
  MarkRedraw();
  VacateOrderSlot(id);
  child_pos_[id].depth = depth;
  AppendToOrder(id);
  CompactOrder();
}

void TableauFrame::MoveChild(ListId id, float rel_x, float rel_y, int depth) {
  SetChildDepth(id, depth);
  SetChildPosition(id, rel_x, rel_y);
}

void TableauFrame::RemoveChild(ListId id) {
  VacateOrderSlot(id);
  child_pos_.erase(id);
  MultiParentFrame::RemoveChild(id);
}

VeskFrame* TableauFrame::RemoveChildNoDelete(ListId id) {
  VacateOrderSlot(id);
  child_pos_.erase(id);
  return MultiParentFrame::RemoveChildNoDelete(id);
}

void TableauFrame::ClearChildren() {
  while (GetNumChildren() > 0) RemoveChild(GetFirstChildId());
}

std::string TableauFrame::GetType() const { return "TableauFrame"; }

void TableauFrame::CompactOrder() const {
  if (is_rendering_) return;
  if (ordered_children_.size() <= 2 * static_cast<size_t>(GetNumChildren()) + 16) return;
  size_t kept = 0;
  for (ListId id : ordered_children_) {
    if (id == 0) continue;
    child_pos_[id].order_pos = static_cast<int>(kept);
    ordered_children_[kept++] = id;
  }
  ordered_children_.resize(kept);
}

void TableauFrame::SortOrder() const {
  std::stable_sort(ordered_children_.begin(), ordered_children_.end(), [this](ListId a, ListId b) {
    if (a == 0) return false;
    if (b == 0) return true;
    return child_pos_[a].depth < child_pos_[b].depth;
  });
  ordered_children_.resize(GetNumChildren());
  for (size_t i = 0; i < ordered_children_.size(); ++i)
    child_pos_[ordered_children_[i]].order_pos = static_cast<int>(i);
  order_dirty_ = false;
}

void TableauFrame::Render() const {
  if (order_dirty_) SortOrder();
  // A child's Render may add, remove or re-order children (script callbacks, and the
  // garbage collector running inside them): removed ones leave a 0 behind and new
  // ones are appended past the part drawn now, so indices stay valid.
  is_rendering_ = true;
  size_t count = ordered_children_.size();
  for (size_t i = 0; i < count; ++i) {
    ListId id = ordered_children_[i];
    if (id == 0) continue;
    // No clip test: a tableau child may draw anywhere.
    const VeskFrame* child = GetChild(id);
    if (child->IsVisible()) child->Render();
  }
  is_rendering_ = false;
}

void TableauFrame::RecomputeSize(int rec_width, int rec_height) {
  width_ = rec_width;
  height_ = rec_height;
  for (ListId id = GetFirstChildId(); id != 0; id = GetNextChildId(id)) SizeChild(id, rec_width, rec_height);
}

void TableauFrame::SizeChild(ListId id, int width, int height) {
  const Placement& pos = child_pos_[id];
  double fx = OfferedFraction(pos.rel_x, pos.horz_justify);
  double fy = OfferedFraction(pos.rel_y, pos.vert_justify);
  GetChild(id)->UpdateSize(Trunc(width * fx), Trunc(height * fy));
}

void TableauFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                               int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  for (ListId id = GetFirstChildId(); id != 0; id = GetNextChildId(id)) {
    const Placement& pos = child_pos_[id];
    VeskFrame* child = GetChild(id);
    int dx = PlacementOffset(width_, pos.rel_x, child->GetWidth(), pos.horz_justify);
    int dy = PlacementOffset(height_, pos.rel_y, child->GetHeight(), pos.vert_justify);
    child->SetPosition(screen_x + dx, screen_y + dy, clip_x1, clip_y1, clip_x2, clip_y2);
  }
}

}  // namespace vesk
