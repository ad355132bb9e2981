/*
 * Builds prompts in layers: a text frame inside a DummyTextPromptFrame, which keeps the cursor,
 * selection and margins, inside a BaseTextPromptFrame, which changes them. New text goes through
 * ReplaceText, which pulls those positions back into range, and an integer prompt normalises its
 * text in OnTextChanged. The dummy must be sized before it is positioned, since SetPosition uses
 * the margins that RecomputeSize gets from the view. Positions are boundaries between characters,
 * so a text of length n has n + 1 of them.
 */
#include "marl/vesk/widget/Prompts.h"

#include <algorithm>
#include <cstdlib>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/frame/PaddedFrame.h"
#include "marl/vesk/graphics/TextRenderer.h"
#include "marl/vesk/widget/BoxFrames.h"
#include "marl/vesk/widget/PromptText.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/widget/Views.h"

namespace vesk {

DummyTextPromptFrame::DummyTextPromptFrame(const std::string& text, TextPromptView* view)
    : SingleParentFrame(new TextFrame(text, view->GetTextStyle())), view_(view) {}

// The cast relies on the constructor having made the child a TextFrame; a child of another type
// must not be put in its place.
TextFrame* DummyTextPromptFrame::Text() const { return static_cast<TextFrame*>(child_); }

const TextFrame* DummyTextPromptFrame::GetTextFrame() const { return Text(); }

const std::string& DummyTextPromptFrame::GetText() const { return Text()->GetText(); }

void DummyTextPromptFrame::SetText(const std::string& text) { Text()->SetText(text); }

// Stores pos unchecked, so the caller keeps it within 0 and the text's length, as ReplaceText
// does.
void DummyTextPromptFrame::SetCursorPos(int pos) {
  cursor_pos_ = pos;
  cursor_timer_ = 0;
}

void DummyTextPromptFrame::SetSelection(int start, int end) {
  selection_start_ = start;
  selection_end_ = end;
}

template <typename Visit>
void DummyTextPromptFrame::ForEachBoundary(Visit visit) const {
  const TextRenderer* renderer = Text()->GetRenderer();
  const std::string& text = GetText();
  int length = static_cast<int>(text.size());
  int offset = 0;
  // Visits a boundary before adding the width of the character after it: widths 6, 5 and 7 give
  // offsets 0, 6, 11 and 18. The first and last characters are flagged to the renderer, as in
  // GetCharWidthAt, so both must pass the same flags. Without a renderer each offset is 0.
  for (int pos = 0; pos <= length; ++pos) {
    if (!visit(pos, offset)) return;
    if (pos < length && renderer != nullptr) {
      offset += renderer->GetCharWidth(static_cast<unsigned char>(text[pos]), pos == 0, pos == length - 1);
    }
  }
}

// Keeps the last offset seen up to pos, so a pos past the end gives the full text width and a
// negative one gives 0.
int DummyTextPromptFrame::GetCharOffset(int pos) const {
  int offset = 0;
  ForEachBoundary([pos, &offset](int at, int at_offset) {
    if (at > pos) return false;
    offset = at_offset;
    return true;
  });
  return offset;
}

int DummyTextPromptFrame::GetCharWidthAt(int pos) const {
  const TextRenderer* renderer = Text()->GetRenderer();
  const std::string& text = GetText();
  int length = static_cast<int>(text.size());
  if (renderer == nullptr || pos < 0) return 0;
  // The right margin stands for the space after the text; it is 0 until RecomputeSize has run.
  if (pos >= length) return right_;
  return renderer->GetCharWidth(static_cast<unsigned char>(text[pos]), pos == 0, pos == length - 1);
}

int DummyTextPromptFrame::GetBoundaryAt(int x) const {
  const int text_x = Text()->GetX();
  int best = 0;
  int best_distance = abs(text_x - x);
  ForEachBoundary([&](int pos, int offset) {
    int distance = abs(text_x + offset - x);
    // Strictly less, so a tie goes to the left boundary: with boundaries at 10 and 16, x 13 gives
    // the first and x 14 the second.
    if (distance < best_distance) {
      best = pos;
      best_distance = distance;
    }
    return true;
  });
  return best;
}

void DummyTextPromptFrame::GetVisibleBoundaries(int* first, int* last) const {
  const int text_x = Text()->GetX();
  *first = -1;
  *last = -1;
  ForEachBoundary([&](int pos, int offset) {
    int x = text_x + offset;
    if (x >= clip_x1_ && x <= clip_x2_) {
      if (*first < 0) *first = pos;
      *last = pos;
    }
    return true;
  });
  // With no boundary inside the clip rectangle the whole text counts as visible, so callers don't
  // get -1.
  if (*first < 0) {
    *first = 0;
    *last = static_cast<int>(GetText().size());
  }
}

std::string DummyTextPromptFrame::GetType() const { return "DummyTextPromptFrame"; }

void DummyTextPromptFrame::Think(int dt) {
  // Animated (or follows the pointer and the keys): the picture may change every pass.
  MarkRedraw();
  cursor_timer_ += dt;
  SingleParentFrame::Think(dt);
}

void DummyTextPromptFrame::RecomputeSize(int rec_width, int rec_height) {
  // The view measures with the text's renderer, so the text is sized first.
  Text()->UpdateSize(rec_width, rec_height);
  // The view fills in the four margins here; the frame's size below and the text's place in
  // SetPosition both depend on them.
  view_->OnResize(rec_width, rec_height, Text(), &left_, &top_, &right_, &bottom_);
  width_ = Text()->GetWidth() + left_ + right_;
  height_ = Text()->GetHeight() + top_ + bottom_;
}

void DummyTextPromptFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                       int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  Text()->SetPosition(screen_x + left_, screen_y + top_, clip_x1, clip_y1, clip_x2, clip_y2);
}

