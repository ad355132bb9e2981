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
  return clip_x1_ < child->GetX() + child->GetWidth() && clip_y1_ < child->GetY() + child->GetHeight() &&
         clip_x2_ >= child->GetX() && clip_y2_ >= child->GetY();
}

void MultiParentFrame::Render() const {
  ForEachChild([this](const VeskFrame* child) {
    if (child->IsVisible() && OverlapsClip(child)) child->Render();
  });
}

bool MultiParentFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  bool consumed = false;
  ForEachChild([&](VeskFrame* child) {
    if (!child->IsOwnFocusFrame() && child->OnKeyEvent(event, gained_focus)) consumed = true;
  });
  return consumed;
}

void MultiParentFrame::Think(int dt) {
  ForEachChild([dt](VeskFrame* child) { child->Think(dt); });
}

void MultiParentFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                   int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  ForEachChild(
      [=](VeskFrame* child) { child->SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2); });
}

bool MultiParentFrame::IsFocusMagnet(const KeyEvent& event) const {
  bool magnet = false;
  ForEachChild([&](const VeskFrame* child) {
    if (!magnet && !child->IsOwnFocusFrame() && child->IsFocusMagnet(event)) magnet = true;
  });
  return magnet;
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

void MultiParentFrame::OnWindowResize(int width, int height) {
  DirtySize();
  ForEachChild([=](VeskFrame* child) { child->OnWindowResize(width, height); });
}

std::string MultiParentFrame::GetContextStringHelper(bool extend_down, bool extend_up,
                                                     const std::string& prefix) const {
  std::string text = VeskFrame::GetContextStringHelper(extend_down, extend_up, prefix);
  if (!extend_down) return text;
  for (ListId id = children_.first(); id != 0; id = children_.next(id)) {
    bool is_last = children_.next(id) == 0;
    text += children_[id]->GetContextStringHelper(true, false, prefix + (is_last ? " " : "|"));
  }
  return text;
}

void MultiParentFrame::SetWindow(VeskWindow* window) {
  VeskFrame::SetWindow(window);
  ForEachChild([window](VeskFrame* child) {
    if (child->GetWindow() != window) child->SetWindow(window);
  });
}

void MultiParentFrame::RegisterFocusFrames() {
  ForEachChild([](VeskFrame* child) { child->RegisterFocusFrames(); });
}

void MultiParentFrame::UnregisterFocusFrames() {
  ForEachChild([](VeskFrame* child) { child->UnregisterFocusFrames(); });
}

void MultiParentFrame::SetFocusFrame(FocusFrame* focus_frame) {
  VeskFrame::SetFocusFrame(focus_frame);
  ForEachChild([focus_frame](VeskFrame* child) { child->SetFocusFrame(focus_frame); });
}

void MultiParentFrame::NotifyFocusChange() {
  OnFocusChange();
  ForEachChild([](VeskFrame* child) { child->NotifyFocusChange(); });
}

}  // namespace vesk
