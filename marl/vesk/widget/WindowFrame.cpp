/*
 * Frames a content, with or without a title above it, in paddings chosen by a view that also does
 * the drawing. A null title_frame_ marks a window without a title, both in layout and in Render.
 */
#include "marl/vesk/widget/WindowFrame.h"

#include "marl/vesk/frame/RowColFrame.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/widget/Views.h"

namespace vesk {

WindowFrame::WindowFrame(VeskFrame* content, const std::string& title, WindowView* view)
    : SingleParentFrame(nullptr),
      title_frame_(new PaddedFrame(new TextFrame(title, view->GetTitleStyle()), 0)),
      content_frame_(new PaddedFrame(content, 0)),
      view_(view) {
  // The title row comes first and the content row takes the remaining height.
  SetChild(new ColFrame(title_frame_, CellSize(), CellSize(), content_frame_, CellSize(),
                        CellSize(CellSize::kRemaining), 0));
}

WindowFrame::WindowFrame(VeskFrame* content, WindowView* view)
    : SingleParentFrame(nullptr),
      title_frame_(nullptr),
      content_frame_(new PaddedFrame(content, 0)),
      view_(view) {
  SetChild(content_frame_);
}

std::string WindowFrame::GetType() const { return "WindowFrame"; }

// The view's paddings must be set before the base class lays out the child, or the sizes would be
// worked out with the previous ones.
void WindowFrame::RecomputeSize(int rec_width, int rec_height) {
  Paddings title, content;
  view_->OnResize(rec_width, rec_height, title_frame_ != nullptr, &title, &content);
  if (title_frame_ != nullptr) title_frame_->SetPadding(title.left, title.top, title.right, title.bottom);
  content_frame_->SetPadding(content.left, content.top, content.right, content.bottom);
  SingleParentFrame::RecomputeSize(rec_width, rec_height);
}

void WindowFrame::Render() const { view_->Render(x_, y_, GetX2(), GetY2(), title_frame_, content_frame_); }

}  // namespace vesk
