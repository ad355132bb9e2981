/*
 * Owns at most one child and takes its size from it. Each change of child marks the size dirty and
 * keeps the child's parent pointer in step with child_. With no child, sizing falls back to
 * VeskFrame.
 */
#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

SingleParentFrame::SingleParentFrame(VeskFrame* child) { SetChild(child); }

SingleParentFrame::~SingleParentFrame() { SetChild(nullptr); }

void SingleParentFrame::SetChild(VeskFrame* child) {
  DirtySize();
  if (child_ != nullptr) {
    child_->SetParent(nullptr);
    delete child_;
  }
  child_ = child;
  if (child_ != nullptr) child_->SetParent(this);
}

VeskFrame* SingleParentFrame::RemoveChildNoDelete() {
  DirtySize();
  VeskFrame* child = child_;
  // Cleared so that the destructor no longer deletes the child, which now belongs to the caller.
  child_ = nullptr;
  if (child != nullptr) child->SetParent(nullptr);
  return child;
}

std::string SingleParentFrame::GetType() const { return "SingleParentFrame"; }

void SingleParentFrame::Render() const {
  if (child_ != nullptr && child_->IsVisible()) child_->Render();
}

void SingleParentFrame::RecomputeSize(int rec_width, int rec_height) {
  if (child_ == nullptr) {
    VeskFrame::RecomputeSize(rec_width, rec_height);
    return;
  }
  child_->UpdateSize(rec_width, rec_height);
  width_ = child_->GetWidth();
  height_ = child_->GetHeight();
}

std::string EditableSingleParentFrame::GetType() const { return "EditableSingleParentFrame"; }

}  // namespace vesk