// Drawing is const, yet the view gets a pointer to the timer and may change it, which is why that
// field is mutable.
void DummyTextPromptFrame::Render() const {
  view_->Render(x_, y_, GetX2(), GetY2(), cursor_pos_, &cursor_timer_, selection_start_, selection_end_,
                IsShowingCursor(), Text());
}

void DummyTextPromptFrame::OnFocusChange() {
  if (IsInFocus()) {
    cursor_timer_ = 0;
  } else {
    // Losing focus collapses the selection to an empty one at the cursor.
    selection_start_ = selection_end_ = cursor_pos_;
  }
}

BaseTextPromptFrame::BaseTextPromptFrame(const std::string& text, TextPromptView* view)
    : SingleParentFrame(new DummyTextPromptFrame(text, view)) {}

const std::string& BaseTextPromptFrame::GetText() const { return Dummy()->GetText(); }

int BaseTextPromptFrame::GetCursorPos() const { return Dummy()->GetCursorPos(); }

// ReplaceText runs first so that the cursor handed to MoveCursor already fits the new text.
void BaseTextPromptFrame::SetText(const std::string& text) {
  ReplaceText(text);
  MoveCursor(Dummy()->GetCursorPos(), false);
}

// Doesn't call OnTextChanged itself, so IntegerPromptFrame can use it from there without looping.
// With the cursor at 4 in "1234", a change to "99" leaves it at 2.
void BaseTextPromptFrame::ReplaceText(const std::string& text) {
  DummyTextPromptFrame* dummy = Dummy();
  dummy->SetText(text);
  int length = static_cast<int>(text.size());
  auto clamp = [length](int pos) { return std::min(std::max(pos, 0), length); };
  // A negative anchor means there is none and must not be clamped to 0, which is a real position.
  selection_anchor_ = selection_anchor_ < 0 ? -1 : clamp(selection_anchor_);
  dummy->SetCursorPos(clamp(dummy->GetCursorPos()));
  dummy->SetSelection(clamp(dummy->GetSelectionStart()), clamp(dummy->GetSelectionEnd()));
}

std::string BaseTextPromptFrame::GetType() const { return "BaseTextPromptFrame"; }

