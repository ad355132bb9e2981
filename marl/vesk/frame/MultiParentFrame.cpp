/*
 * Owns children under ids and is as large as the widest and the tallest of them. Drawing skips
 * children that are hidden or outside the clip rectangle. A child's parent link is cleared before
 * the child is deleted or handed back.
 */
#include "marl/vesk/frame/MultiParentFrame.h"

#include <algorithm>

namespace vesk {

MultiParentFrame::~MultiParentFrame() { ClearChildren(); }

ListId MultiParentFrame::AddChild(VeskFrame* frame) {
  DirtySize();
  ListId id = children_.push_back(frame);
  frame->SetParent(this);
  return id;
}

void MultiParentFrame::RemoveChild(ListId id) {
  VeskFrame* child = children_[id];
  child->SetParent(nullptr);
  delete child;
  children_.erase(id);
}

VeskFrame* MultiParentFrame::RemoveChildNoDelete(ListId id) {
  VeskFrame* child = children_[id];
  // The pointer is read first because erase resets the slot; from here on the caller owns the
  // child.
  children_.erase(id);
  child->SetParent(nullptr);
  return child;
}

void MultiParentFrame::ClearChildren() {
  ForEachChild([](VeskFrame* child) {
    child->SetParent(nullptr);
    delete child;
  });
  while (!children_.empty()) children_.erase(children_.first());
}

std::string MultiParentFrame::GetType() const { return "MultiParentFrame"; }

bool MultiParentFrame::OverlapsClip(const VeskFrame* child) const {
  // A child's far edge is exclusive and the clip's is inclusive: a child at 0 with width 10 misses
  // a clip starting at 10, but one at 10 meets a clip ending at 10.
  return clip_x1_ < child->GetX() + child->GetWidth() && clip_y1_ < child->GetY() + child->GetHeight() &&
         clip_x2_ >= child->GetX() && clip_y2_ >= child->GetY();
}

void MultiParentFrame::Render() const {
  ForEachChild([this](const VeskFrame* child) {
    if (child->IsVisible() && OverlapsClip(child)) child->Render();
  });
}

void MultiParentFrame::RecomputeSize(int rec_width, int rec_height) {
  width_ = 0;
  height_ = 0;
  ForEachChild([&](VeskFrame* child) {
    child->UpdateSize(rec_width, rec_height);
    width_ = std::max(width_, child->GetWidth());
    height_ = std::max(height_, child->GetHeight());
  });
}

}  // namespace vesk
