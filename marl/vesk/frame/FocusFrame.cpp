/*
 * Makes a subtree one unit of keyboard focus and links it to the window's focus layers. The window
 * decides which frame holds the focus and reports it through SetIsInFocus. Registration runs from
 * the outer frame inward, so an enclosing frame has its layer before a nested one compares against
 * it.
 */
#include "marl/vesk/frame/FocusFrame.h"

#include "marl/vesk/base/Log.h"
#include "marl/vesk/frame/FrameHost.h"

namespace vesk {

FocusFrame::FocusFrame(VeskFrame* child) : SingleParentFrame(nullptr) {
  // Set before the child is adopted, so the whole subtree takes this frame as theirs.
  focus_frame_ = this;
  SetChild(child);
}

FocusFrame::~FocusFrame() { SetChild(nullptr); }

void FocusFrame::DemandFocus() {
  VESK_ASSERT(window_ != 0);
  window_->SetFocusFrame(this, false);
}

FocusFrame* FocusFrame::GetEnclosingFocusFrame() const {
  return parent_ != nullptr ? parent_->GetFocusFrame() : nullptr;
}

// A frame counts as lying inside itself.
bool FocusFrame::LiesInside(const FocusFrame* outer) const {
  for (const FocusFrame* f = this; f != nullptr; f = f->GetEnclosingFocusFrame()) {
    if (f == outer) return true;
  }
  return false;
}

std::string FocusFrame::GetType() const { return "FocusFrame"; }

void FocusFrame::RegisterFocusFrames() {
  layer_ = window_->RegisterFocusFrame(this);
  FocusFrame* enclosing = GetEnclosingFocusFrame();
  if (enclosing != nullptr && enclosing->layer_ == layer_) {
    ++enclosing->num_nested_focus_frames_;
    // A container focus frame hands the focus to the first nested one registered.
    if (window_->GetLayerFocusFrame(layer_) == enclosing) window_->SetFocusFrame(this, false);
  }
  SingleParentFrame::RegisterFocusFrames();
}

void FocusFrame::UnregisterFocusFrames() {
  FocusFrame* enclosing = GetEnclosingFocusFrame();
  if (enclosing != nullptr && enclosing->layer_ == layer_) --enclosing->num_nested_focus_frames_;
  window_->UnregisterFocusFrame(this);
  SingleParentFrame::UnregisterFocusFrames();
}

// Ignores a focus frame handed down from above: this subtree keeps its own.
void FocusFrame::SetFocusFrame(FocusFrame*) {}

// Stops the notice here, because a nested focus frame has its own flag.
void FocusFrame::NotifyFocusChange() {}

void FocusFrame::SetIsInFocus(bool is_in_focus) {
  if (is_in_focus == is_in_focus_) return;
  // Stored before OnFocusChange, so handlers already see the new state.
  is_in_focus_ = is_in_focus;
  OnFocusChange();
  if (child_ != nullptr) child_->NotifyFocusChange();
}

}  // namespace vesk
