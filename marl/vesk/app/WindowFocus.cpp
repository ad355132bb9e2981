// The window's keyboard-focus structure: focus layers, rings of focus frames, focus
// changes and the routing of key events.
#include <algorithm>

#include "marl/vesk/app/Window.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/frame/FocusFrame.h"

namespace vesk {

namespace {

// True when `ancestor` is the frame or lies above it in the tree.
bool IsWithin(const VeskFrame* frame, const VeskFrame* ancestor) {
  for (const VeskFrame* f = frame; f != nullptr; f = f->GetParent()) {
    if (f == ancestor) return true;
  }
  return false;
}

}  // namespace

void VeskWindow::Unlink(FocusFrame* frame) {
  frame->prev_->next_ = frame->next_;
  frame->next_->prev_ = frame->prev_;
  frame->next_ = frame;
  frame->prev_ = frame;
}

void VeskWindow::InsertBefore(FocusFrame* base, FocusFrame* frame) {
  frame->next_ = base;
  frame->prev_ = base->prev_;
  base->prev_->next_ = frame;
  base->prev_ = frame;
}

void VeskWindow::InsertAfter(FocusFrame* base, FocusFrame* frame) { InsertBefore(base->next_, frame); }

int VeskWindow::ChooseLayer(const FocusFrame* frame) const {
  int layer = static_cast<int>(focus_stack_.size()) - 1;
  while (layer > 0 && layer_owners_[layer] != nullptr && !IsWithin(frame, layer_owners_[layer])) --layer;
  return layer;
}

int VeskWindow::RegisterFocusFrame(FocusFrame* frame) {
  int layer = ChooseLayer(frame);
  FocusFrame* current = focus_stack_[layer];
  if (current != nullptr) {
    // Walking the ring from the current focus, the new frame comes last.
    InsertBefore(current, frame);
  } else {
    frame->next_ = frame;
    frame->prev_ = frame;
    focus_stack_[layer] = frame;
    // A covered layer only records its new focus, silently.
    if (is_in_focus && layer == GetNumFocusLayers() - 1) ChangeFocus(nullptr, frame, false);
  }
  return layer;
}

void VeskWindow::UnregisterFocusFrame(FocusFrame* frame) {
  int layer = frame->layer_;
  if (focus_stack_[layer] == frame) {
    // The focus goes to the nearest previous frame that can hold it, or to none.
    FocusFrame* successor = frame->prev_;
    while (successor != frame && !successor->CanBePrimaryFocus()) successor = successor->prev_;
    if (successor == frame) successor = nullptr;
    focus_stack_[layer] = successor;
    // A covered layer only records its new focus, silently.
    if (layer == GetNumFocusLayers() - 1) ChangeFocus(frame, successor, false);
  }
  Unlink(frame);
}

void VeskWindow::SetFocusFrame(FocusFrame* frame, bool gained_by_key_event) {
  VESK_ASSERT(frame->CanBePrimaryFocus());
  FocusFrame* old = focus_stack_[frame->layer_];
  focus_stack_[frame->layer_] = frame;
  // A frame of a lower layer only becomes that layer's focus, silently.
  if (frame->layer_ == static_cast<int>(focus_stack_.size()) - 1)
    ChangeFocus(old, frame, gained_by_key_event);
}

void VeskWindow::PushFocus(const VeskFrame* owner) {
  ChangeFocus(GetFocusFrame(), nullptr, false);
  focus_stack_.push_back(nullptr);
  layer_owners_.push_back(owner);
}

void VeskWindow::PopFocus() {
  VESK_ASSERT(focus_stack_.size() > 1 && focus_stack_[focus_stack_.size() - 1] == 0);
  focus_stack_.pop_back();
  layer_owners_.pop_back();
  ChangeFocus(nullptr, GetFocusFrame(), false);
}

void VeskWindow::SetFocusPredecessor(FocusFrame* base, FocusFrame* predecessor) {
  VESK_ASSERT(base != predecessor && base->layer_ == predecessor->layer_);
  Unlink(predecessor);
  InsertBefore(base, predecessor);
}

void VeskWindow::SetFocusSuccessor(FocusFrame* base, FocusFrame* successor) {
  VESK_ASSERT(base != successor && base->layer_ == successor->layer_);
  Unlink(successor);
  InsertAfter(base, successor);
}

// Both walks stop after one full turn of the ring, so a ring without any frame that
// can hold the focus cannot make them spin.
FocusFrame* VeskWindow::NextFocusable(FocusFrame* frame) const {
  FocusFrame* f = frame->next_;
  while (f != frame && !f->CanBePrimaryFocus()) f = f->next_;
  return f;
}

FocusFrame* VeskWindow::PrevFocusable(FocusFrame* frame) const {
  FocusFrame* f = frame->prev_;
  while (f != frame && !f->CanBePrimaryFocus()) f = f->prev_;
  return f;
}

void VeskWindow::ChangeFocus(FocusFrame* old_frame, FocusFrame* new_frame, bool gained_by_key_event) {
  MarkRedraw();
  if (is_in_focus) {
    std::vector<FocusFrame*> old_chain, new_chain;
    for (FocusFrame* f = old_frame; f != nullptr; f = f->GetEnclosingFocusFrame()) old_chain.push_back(f);
    for (FocusFrame* f = new_frame; f != nullptr; f = f->GetEnclosingFocusFrame()) new_chain.push_back(f);
    // Frames enclosing both keep the focus.
    while (!old_chain.empty() && !new_chain.empty() && old_chain.back() == new_chain.back()) {
      old_chain.pop_back();
      new_chain.pop_back();
    }
    for (FocusFrame* f : old_chain) f->SetIsInFocus(false);
    for (FocusFrame* f : new_chain) f->SetIsInFocus(true);
  }
  // Bring a frame reached from the keyboard or mouse into view.
  if (new_frame != nullptr && new_frame != old_frame && gained_by_key_event) {
    new_frame->NewRelativePing(0, 0, 1, 1, false);
  }
}

void VeskWindow::SetActivation(bool active, bool activation_changed) {
  is_in_focus = active;
  if (activation_changed) MarkRedraw();
  if (GetFocusFrame() != nullptr && activation_changed) UpdateFocusFlags();
}

void VeskWindow::UpdateFocusFlags() {
  FocusFrame* current = GetFocusFrame();
  if (current == nullptr || current->is_in_focus_ == is_in_focus) return;
  for (FocusFrame* f = current; f != nullptr && f->layer_ == current->layer_;
       f = f->GetEnclosingFocusFrame()) {
    f->SetIsInFocus(is_in_focus);
  }
}

bool VeskWindow::DeliverKeyEvent(FocusFrame* frame, const KeyEvent& event, bool gained_focus) {
  for (FocusFrame* f = frame; f != nullptr && f->is_in_focus_; f = f->GetEnclosingFocusFrame()) {
    if (f->OnKeyEvent(event, gained_focus)) return true;
  }
  return false;
}

template <typename Test>
std::vector<FocusFrame*> VeskWindow::CollectFromRing(FocusFrame* start, Test test) const {
  std::vector<FocusFrame*> frames;
  FocusFrame* f = start;
  do {
    if (test(f)) frames.push_back(f);
    f = f->next_;
  } while (f != start);
  return frames;
}

FocusFrame* VeskWindow::ChooseFocus(FocusFrame* current, const std::vector<FocusFrame*>& candidates) const {
  // Only the innermost candidates count: drop every frame that encloses another one.
  std::vector<const FocusFrame*> enclosing;
  for (const FocusFrame* candidate : candidates) {
    for (const FocusFrame* f = candidate->GetEnclosingFocusFrame(); f != nullptr;
         f = f->GetEnclosingFocusFrame()) {
      if (std::find(enclosing.begin(), enclosing.end(), f) != enclosing.end()) break;
      enclosing.push_back(f);
    }
  }
  FocusFrame* chosen = nullptr;
  for (FocusFrame* candidate : candidates) {
    if (std::find(enclosing.begin(), enclosing.end(), candidate) != enclosing.end()) continue;
    // The focus already lies inside this container: keep it where it is.
    if (candidate->num_nested_focus_frames_ > 0 && candidate->layer_ == current->layer_ &&
        current->LiesInside(candidate)) {
      return current;
    }
    chosen = candidate;
  }
  if (chosen == nullptr) return current;
  if (chosen->CanBePrimaryFocus()) return chosen;
  // A container: its first nested frame after it in ring order that can hold the focus.
  for (FocusFrame* f = chosen->next_; f != chosen; f = f->next_) {
    if (f->CanBePrimaryFocus() && f->LiesInside(chosen)) return f;
  }
  return current;
}

void VeskWindow::OnKeyEvent(const KeyEvent& event, int mouse_x, int mouse_y) {
  // Widgets answer keys in ways the tree does not see (a button held down). The empty
  // events that only mark the passing of time change nothing.
  if (event.kind != kKeyEventNone) MarkRedraw();
  FocusFrame* top = GetFocusFrame();
  if (top == nullptr || DeliverKeyEvent(top, event, false)) return;

  // Keys some frames take wherever the focus is, leaving it there.
  bool is_taken = false;
  for (FocusFrame* f :
       CollectFromRing(top, [&event](FocusFrame* f) { return f->TakesKeyWithoutFocus(event); })) {
    if (f != top) is_taken = f->OnKeyEvent(event, false) || is_taken;
  }
  if (is_taken) return;

  if (event.IsNonRepeatPress() &&
      (event.Contains(kGuiKeyPrimaryClick) || event.Contains(kGuiKeySecondaryClick))) {
    std::vector<FocusFrame*> candidates = CollectFromRing(
        top, [mouse_x, mouse_y](FocusFrame* f) { return f->IsPointVisible(mouse_x, mouse_y); });
    FocusFrame* chosen = ChooseFocus(top, candidates);
    if (chosen != top) SetFocusFrame(chosen, true);
    DeliverKeyEvent(chosen, event, chosen != top);
    return;
  }

  if (event.IsNonRepeatPress()) {
    std::vector<FocusFrame*> candidates =
        CollectFromRing(top, [&event](FocusFrame* f) { return f->IsFocusMagnet(event); });
    FocusFrame* chosen = ChooseFocus(top, candidates);
    if (chosen != top) {
      SetFocusFrame(chosen, true);
      DeliverKeyEvent(chosen, event, true);
      return;
    }
  }

  if (event.IsPress()) {
    bool next = event.Contains(kGuiKeySelectNext);
    bool prev = event.Contains(kGuiKeySelectPrev);
    FocusFrame* chosen = top;
    if (next && !prev) chosen = NextFocusable(top);
    if (prev && !next) chosen = PrevFocusable(top);
    if (chosen != top) {
      SetFocusFrame(chosen, true);
      DeliverKeyEvent(chosen, event, true);
    }
  }
}

}  // namespace vesk
