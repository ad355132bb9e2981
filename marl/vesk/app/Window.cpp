/*
 * Builds and tears down the engine's side of the window and passes operations on top-level frames
 * to one root tableau, which holds the frames and their ids. The window keeps the client size
 * itself and hands it to the tableau on a resize and again at layout. Setting the current window
 * also switches the frame host and the input object, so the three globals change together.
 */
#include "marl/vesk/app/Window.h"

#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/frame/TableauFrame.h"
#include "marl/vesk/input/Input.h"

namespace vesk {

namespace {
VeskWindow* gWindow = nullptr;
}  // namespace

VeskWindow* window() { return gWindow; }

void SetCurrentWindow(VeskWindow* window) {
  gWindow = window;
  SetCurrentFrameHost(window);
  SetCurrentInput(window != nullptr ? window->input() : nullptr);
}

// Gives 0 until a window is set, so a caller that divides by the size must allow for that.
int CurrentWindowWidth() { return gWindow != nullptr ? gWindow->GetWidth() : 0; }

int CurrentWindowHeight() { return gWindow != nullptr ? gWindow->GetHeight() : 0; }

// Focus layer 0 exists from the start, with no focus frame and no owner, so reading the top of the
// focus stack is valid at once. The input source is declared before the input object, which takes
// its address.
VeskWindow::VeskWindow()
    : os_input_source_(this),
      input_(new Input(this, &os_input_source_)),
      focus_stack_(1, nullptr),
      layer_owners_(1, nullptr),
      top_tableau_(new TableauFrame()) {
  top_tableau_->SetWindow(this);
}

// Destroy may already have been called by the owner, as System does, so it must bear a second
// call. The globals are cleared only when they refer to this window; deleting another one leaves
// the current window in place.
VeskWindow::~VeskWindow() {
  Destroy();
  delete top_tableau_;
  delete input_;
  if (gWindow == this) SetCurrentWindow(nullptr);
}

// The new size is stored before the tableau is told, so a frame that asks the window for its size
// during the resize gets the new one.
void VeskWindow::SetClientSize(int new_width, int new_height) {
  width = new_width;
  height = new_height;
  MarkRedraw();
  top_tableau_->OnWindowResize(width, height);
}

void VeskWindow::ThinkFrames(int dt) { top_tableau_->Think(dt); }

void VeskWindow::LayOutFrames() {
  top_tableau_->UpdateSize(width, height);
  // The last two arguments are the last pixel column and row: a client area of 640 by 480 gives
  // 639 and 479.
  top_tableau_->SetPosition(0, 0, 0, 0, width - 1, height - 1);
}

void VeskWindow::HandlePings() {
  // True only during the call below, which is how code run by a ping can tell the phase through
  // IsInPingPhase.
  is_in_ping_phase = true;
  VeskFrame::HandlePendingPings(this);
  is_in_ping_phase = false;
}

void VeskWindow::RenderFrames() const { top_tableau_->Render(); }

ListId VeskWindow::AddFrame(VeskFrame* frame, float x, float y, float horz_justify, float vert_justify,
                            int depth) {
  return top_tableau_->AddChild(frame, x, y, horz_justify, vert_justify, depth);
}

ListId VeskWindow::AddFrame(VeskFrame* frame, int depth) { return top_tableau_->AddChild(frame, depth); }

void VeskWindow::MoveFrame(ListId id, int depth) { top_tableau_->SetChildDepth(id, depth); }

void VeskWindow::MoveFrame(ListId id, float x, float y) { top_tableau_->SetChildPosition(id, x, y); }

void VeskWindow::MoveFrame(ListId id, float x, float y, int depth) {
  top_tableau_->MoveChild(id, x, y, depth);
}

void VeskWindow::SetFrameJustification(ListId id, float horz_justify, float vert_justify) {
  top_tableau_->SetChildJustify(id, horz_justify, vert_justify);
}

void VeskWindow::RemoveFrame(ListId id) { top_tableau_->RemoveChild(id); }

VeskFrame* VeskWindow::RemoveFrameNoDelete(ListId id) { return top_tableau_->RemoveChildNoDelete(id); }

void VeskWindow::ClearFrames() { top_tableau_->ClearChildren(); }

VeskFrame* VeskWindow::GetFrame(ListId id) const { return top_tableau_->GetChild(id); }

float VeskWindow::GetFrameX(ListId id) const { return top_tableau_->GetChildX(id); }

float VeskWindow::GetFrameY(ListId id) const { return top_tableau_->GetChildY(id); }

int VeskWindow::GetFrameDepth(ListId id) const { return top_tableau_->GetChildDepth(id); }

float VeskWindow::GetFrameHorzJustify(ListId id) const { return top_tableau_->GetChildHorzJustify(id); }

float VeskWindow::GetFrameVertJustify(ListId id) const { return top_tableau_->GetChildVertJustify(id); }

int VeskWindow::GetNumFrames() const { return top_tableau_->GetNumChildren(); }

ListId VeskWindow::GetFirstFrameId() const { return top_tableau_->GetFirstChildId(); }

ListId VeskWindow::GetNextFrameId(ListId id) const { return top_tableau_->GetNextChildId(id); }

std::string VeskWindow::GetContextString() const { return top_tableau_->GetContextString(); }

}  // namespace vesk
