// The editing side of the text prompts: mouse selection, deletion, insertion and
// cursor moves, and pings that keep the cursor in view.
#include <algorithm>

#include "marl/vesk/widget/PromptText.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/widget/WidgetInput.h"

namespace vesk {

namespace {

// The key pad's cursor keys: End, Left, Right and Home share 1, 4, 6 and 7.
constexpr VeskKey kKeyPad1 = KeyPad(1);
constexpr VeskKey kKeyPad4 = KeyPad(4);
constexpr VeskKey kKeyPad6 = KeyPad(6);
constexpr VeskKey kKeyPad7 = KeyPad(7);

// The key pad's cursor keys count only while Num Lock is off; on, they type digits.
bool IsKey(VeskKey key, VeskKey main, VeskKey pad) { return key == main || (key == pad && !IsNumLockOn()); }

bool IsHeld(VeskKey main, VeskKey pad) { return IsKeyHeld(main) || (IsKeyHeld(pad) && !IsNumLockOn()); }

}  // namespace

void BaseTextPromptFrame::CharacterPing::GetCoords(int* x1, int* y1, int* x2, int* y2) const {
  const BaseTextPromptFrame* prompt = static_cast<const BaseTextPromptFrame*>(frame_);
  const DummyTextPromptFrame* dummy = prompt->GetDummy();
  *x1 = dummy->GetTextFrame()->GetX() - prompt->GetX() + dummy->GetCharOffset(pos_);
  *x2 = *x1 + std::max(dummy->GetCharWidthAt(pos_), 1) - 1;
  *y1 = 0;
  *y2 = prompt->GetHeight() - 1;
}

void BaseTextPromptFrame::Select(int anchor, int cursor) {
  selection_anchor_ = anchor;
  Dummy()->SetCursorPos(cursor);
  Dummy()->SetSelection(std::min(anchor, cursor), std::max(anchor, cursor));
}

void BaseTextPromptFrame::MoveCursor(int pos, bool extend) {
  int length = static_cast<int>(GetText().size());
  pos = std::min(std::max(pos, 0), length);
  int anchor = selection_anchor_ >= 0 ? selection_anchor_ : GetCursorPos();
  Select(extend ? anchor : pos, pos);
}

bool BaseTextPromptFrame::DeleteSelection() {
  int start = Dummy()->GetSelectionStart(), end = Dummy()->GetSelectionEnd();
  if (start == end) return false;
  std::string text = GetText();
  text.erase(start, end - start);
  Dummy()->SetText(text);
  Select(start, start);
  return true;
}

void BaseTextPromptFrame::PingCursor() {
  NewPing(new CharacterPing(this, GetCursorPos()));
  if (Dummy()->GetSelectionStart() != Dummy()->GetSelectionEnd()) {
    NewPing(new CharacterPing(this, selection_anchor_));
  }
}

bool BaseTextPromptFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  bool handled = SingleParentFrame::OnKeyEvent(event, gained_focus);
  handled = HandleMouse(event) || handled;
  // Only presses and repeats edit.
  if (event.IsPress() && !event.keys.empty()) {
    VeskKey key = event.keys[0];
    if (HandleEditKey(key) || HandleCursorKey(key)) {
      PingCursor();
      handled = true;
    }
  }
  return handled;
}

