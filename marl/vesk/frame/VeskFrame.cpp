/*
 * Gives frames their default behaviour for layout, hit testing, focus and tree links. A parent
 * offers a size through UpdateSize, which calls RecomputeSize only when the offer differs from the
 * last one or DirtySize has reset it; SetPosition then stores the place and clip rectangle. The
 * pair old_rec_width_ and old_rec_height_ carries that state, with -1 standing for dirty.
 * SetParent links a frame into the tree and takes over the window and focus frame of the new
 * parent.
 */
#include "marl/vesk/frame/VeskFrame.h"

#include <algorithm>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/FrameMath.h"

namespace vesk {

VeskFrame::VeskFrame() { DirtySize(); }

VeskFrame::~VeskFrame() {
  VESK_ASSERT(GetParent() == 0);
  // Pending pings hold a bare pointer to their frame, so they must go before the frame does.
  DeletePendingPingsOf(this);
  MarkRedraw();
}

std::string VeskFrame::GetType() const { return "VeskFrame"; }

bool VeskFrame::OnKeyEvent(const KeyEvent&, bool) { return false; }

void VeskFrame::Think(int) {}

void VeskFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) {
  // Layout places every frame every pass; only a new place changes the picture.
  if (screen_x != x_ || screen_y != y_ || clip_x1 != clip_x1_ || clip_y1 != clip_y1_ || clip_x2 != clip_x2_ ||
      clip_y2 != clip_y2_) {
    MarkRedraw();
  }
  x_ = screen_x;
  y_ = screen_y;
  clip_x1_ = clip_x1;
  clip_y1_ = clip_y1;
  clip_x2_ = clip_x2;
  clip_y2_ = clip_y2;
}

bool VeskFrame::IsFocusMagnet(const KeyEvent&) const { return false; }

bool VeskFrame::TakesKeyWithoutFocus(const KeyEvent&) const { return false; }

bool VeskFrame::IsPointVisible(int x, int y) const {
  // Both ends are inclusive: with x_ 10 and width_ 5 the frame covers 10 to 14, cut down further
  // by the clip rectangle. A zero width makes the range empty.
  return std::max(x_, clip_x1_) <= x && x <= std::min(x_ + width_ - 1, clip_x2_) &&
         std::max(y_, clip_y1_) <= y && y <= std::min(y_ + height_ - 1, clip_y2_);
}

bool VeskFrame::IsPointVisibleInFocusFrame(int x, int y) const {
  if (focus_frame_ != nullptr) return focus_frame_->IsPointVisible(x, y);
  return IsPointVisible(x, y);
}

void VeskFrame::RecomputeSize(int rec_width, int rec_height) {
  width_ = rec_width;
  height_ = rec_height;
}

void VeskFrame::OnChildPing(VeskFrame*, int x1, int y1, int x2, int y2, bool center) {
  NewAbsolutePing(x1, y1, x2, y2, center);
}

void VeskFrame::OnFocusChange() {}

void VeskFrame::OnWindowResize(int, int) { DirtySize(); }

std::string VeskFrame::GetContextStringHelper(bool, bool extend_up, const std::string& prefix) const {
  std::string text;
  if (extend_up && parent_ != nullptr) text += parent_->GetContextStringHelper(false, true, "");
  if (!prefix.empty()) text += Format("%s+", prefix.substr(0, prefix.size() - 1).c_str());
  text += Format("%s: (%d, %d) - (%d, %d)\n", GetType().c_str(), x_, y_, GetX2(), GetY2());
  return text;
}

void VeskFrame::SetWindow(FrameHost* window) { window_ = window; }

void VeskFrame::RegisterFocusFrames() {}

void VeskFrame::UnregisterFocusFrames() {}

void VeskFrame::SetFocusFrame(FocusFrame* focus_frame) { focus_frame_ = focus_frame; }

void VeskFrame::NotifyFocusChange() { OnFocusChange(); }

bool VeskFrame::IsInFocus() const { return focus_frame_ != nullptr && focus_frame_->is_in_focus_; }

bool VeskFrame::IsOwnFocusFrame() const {
  return focus_frame_ != nullptr && static_cast<const VeskFrame*>(focus_frame_) == this;
}

bool VeskFrame::IsPrimaryFocus() const {
  return IsInFocus() && focus_frame_->CanBePrimaryFocus() && x_ == focus_frame_->GetX() &&
         y_ == focus_frame_->GetY() && width_ == focus_frame_->GetWidth() &&
         height_ == focus_frame_->GetHeight();
}

void VeskFrame::UpdateSize(int rec_width, int rec_height) {
  if (old_rec_width_ == rec_width && old_rec_height_ == rec_height) return;
  MarkRedraw();
  // The raised size goes to RecomputeSize but the raw offer is remembered: 0 x 20 is laid out as 1
  // x 20, and a repeated 0 x 20 returns early.
  RecomputeSize(std::max(rec_width, 1), std::max(rec_height, 1));
  old_rec_width_ = rec_width;
  old_rec_height_ = rec_height;
}

void VeskFrame::DirtySize() {
  MarkRedraw();
  old_rec_width_ = -1;
  old_rec_height_ = -1;
  // Stopping at a dirty parent relies on its own ancestors being dirty already.
  if (parent_ != nullptr && parent_->old_rec_width_ != -1) parent_->DirtySize();
}

void VeskFrame::SetToMaxSize(int max_width, int max_height, float aspect_ratio) {
  width_ = max_width;
  height_ = Trunc(max_width / static_cast<double>(aspect_ratio) + 0.5);
  // For a 200 x 100 box and ratio 1.5 the full width needs height 133, too much, so the height
  // becomes 100 and the width 150.
  if (max_height < height_) {
    height_ = max_height;
    width_ = Trunc(static_cast<double>(aspect_ratio) * max_height + 0.5);
  }
}

void VeskFrame::SetParent(VeskFrame* parent) {
  MarkRedraw();
  bool was_in_focus = IsInFocus();
  // Unregistering runs while window_, parent_ and the focus frame still hold their old values;
  // registering below waits until all three are new.
  if (window_ != nullptr) UnregisterFocusFrames();
  SetFocusFrame(parent != nullptr ? parent->focus_frame_ : nullptr);
  FrameHost* new_window = parent != nullptr ? parent->window_ : nullptr;
  if (new_window != window_) SetWindow(new_window);
  parent_ = parent;
  if (window_ != nullptr) RegisterFocusFrames();
  if (IsInFocus() != was_in_focus) NotifyFocusChange();
}

}  // namespace vesk
