// Text prompts edited with real key events and the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTest.h"
#include "marl/vesk/widget/PromptText.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/widget/TextFrame.h"

namespace widgettest {
namespace {

// Checks the editing of text and integer prompts on two levels. The PromptTextTest cases call the
// plain functions for word boundaries, number clean-up and accepted characters. The PromptTest
// cases put a widget in a window, run a pass so that it has a layout and the focus, send key and
// mouse input, and read back the text, cursor and selection. A newly focused prompt normally has
// all its text selected, so many tests tap Home or End first; without that, the next key would act
// on the whole text.
constexpr vesk::VeskKey kLeftShift(155, -1);
constexpr vesk::VeskKey kLeftControl(157, -1);

TEST(PromptTextTest, WordBoundaries) {
  // The words start at 0, 4 and 9, with two spaces at 7 and 8, and the length is 14.
  const std::string text = "one two  three";
  EXPECT_TRUE(vesk::IsWordStart(text, 4));
  EXPECT_FALSE(vesk::IsWordStart(text, 8));
  EXPECT_TRUE(vesk::IsWordStart(text, 9));
  // Moving left stops at the nearest earlier word start, or at 0. Moving right goes to the next
  // word start, or to the end of the text when no word follows.
  EXPECT_EQ(9, vesk::WordLeft(text, 14));
  EXPECT_EQ(4, vesk::WordLeft(text, 9));
  EXPECT_EQ(0, vesk::WordLeft(text, 4));
  EXPECT_EQ(0, vesk::WordLeft(text, 0));
  EXPECT_EQ(4, vesk::WordRight(text, 0));
  EXPECT_EQ(9, vesk::WordRight(text, 4));
  EXPECT_EQ(14, vesk::WordRight(text, 9));
  EXPECT_EQ(14, vesk::WordRight(text, 14));
}

TEST(PromptTextTest, IntegerTexts) {
  struct Case {
    const char* text;
    int min, max;
    const char* expected;
  };
  // Leading zeros go first, then the value is cut to the range. An empty text and a lone minus
  // sign are kept, since they are steps on the way to a number; "-0" becomes such a sign. The last
  // row checks that the largest int does not overflow.
  const Case kCases[] = {
      {"07", 0, 1000, "7"},    {"000", 0, 1000, "0"},
      {"0", 0, 1000, "0"},     {"-007", -100, 100, "-7"},
      {"-0", -100, 100, "-"},  {"99", 0, 50, "50"},
      {"100", 0, 50, "50"},    {"49", 0, 50, "49"},
      {"-51", -50, 50, "-50"}, {"-100", -50, 50, "-50"},
      {"-5", 0, 50, "0"},      {"", 0, 50, ""},
      {"-", -5, 5, "-"},       {"2147483647", 0, 2147483647, "2147483647"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.expected, vesk::NormalizeIntegerText(c.text, c.min, c.max)) << c.text;
  }
  // A lone minus sign counts as zero, so a half-typed number still has a value.
  EXPECT_EQ(0, vesk::IntegerTextValue("-"));
  EXPECT_EQ(-12, vesk::IntegerTextValue("-12"));
}

TEST(PromptTextTest, IntegerCharacters) {
  EXPECT_TRUE(vesk::IntegerPromptAccepts("12", 1, 0, '5', false));
  // With a minimum of 0 a sign is refused even when the last argument is true. With a negative
  // minimum it is accepted at the start, and elsewhere only when that argument is true.
  EXPECT_FALSE(vesk::IntegerPromptAccepts("12", 0, 0, '-', true));
  EXPECT_TRUE(vesk::IntegerPromptAccepts("12", 0, -5, '-', false));
  EXPECT_FALSE(vesk::IntegerPromptAccepts("12", 1, -5, '-', false));
  EXPECT_TRUE(vesk::IntegerPromptAccepts("12", 1, -5, '-', true));
  // A zero in front of other digits would be a leading zero, so it is accepted in an empty text
  // but neither before "12" nor right after a sign.
  EXPECT_FALSE(vesk::IntegerPromptAccepts("12", 0, 0, '0', false));
  EXPECT_TRUE(vesk::IntegerPromptAccepts("", 0, 0, '0', false));
  EXPECT_FALSE(vesk::IntegerPromptAccepts("-1", 1, -5, '0', false));
  // A second sign, or a digit before the sign, would not make a number.
  EXPECT_FALSE(vesk::IntegerPromptAccepts("-1", 0, -5, '-', false));
  EXPECT_FALSE(vesk::IntegerPromptAccepts("-1", 0, -5, '3', false));
  EXPECT_FALSE(vesk::IntegerPromptAccepts("1", 0, 0, 'a', true));
}

TEST(PromptTextTest, StringCharacters) {
  EXPECT_FALSE(vesk::StringPromptAccepts(0, 10, '\t', true));
  EXPECT_FALSE(vesk::StringPromptAccepts(0, 10, 127, true));
  // At the maximum length a character is accepted only when the last argument is true; control
  // characters are refused in either case.
  EXPECT_TRUE(vesk::StringPromptAccepts(3, 3, 'a', true));
  EXPECT_FALSE(vesk::StringPromptAccepts(3, 3, 'a', false));
  EXPECT_TRUE(vesk::StringPromptAccepts(2, 3, ' ', false));
}

class PromptTest : public WidgetTest {
 protected:
  // Adds the widget to the window and runs a pass, after which it is laid out and typed keys reach
  // it. The width is a share of the window's.
  vesk::StringPromptWidget* AddString(const std::string& text, int max_length, float width = 0.5f) {
    auto* widget = new vesk::StringPromptWidget(text, max_length, width, vesk::gDefaultTextPromptView,
                                                vesk::gDefaultInputBoxView);
    window_->AddFrame(widget, 0.5f, 0.5f, 0.5f, 0.5f, 0);
    Pass();
    return widget;
  }
  vesk::IntegerPromptWidget* AddInteger(int value, int min_value, int max_value) {
    auto* widget = new vesk::IntegerPromptWidget(value, min_value, max_value, 0.3f,
                                                 vesk::gDefaultTextPromptView, vesk::gDefaultInputBoxView);
    window_->AddFrame(widget, 0.5f, 0.5f, 0.5f, 0.5f, 0);
    Pass();
    return widget;
  }
  // The window x of a character boundary of a prompt.
  int BoundaryX(const vesk::BaseTextPromptFrame* prompt, int pos) {
    // The text frame moves when the prompt scrolls, so its x plus the character offset is a window
    // position at any scroll.
    const vesk::DummyTextPromptFrame* dummy = prompt->GetDummy();
    return dummy->GetTextFrame()->GetX() + dummy->GetCharOffset(pos);
  }
  // The modifier is held down for the whole tap, so the key is seen together with it.
  void Hold(vesk::VeskKey modifier, vesk::VeskKey key) {
    Press(modifier);
    Tap(key);
    Release(modifier);
  }
};

TEST_F(PromptTest, FocusSelectsEverythingAndTypingReplacesIt) {
  vesk::StringPromptWidget* prompt = AddString("hello", 20);
  const vesk::DummyTextPromptFrame* dummy = prompt->GetPrompt()->GetDummy();
  // Focus selects from 0 to 5 and leaves the cursor at the end. The h then replaces the selection,
  // and the i is simply added after it.
  EXPECT_EQ(0, dummy->GetSelectionStart());
  EXPECT_EQ(5, dummy->GetSelectionEnd());
  EXPECT_EQ(5, dummy->GetCursorPos());
  Type("hi");
  EXPECT_EQ("hi", prompt->GetText());
  EXPECT_EQ(2, dummy->GetCursorPos());
  EXPECT_EQ(dummy->GetSelectionStart(), dummy->GetSelectionEnd());
}

TEST_F(PromptTest, StringMaxLengthRefusesMoreButAcceptsAReplacement) {
  vesk::StringPromptWidget* prompt = AddString("abcdef", 3);
  // The constructor already cuts the text to the maximum length, as SetText does further down.
  EXPECT_EQ("abc", prompt->GetText());
  // The cursor at the end, nothing selected.
  Tap(kKeyHome);
  Tap(kKeyEnd);
  Type("d");
  EXPECT_EQ("abc", prompt->GetText());
  // Selecting the last letter makes room: the x replaces c and the length stays at 3.
  Hold(kLeftShift, kKeyLeft);
  Type("x");
  EXPECT_EQ("abx", prompt->GetText());
  prompt->GetPrompt()->SetText("12345");
  EXPECT_EQ("123", prompt->GetText());
}

TEST_F(PromptTest, BackspaceAndDelete) {
  vesk::StringPromptWidget* prompt = AddString("abcd", 20);
  Tap(kKeyHome);
  Tap(kKeyEnd);
  Tap(kKeyBackspace);
  EXPECT_EQ("abc", prompt->GetText());
  Tap(kKeyHome);
  Tap(kKeyDelete);
  EXPECT_EQ("bc", prompt->GetText());
  // With the cursor at the start there is nothing before it to erase.
  Tap(kKeyBackspace);
  EXPECT_EQ("bc", prompt->GetText());
  // With a selection, both delete it.
  Hold(kLeftShift, kKeyEnd);
  Tap(kKeyDelete);
  EXPECT_EQ("", prompt->GetText());
}

TEST_F(PromptTest, WordMovesAndShiftSelection) {
  vesk::StringPromptWidget* prompt = AddString("one two three", 30);
  const vesk::DummyTextPromptFrame* dummy = prompt->GetPrompt()->GetDummy();
  Tap(kKeyEnd);
  // The text is 13 long and its words start at 0, 4 and 8, so from the end the moves go to 8, to 4
  // and back to 8.
  Press(kLeftControl);
  Tap(kKeyLeft);
  EXPECT_EQ(8, dummy->GetCursorPos());
  Tap(kKeyLeft);
  EXPECT_EQ(4, dummy->GetCursorPos());
  Tap(kKeyRight);
  EXPECT_EQ(8, dummy->GetCursorPos());
  Release(kLeftControl);
  Hold(kLeftShift, kKeyHome);
  EXPECT_EQ(0, dummy->GetSelectionStart());
  EXPECT_EQ(8, dummy->GetSelectionEnd());
  // Without Shift the selection is dropped and the cursor moves on from its own place at 0, not
  // from the far end of the selection.
  Tap(kKeyRight);
  EXPECT_EQ(1, dummy->GetCursorPos());
  EXPECT_EQ(dummy->GetSelectionStart(), dummy->GetSelectionEnd());
}

TEST_F(PromptTest, CursorKeysAtTheEdgesAreLeftToOthers) {
  vesk::StringPromptWidget* prompt = AddString("ab", 30);
  Tap(kKeyHome);
  vesk::KeyEvent left(vesk::kKeyEventPress, {kKeyLeft, vesk::kGuiKeyLeft});
  // The result tells whether the prompt used the key. At the left edge Left is returned unused, so
  // a surrounding frame can act on it; Right moves to 1 and is used, and Enter is not.
  EXPECT_FALSE(prompt->GetPrompt()->OnKeyEvent(left, false));
  vesk::KeyEvent right(vesk::kKeyEventPress, {kKeyRight, vesk::kGuiKeyRight});
  EXPECT_TRUE(prompt->GetPrompt()->OnKeyEvent(right, false));
  vesk::KeyEvent enter(vesk::kKeyEventPress, {kKeyEnter, vesk::kGuiKeyConfirm});
  EXPECT_FALSE(prompt->GetPrompt()->OnKeyEvent(enter, false));
}

// Focusing selects all the text with the cursor at its end: End or Right there still
// ends the selection, so that the next Backspace erases one character, not all.
TEST_F(PromptTest, EndAtTheEndOfAFocusSelectionEndsIt) {
  vesk::StringPromptWidget* prompt = AddString("hello", 20);
  const vesk::DummyTextPromptFrame* dummy = prompt->GetPrompt()->GetDummy();
  ASSERT_EQ(5, dummy->GetSelectionEnd() - dummy->GetSelectionStart());
  Tap(kKeyEnd);
  EXPECT_EQ(dummy->GetSelectionStart(), dummy->GetSelectionEnd());
  Tap(kKeyBackspace);
  EXPECT_EQ("hell", prompt->GetText());
}

TEST_F(PromptTest, IntegerEditing) {
  vesk::IntegerPromptWidget* positive = AddInteger(107, 0, 1000);
  // The whole text is selected here, yet the refused sign does not delete it.
  Type("-");
  EXPECT_EQ("107", positive->GetPrompt()->GetText());
  Tap(kKeyHome);
  // Deleting the 1 leaves "07", which is normalized to "7" at once.
  Tap(kKeyDelete);
  EXPECT_EQ("7", positive->GetPrompt()->GetText());
  EXPECT_EQ(7, positive->GetValue());
}

TEST_F(PromptTest, IntegerClampsToItsMaximum) {
  vesk::IntegerPromptWidget* prompt = AddInteger(0, 0, 50);
  // The first 9 replaces the selected 0; the second would make 99 and is cut to 50.
  Type("99");
  EXPECT_EQ("50", prompt->GetPrompt()->GetText());
  EXPECT_EQ(50, prompt->GetValue());
  // The range also holds for values set by code and for the one given to the constructor.
  prompt->GetPrompt()->SetValue(-3);
  EXPECT_EQ(0, prompt->GetValue());
  vesk::IntegerPromptFrame constructed(500, 0, 50, vesk::gDefaultTextPromptView);
  EXPECT_EQ(50, constructed.GetValue());
}

TEST_F(PromptTest, NegativeIntegers) {
  vesk::IntegerPromptWidget* prompt = AddInteger(5, -100, 100);
  Tap(kKeyHome);
  Type("-");
  EXPECT_EQ(-5, prompt->GetValue());
  Tap(kKeyEnd);
  Type("-");
  EXPECT_EQ("-5", prompt->GetPrompt()->GetText());
  // The first zero gives -50 and the second would give -500, which is cut to -100. The 1 after it
  // would give -1001 and is cut to the same text.
  Type("00");
  EXPECT_EQ("-100", prompt->GetPrompt()->GetText());
  Type("1");
  EXPECT_EQ("-100", prompt->GetPrompt()->GetText());
}

TEST_F(PromptTest, ClickPlacesTheCursorAndDraggingSelects) {
  vesk::StringPromptWidget* prompt = AddString("abcdef", 30);
  const vesk::BaseTextPromptFrame* frame = prompt->GetPrompt();
  const vesk::DummyTextPromptFrame* dummy = frame->GetDummy();
  int y = prompt->GetY() + prompt->GetHeight() / 2;
  // One pixel past the boundary is still nearest to it, as a character is 10 pixels wide.
  MoveMouse(BoundaryX(frame, 2) + 1, y);
  Press(kLeftMouseButton);
  EXPECT_EQ(2, dummy->GetCursorPos());
  EXPECT_EQ(dummy->GetSelectionStart(), dummy->GetSelectionEnd());
  // The end of the drag lies two pixels before boundary 5 and is rounded to it. The other end
  // stays where the button went down.
  MoveMouse(BoundaryX(frame, 5) - 2, y);
  Release(kLeftMouseButton);
  EXPECT_EQ(5, dummy->GetCursorPos());
  EXPECT_EQ(2, dummy->GetSelectionStart());
  EXPECT_EQ(5, dummy->GetSelectionEnd());
  // Moving after the release selects nothing more.
  MoveMouse(BoundaryX(frame, 6), y);
  EXPECT_EQ(5, dummy->GetSelectionEnd());
}

TEST_F(PromptTest, BoundariesOfALongTextComeFromOneWalkOverIt) {
  // Uneven widths make sure that offsets really are summed and not worked out as a position times
  // a fixed width.
  font_->SetAdvance('m', 16);
  font_->SetAdvance('i', 4);
  font_->SetAdvance(' ', 6);
  auto advance = [](char c) { return c == 'm' ? 16 : c == 'i' ? 4 : c == ' ' ? 6 : 10; };
  std::string text;
  while (text.size() < 4000) text += "mi wix ";
  text.resize(4000);
  // There is one more boundary than there are characters. Entry i is the width of the text before
  // character i, so "mi " gives 0, 16, 20, 26.
  std::vector<int> offsets = {0};
  for (char c : text) offsets.push_back(offsets.back() + advance(c));
  const int length = static_cast<int>(text.size());

  vesk::StringPromptWidget* prompt = AddString(text, 5000);
  const vesk::BaseTextPromptFrame* frame = prompt->GetPrompt();
  const vesk::DummyTextPromptFrame* dummy = frame->GetDummy();
  Tap(kKeyHome);
  Tap(kKeyEnd);
  // The pass lets the view scroll to the cursor, so the text's x is read only after it.
  Pass();
  const int text_x = dummy->GetTextFrame()->GetX();
  // Either side of a boundary is nearest to it.
  for (int pos : {0, 1, 2, 3, 1999, 2000, 3998, 3999, 4000}) {
    EXPECT_EQ(offsets[pos], dummy->GetCharOffset(pos)) << pos;
    // The narrowest character is 4 pixels wide, so one pixel to either side stays nearest to the
    // same boundary. Before the first and after the last boundary the result is held at the ends.
    EXPECT_EQ(pos, dummy->GetBoundaryAt(text_x + offsets[pos] - 1)) << pos;
    EXPECT_EQ(pos, dummy->GetBoundaryAt(text_x + offsets[pos] + 1)) << pos;
  }
  // Scrolled to the end, the view shows the last boundaries.
  int first, last;
  dummy->GetVisibleBoundaries(&first, &last);
  int expected_first = 0;
  while (text_x + offsets[expected_first] < dummy->GetClipX1()) ++expected_first;
  // If the view had not scrolled, the comparison below would hold for a trivial 0.
  EXPECT_GT(expected_first, 0);
  EXPECT_EQ(expected_first, first);
  EXPECT_EQ(length, last);

  // A click and a drag inside the view measure each character a few times, not once
  // per boundary.
  const int y = prompt->GetY() + prompt->GetHeight() / 2;
  // Both ends lie a few characters inside the visible part, so the drag does not go past its
  // edges.
  const int from = first + 3, to = last - 10;
  MoveMouse(text_x + offsets[from] + 1, y);
  // The count starts after the move, so it covers just the press, the drag and the release.
  font_->advance_lookups = 0;
  Press(kLeftMouseButton);
  MoveMouse(text_x + offsets[to] - 1, y);
  Release(kLeftMouseButton);
  EXPECT_EQ(from, dummy->GetSelectionStart());
  EXPECT_EQ(to, dummy->GetSelectionEnd());
  EXPECT_EQ(to, dummy->GetCursorPos());
  // The limit is 400,000 lookups for 4000 characters. Measuring afresh from the start for every
  // boundary would take about 8 million.
  EXPECT_LE(font_->advance_lookups, 100L * length);
}

TEST_F(PromptTest, DoubleClickSelectsAWord) {
  vesk::StringPromptWidget* prompt = AddString("one two three", 30);
  const vesk::BaseTextPromptFrame* frame = prompt->GetPrompt();
  const vesk::DummyTextPromptFrame* dummy = frame->GetDummy();
  MoveMouse(BoundaryX(frame, 5), prompt->GetY() + 5);
  Tap(kLeftMouseButton);
  Tap(kLeftMouseButton);
  // Boundary 5 lies inside "two". The selection runs from that word's start to the start of the
  // next word, so it includes the space.
  EXPECT_EQ(4, dummy->GetSelectionStart());
  EXPECT_EQ(8, dummy->GetSelectionEnd());
}

TEST_F(PromptTest, TheCursorIsKeptInView) {
  // 64 characters in a prompt 0.1 of the window wide.
  vesk::StringPromptWidget* prompt = AddString(std::string(64, 'x'), 100, 0.1f);
  vesk::MaxSizeFrame* view = prompt->GetWidthFrame()->GetMaxSizeFrame();
  Tap(kKeyHome);
  EXPECT_EQ(0, view->GetScrollX());
  Tap(kKeyEnd);
  Pass();
  int content = view->GetChild()->GetWidth();
  // At the end of the text, the right edge of the content lines up with the right edge of the
  // view, with no empty space after it.
  EXPECT_EQ(content - view->GetWidth(), view->GetScrollX());
}

TEST_F(PromptTest, FocusGainBehaviours) {
  auto* first = new vesk::StringPromptFrame("abc", 10, vesk::gDefaultTextPromptView);
  // The behaviour is set before the pass in which the prompt gains the focus; it replaces the
  // usual selecting of all the text.
  first->SetFocusGainBehaviour(vesk::BaseTextPromptFrame::kCursorAtStart);
  window_->AddFrame(new vesk::FocusFrame(first), 0.5f, 0.2f, 0.5f, 0.5f, 0);
  auto* second = new vesk::StringPromptFrame("abc", 10, vesk::gDefaultTextPromptView);
  second->SetFocusGainBehaviour(vesk::BaseTextPromptFrame::kCursorAtEnd);
  window_->AddFrame(new vesk::FocusFrame(second), 0.5f, 0.8f, 0.5f, 0.5f, 0);
  Pass();
  EXPECT_EQ(0, first->GetCursorPos());
  // Tab moves the focus to the second prompt, and only then does its own behaviour place the
  // cursor.
  Tap(kKeyTab);
  EXPECT_EQ(3, second->GetCursorPos());
  EXPECT_EQ(second->GetDummy()->GetSelectionStart(), second->GetDummy()->GetSelectionEnd());
}

}  // namespace
}  // namespace widgettest