bool BaseTextPromptFrame::HandleMouse(const KeyEvent& event) {
  if (!IsKeyHeld(kGuiKeyPrimaryClick)) {
    is_dragging_ = false;
    return false;
  }
  int mouse_x, mouse_y;
  GetMousePosition(&mouse_x, &mouse_y);
  bool is_inside = IsPointVisible(mouse_x, mouse_y);
  bool is_click = event.Contains(kGuiKeyPrimaryClick);
  const std::string& text = GetText();
  if (is_click && event.IsDoublePress() && is_inside) {
    // The word at the click, with the spaces after it.
    int at = Dummy()->GetBoundaryAt(mouse_x);
    int start = at;
    while (start > 0 && !IsWordStart(text, start)) --start;
    Select(start, WordRight(text, at));
    is_dragging_ = false;
  } else if (is_click && event.IsNonRepeatPress() && is_inside) {
    MoveCursor(Dummy()->GetBoundaryAt(mouse_x), false);
    is_dragging_ = true;
  } else if (is_dragging_) {
    int first, last;
    Dummy()->GetVisibleBoundaries(&first, &last);
    // A press or repeat of the click reaches one character past the view, which
    // scrolls it.
    if (is_click && event.IsPress()) {
      first = std::max(first - 1, 0);
      last = std::min(last + 1, static_cast<int>(text.size()));
    }
    MoveCursor(std::min(std::max(Dummy()->GetBoundaryAt(mouse_x), first), last), true);
  } else {
    return false;
  }
  if (!is_click) return false;
  PingCursor();
  return true;
}

bool BaseTextPromptFrame::HandleEditKey(VeskKey key) {
  std::string text = GetText();
  int cursor = GetCursorPos();
  if (key == kKeyBackspace || key == kKeyDelete) {
    if (!DeleteSelection()) {
      int at = key == kKeyBackspace ? cursor - 1 : cursor;
      if (at >= 0 && at < static_cast<int>(text.size())) {
        text.erase(at, 1);
        Dummy()->SetText(text);
        MoveCursor(at, false);
      }
    }
    OnTextChanged();
    return true;
  }
  char ch = GetTypedChar(key);
  if (ch == 0 || !CanInsertCharacter(ch, true)) return false;
  // Typing over a selection replaces it, unless the character may not go in then.
  int anchor = selection_anchor_;
  int start = Dummy()->GetSelectionStart(), end = Dummy()->GetSelectionEnd();
  DeleteSelection();
  if (CanInsertCharacter(ch, false)) {
    std::string edited = GetText();
    int at = GetCursorPos();
    edited.insert(edited.begin() + at, ch);
    Dummy()->SetText(edited);
    MoveCursor(at + 1, false);
    OnTextChanged();
  } else {
    Dummy()->SetText(text);
    selection_anchor_ = anchor;
    Dummy()->SetCursorPos(cursor);
    Dummy()->SetSelection(start, end);
  }
  return true;
}

bool BaseTextPromptFrame::HandleCursorKey(VeskKey key) {
  const std::string& text = GetText();
  int cursor = GetCursorPos();
  int length = static_cast<int>(text.size());
  bool extend = IsKeyHeld(kKeyEitherShift);
  bool by_word = IsKeyHeld(kKeyEitherControl);
  bool is_left = IsKey(key, kKeyLeft, kKeyPad4), is_home = IsKey(key, kKeyHome, kKeyPad7);
  bool is_right = IsKey(key, kKeyRight, kKeyPad6), is_end = IsKey(key, kKeyEnd, kKeyPad1);
  // At the edge already, a key that moves without Shift still ends the selection
  // (focusing selects all the text with the cursor at its end).
  const bool has_selection = Dummy()->GetSelectionStart() != Dummy()->GetSelectionEnd();
  if (is_left || is_home) {
    bool right_held = IsHeld(kKeyRight, kKeyPad6) || IsHeld(kKeyEnd, kKeyPad1);
    if (right_held || (cursor == 0 && (extend || !has_selection))) return false;
    MoveCursor(is_home ? 0 : by_word ? WordLeft(text, cursor) : cursor - 1, extend);
    return true;
  }
  if (is_right || is_end) {
    bool left_held = IsHeld(kKeyLeft, kKeyPad4) || IsHeld(kKeyHome, kKeyPad7);
    if (left_held || (cursor == length && (extend || !has_selection))) return false;
    MoveCursor(is_end ? length : by_word ? WordRight(text, cursor) : cursor + 1, extend);
    return true;
  }
  return false;
}

}  // namespace vesk
