/*
 * Passes what a container receives on to its children through VisitChildren, which the concrete
 * container supplies. Key events and focus questions skip children that are their own focus frame,
 * while thinking, positioning, resizing and focus registration go to every child. Where this frame
 * has state or a hook of its own, that comes before the children.
 */
#include "marl/vesk/frame/ParentFrame.h"

#include <vector>

namespace vesk {

// Key events and focus-magnet questions never cross into a nested focus frame.
bool ParentFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  // A consumed event does not stop the visit: each eligible child still gets it, and the result
  // tells whether one of them consumed it.
  bool consumed = false;
  VisitChildren([&](VeskFrame* child) {
    if (!child->IsOwnFocusFrame() && child->OnKeyEvent(event, gained_focus)) consumed = true;
  });
  return consumed;
}

// A focus frame answers for the frames inside it up to the next focus frame.
template <typename Test>
bool ParentFrame::AnyChildInFocusFrame(Test test) const {
  // The visit cannot be broken off, so the flag keeps the test from running on further children
  // after the first match.
  bool found = false;
  VisitChildren([&](const VeskFrame* child) {
    if (!found && !child->IsOwnFocusFrame() && test(child)) found = true;
  });
  return found;
}

bool ParentFrame::IsFocusMagnet(const KeyEvent& event) const {
  return AnyChildInFocusFrame([&event](const VeskFrame* child) { return child->IsFocusMagnet(event); });
}

bool ParentFrame::TakesKeyWithoutFocus(const KeyEvent& event) const {
  return AnyChildInFocusFrame(
      [&event](const VeskFrame* child) { return child->TakesKeyWithoutFocus(event); });
}

void ParentFrame::Think(int dt) {
  VisitChildren([dt](VeskFrame* child) { child->Think(dt); });
}

void ParentFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                              int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  // Each child gets this frame's own corner; containers that shift their child override this.
  VisitChildren(
      [&](VeskFrame* child) { child->SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2); });
}

void ParentFrame::OnWindowResize(int width, int height) {
  // Sizes may be fractions of the window's, so a resize invalidates them even when this frame
  // itself has not changed.
  DirtySize();
  VisitChildren([&](VeskFrame* child) { child->OnWindowResize(width, height); });
}

std::string ParentFrame::GetContextStringHelper(bool extend_down, bool extend_up,
                                                const std::string& prefix) const {
  std::string text = VeskFrame::GetContextStringHelper(extend_down, extend_up, prefix);
  if (!extend_down) return text;
  // The children are collected first because the last one is drawn differently: its prefix grows
  // by a blank, the others' by a bar. Under the prefix "|", two children get "||" and "| ".
  std::vector<const VeskFrame*> children;
  VisitChildren([&](const VeskFrame* child) { children.push_back(child); });
  for (size_t i = 0; i < children.size(); i++) {
    bool is_last = i + 1 == children.size();
    text += children[i]->GetContextStringHelper(true, false, prefix + (is_last ? " " : "|"));
  }
  return text;
}

void ParentFrame::SetWindow(FrameHost* window) {
  VeskFrame::SetWindow(window);
  VisitChildren([window](VeskFrame* child) {
    // A child that already has this window is skipped together with its subtree.
    if (child->GetWindow() != window) child->SetWindow(window);
  });
}

void ParentFrame::RegisterFocusFrames() {
  VisitChildren([](VeskFrame* child) { child->RegisterFocusFrames(); });
}

void ParentFrame::UnregisterFocusFrames() {
  VisitChildren([](VeskFrame* child) { child->UnregisterFocusFrames(); });
}

void ParentFrame::SetFocusFrame(FocusFrame* focus_frame) {
  VeskFrame::SetFocusFrame(focus_frame);
  VisitChildren([focus_frame](VeskFrame* child) { child->SetFocusFrame(focus_frame); });
}

void ParentFrame::NotifyFocusChange() {
  OnFocusChange();
  VisitChildren([](VeskFrame* child) { child->NotifyFocusChange(); });
}

}  // namespace vesk
