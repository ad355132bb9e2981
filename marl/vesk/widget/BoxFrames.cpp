/*
 * Lays out and draws boxes around a child, and frames whose look is left to a view. Sizing runs
 * inwards and back: the child is offered the space less the border, then the box wraps the size
 * the child settled on. SetPosition then shifts the child by the same border, so the two must
 * agree. Rendering uses the stored position and size, box first and child on top.
 */
#include "marl/vesk/widget/BoxFrames.h"

#include "marl/vesk/widget/Views.h"
#include "marl/vesk/graphics/Draw2d.h"

namespace vesk {

namespace {

// A frame without area draws nothing: the rectangle helpers would order its
// reversed corners and fill a sliver instead.
bool HasArea(const VeskFrame& frame) { return frame.GetWidth() > 0 && frame.GetHeight() > 0; }

}  // namespace

SolidBoxFrame::SolidBoxFrame(const Color& color) : SolidBoxFrame(nullptr, color) {}

SolidBoxFrame::SolidBoxFrame(VeskFrame* child, const Color& color)
    : SingleParentFrame(child), has_border_(false), inner_color_(color), border_color_(color) {}

SolidBoxFrame::SolidBoxFrame(VeskFrame* child, const Color& inner_color, const Color& border_color)
    : SingleParentFrame(child), has_border_(true), inner_color_(inner_color), border_color_(border_color) {}

void SolidBoxFrame::SetColor(const Color& color) {
  // The colour alone needs only a redraw. Losing the border also changes the space left for the
  // child, so the size is marked dirty too.
  MarkRedraw();
  if (has_border_) {
    DirtySize();
    has_border_ = false;
  }
  inner_color_ = color;
}

std::string SolidBoxFrame::GetType() const { return "SolidBoxFrame"; }

void SolidBoxFrame::RecomputeSize(int rec_width, int rec_height) {
  if (child_ == nullptr) {
    VeskFrame::RecomputeSize(rec_width, rec_height);
    return;
  }
  int b = BorderWidth();
  // With a border and an offer of 100 by 40, the child is offered 98 by 38; if it settles on 50 by
  // 20, the box becomes 52 by 22.
  child_->UpdateSize(rec_width - 2 * b, rec_height - 2 * b);
  width_ = child_->GetWidth() + 2 * b;
  height_ = child_->GetHeight() + 2 * b;
}

void SolidBoxFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  int b = BorderWidth();
  // The clip rectangle is passed on unchanged, so the border shifts the child but does not clip
  // it.
  if (child_ != nullptr) child_->SetPosition(screen_x + b, screen_y + b, clip_x1, clip_y1, clip_x2, clip_y2);
}

void SolidBoxFrame::Render() const {
  if (HasArea(*this)) {
    FillRectangle(x_, y_, GetX2(), GetY2(), inner_color_);
    if (has_border_) DrawRectangle(x_, y_, GetX2(), GetY2(), border_color_);
  }
  // Runs even when the box has no area, so the child's drawing does not depend on that check.
  SingleParentFrame::Render();
}

HollowBoxFrame::HollowBoxFrame(VeskFrame* child, const Color& color)
    : SingleParentFrame(child), color_(color) {}

void HollowBoxFrame::RecomputeSize(int rec_width, int rec_height) {
  if (child_ == nullptr) {
    VeskFrame::RecomputeSize(rec_width, rec_height);
    return;
  }
  // The 2 is one pixel of outline on each side, matching the shift of 1 in SetPosition; change
  // them together.
  child_->UpdateSize(rec_width - 2, rec_height - 2);
  width_ = child_->GetWidth() + 2;
  height_ = child_->GetHeight() + 2;
}

void HollowBoxFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                 int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  if (child_ != nullptr) child_->SetPosition(screen_x + 1, screen_y + 1, clip_x1, clip_y1, clip_x2, clip_y2);
}

void HollowBoxFrame::Render() const {
  if (HasArea(*this)) DrawRectangle(x_, y_, GetX2(), GetY2(), color_);
  SingleParentFrame::Render();
}

// The view is kept as a plain pointer that this class does not release, so it must outlive the
// frame.
ArrowFrame::ArrowFrame(int direction, ArrowView* view) : direction_(direction), view_(view) {}

std::string ArrowFrame::GetType() const { return "ArrowFrame"; }

void ArrowFrame::RecomputeSize(int rec_width, int rec_height) {
  // The view writes the frame's size directly through the last two pointers.
  view_->OnResize(rec_width, rec_height, direction_, &width_, &height_);
}

void ArrowFrame::Render() const { view_->Render(x_, y_, GetX2(), GetY2(), direction_); }

// The content is wrapped in a PaddedFrame, which is what lets Padded() cast the child without a
// check. The padding of 0 holds until the first RecomputeSize.
InputBoxFrame::InputBoxFrame(VeskFrame* content, InputBoxView* view)
    : SingleParentFrame(new PaddedFrame(content, 0)), view_(view) {}

std::string InputBoxFrame::GetType() const { return "InputBoxFrame"; }

void InputBoxFrame::RecomputeSize(int rec_width, int rec_height) {
  int left, top, right, bottom;
  view_->OnResize(rec_width, rec_height, &left, &top, &right, &bottom);
  // The margins have to be in place before the base class computes the size, or that pass would
  // use the previous ones.
  Padded()->SetPadding(left, top, right, bottom);
  SingleParentFrame::RecomputeSize(rec_width, rec_height);
}

// The base class Render is not called; the view receives the padded content and is responsible for
// drawing it.
void InputBoxFrame::Render() const { view_->Render(x_, y_, GetX2(), GetY2(), Padded()); }

}  // namespace vesk