// On focus loss the cursor is moved to where it already is, which drops the selection. A behaviour
// value other than the three known ones leaves the cursor and selection as they were.
void BaseTextPromptFrame::OnFocusChange() {
  int length = static_cast<int>(GetText().size());
  if (!IsInFocus()) {
    MoveCursor(GetCursorPos(), false);
  } else if (focus_gain_behaviour_ == kCursorAtStart) {
    MoveCursor(0, false);
  } else if (focus_gain_behaviour_ == kCursorAtEnd) {
    MoveCursor(length, false);
  } else if (focus_gain_behaviour_ == kSelectAll) {
    Select(0, length);
  }
}

// The text is cut from the parameter because the base class is built before max_length_ is set. A
// negative limit counts as 0 and gives an empty text.
StringPromptFrame::StringPromptFrame(const std::string& text, int max_length, TextPromptView* view)
    : BaseTextPromptFrame(text.substr(0, std::max(max_length, 0)), view), max_length_(max_length) {}

// Hides the base method rather than overriding it: the cut applies to calls made through a
// StringPromptFrame.
void StringPromptFrame::SetText(const std::string& text) {
  BaseTextPromptFrame::SetText(text.substr(0, std::max(max_length_, 0)));
}

bool StringPromptFrame::CanInsertCharacter(char ch, bool check_only) {
  return StringPromptAccepts(static_cast<int>(GetText().size()), max_length_, ch, check_only);
}

std::string StringPromptFrame::GetType() const { return "StringPromptFrame"; }

IntegerPromptFrame::IntegerPromptFrame(int value, int min_value, int max_value, TextPromptView* view)
    : BaseTextPromptFrame(Format("%d", value), view), min_value_(min_value), max_value_(max_value) {
  // Runs after both limits are set, since it reads them: a value of 150 with a maximum of 100
  // starts as "100".
  OnTextChanged();
}

// The text is the only store of the value, so it is parsed on each call.
int IntegerPromptFrame::GetValue() const { return IntegerTextValue(GetText()); }

void IntegerPromptFrame::SetValue(int value) {
  SetText(Format("%d", value));
  OnTextChanged();
}

bool IntegerPromptFrame::CanInsertCharacter(char ch, bool check_only) {
  return IntegerPromptAccepts(GetText(), GetCursorPos(), min_value_, ch, check_only);
}

// The cursor keeps its index, not its digit, and is clamped: "05" with the cursor at 2 becomes "5"
// with the cursor at 1.
void IntegerPromptFrame::OnTextChanged() {
  ReplaceText(NormalizeIntegerText(GetText(), min_value_, max_value_));
}

std::string IntegerPromptFrame::GetType() const { return "IntegerPromptFrame"; }

// The base starts without a child because width_frame_, which the child is built around, is set
// only after the base. From the outside in, the nesting is box, padding, width frame, prompt.
PromptWidget::PromptWidget(BaseTextPromptFrame* prompt, float width, InputBoxView* box_view)
    : FocusFrame(nullptr), width_frame_(new ExactWidthFrame(prompt, width, 0)), prompt_(prompt) {
  SetChild(new InputBoxFrame(new PaddedFrame(width_frame_, 1), box_view));
}

std::string PromptWidget::GetType() const { return "PromptWidget"; }

// The prompt made here must be a StringPromptFrame, because GetPrompt casts to that type without a
// check.
StringPromptWidget::StringPromptWidget(const std::string& text, int max_length, float width,
                                       TextPromptView* prompt_view, InputBoxView* box_view)
    : PromptWidget(new StringPromptFrame(text, max_length, prompt_view), width, box_view) {}

std::string StringPromptWidget::GetType() const { return "StringPromptWidget"; }

IntegerPromptWidget::IntegerPromptWidget(int value, int min_value, int max_value, float width,
                                         TextPromptView* prompt_view, InputBoxView* box_view)
    : PromptWidget(new IntegerPromptFrame(value, min_value, max_value, prompt_view), width, box_view) {}

std::string IntegerPromptWidget::GetType() const { return "IntegerPromptWidget"; }

}  // namespace vesk
