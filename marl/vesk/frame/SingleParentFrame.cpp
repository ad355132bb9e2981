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
  child_ = nullptr;
  if (child != nullptr) child->SetParent(nullptr);
  return child;
}

bool SingleParentFrame::HasPlainChild() const { return child_ != nullptr && !child_->IsOwnFocusFrame(); }

std::string SingleParentFrame::GetType() const { return "SingleParentFrame"; }

void SingleParentFrame::Render() const {
  if (child_ != nullptr && child_->IsVisible()) child_->Render();
}

bool SingleParentFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  return HasPlainChild() && child_->OnKeyEvent(event, gained_focus);
}

void SingleParentFrame::Think(int dt) {
  if (child_ != nullptr) child_->Think(dt);
}

void SingleParentFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                    int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  if (child_ != nullptr) child_->SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
}

bool SingleParentFrame::IsFocusMagnet(const KeyEvent& event) const {
  return HasPlainChild() && child_->IsFocusMagnet(event);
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

void SingleParentFrame::OnWindowResize(int width, int height) {
  DirtySize();
  if (child_ != nullptr) child_->OnWindowResize(width, height);
}

std::string SingleParentFrame::GetContextStringHelper(bool extend_down, bool extend_up,
                                                      const std::string& prefix) const {
  std::string text = VeskFrame::GetContextStringHelper(extend_down, extend_up, prefix);
  if (extend_down && child_ != nullptr) text += child_->GetContextStringHelper(true, false, prefix + " ");
  return text;
}

void SingleParentFrame::SetWindow(VeskWindow* window) {
  VeskFrame::SetWindow(window);
  if (child_ != nullptr && child_->GetWindow() != window) child_->SetWindow(window);
}

void SingleParentFrame::RegisterFocusFrames() {
  if (child_ != nullptr) child_->RegisterFocusFrames();
}

void SingleParentFrame::UnregisterFocusFrames() {
  if (child_ != nullptr) child_->UnregisterFocusFrames();
}

void SingleParentFrame::SetFocusFrame(FocusFrame* focus_frame) {
  VeskFrame::SetFocusFrame(focus_frame);
  if (child_ != nullptr) child_->SetFocusFrame(focus_frame);
}

void SingleParentFrame::NotifyFocusChange() {
  OnFocusChange();
  if (child_ != nullptr) child_->NotifyFocusChange();
}

std::string EditableSingleParentFrame::GetType() const { return "EditableSingleParentFrame"; }

}  // namespace vesk
