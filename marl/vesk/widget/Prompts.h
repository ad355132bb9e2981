// Single-line text prompts. BaseTextPromptFrame edits (keys, mouse selection, word
// moves) a DummyTextPromptFrame that holds the text, cursor and selection and lets its
// view draw them; subclasses decide which characters go in. The widgets put a prompt
// in an input box of a given width inside a focus frame.
#pragma once

#include <string>

#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/MaxSizeFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

class InputBoxView;
class TextFrame;
class TextPromptView;

class DummyTextPromptFrame : public SingleParentFrame {
 public:
  DummyTextPromptFrame(const std::string& text, TextPromptView* view);

  const TextFrame* GetTextFrame() const;
  const std::string& GetText() const;
  void SetText(const std::string& text);
  int GetCursorPos() const { return cursor_pos_; }
  // Restarts the cursor's blinking.
  void SetCursorPos(int pos);
  int GetCursorTimer() const { return cursor_timer_; }
  int GetSelectionStart() const { return selection_start_; }
  int GetSelectionEnd() const { return selection_end_; }
  void SetSelection(int start, int end);
  // For a prompt that is edited only now and then inside a focused frame (a menu's
  // item): the cursor and the selection show only while `is_editing`.
  void SetEditedOnDemand(bool is_editing) {
    is_edited_on_demand_ = true;
    is_editing_ = is_editing;
  }
  // Whether the cursor and the selection are drawn.
  bool IsShowingCursor() const { return IsInFocus() && (!is_edited_on_demand_ || is_editing_); }

  // The x of a character boundary (0 .. length) relative to the text's left edge.
  int GetCharOffset(int pos) const;
  // The width of the character at pos, or of the space after the text at its end.
  int GetCharWidthAt(int pos) const;
  // The boundary nearest to a window x.
  int GetBoundaryAt(int x) const;
  // The first and last boundaries inside the clip rectangle.
  void GetVisibleBoundaries(int* first, int* last) const;

  std::string GetType() const override;
  void Render() const override;
  void Think(int dt) override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;
  void OnFocusChange() override;

 private:
  TextFrame* Text() const;
  // Calls visit(pos, offset) for the boundaries from 0 to the length in order, with
  // offsets as GetCharOffset gives them, until it returns false. One walk over the
  // text: a mouse event over a long text looks up every boundary.
  template <typename Visit>
  void ForEachBoundary(Visit visit) const;

  int cursor_pos_ = 0;
  // The view wraps it while drawing.
  mutable int cursor_timer_ = 0;
  int selection_start_ = 0;
  int selection_end_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  bool is_edited_on_demand_ = false;
  bool is_editing_ = false;
  TextPromptView* view_;
};

class BaseTextPromptFrame : public SingleParentFrame {
 public:
  // Asks the ancestors to bring the character at a position into view.
  class CharacterPing : public VeskFrame::Ping {
   public:
    CharacterPing(BaseTextPromptFrame* frame, int pos) : Ping(frame, false), pos_(pos) {}
    void GetCoords(int* x1, int* y1, int* x2, int* y2) const override;

   private:
    int pos_;
  };

  // What focus gain does: 1 cursor at the start, 2 at the end, 3 all selected.
  enum FocusGainBehaviour { kCursorAtStart = 1, kCursorAtEnd = 2, kSelectAll = 3 };

  BaseTextPromptFrame(const std::string& text, TextPromptView* view);

  const std::string& GetText() const;
  // Clears the selection; the cursor stays (within the text).
  void SetText(const std::string& text);
  int GetCursorPos() const;
  void SetFocusGainBehaviour(int behaviour) { focus_gain_behaviour_ = behaviour; }
  const DummyTextPromptFrame* GetDummy() const { return Dummy(); }
  // See DummyTextPromptFrame::SetEditedOnDemand.
  void SetEditedOnDemand(bool is_editing) { Dummy()->SetEditedOnDemand(is_editing); }

  // Whether ch may go in at the cursor. check_only asks only whether such a
  // character is ever acceptable.
  virtual bool CanInsertCharacter(char ch, bool check_only) = 0;
  virtual void OnTextChanged() {}

  std::string GetType() const override;
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void OnFocusChange() override;

 protected:
  DummyTextPromptFrame* Dummy() const { return static_cast<DummyTextPromptFrame*>(child_); }
  // Replaces the text keeping the cursor, the anchor and the selection within it.
  void ReplaceText(const std::string& text);

 private:
  // Moves the cursor; with extend the selection spans from the anchor to it, else the
  // anchor follows.
  void MoveCursor(int pos, bool extend);
  void Select(int anchor, int cursor);
  bool DeleteSelection();
  bool HandleMouse(const KeyEvent& event);
  bool HandleEditKey(VeskKey key);
  bool HandleCursorKey(VeskKey key);
  void PingCursor();

  int focus_gain_behaviour_ = kSelectAll;
  bool is_dragging_ = false;
  int selection_anchor_ = -1;
};

class StringPromptFrame : public BaseTextPromptFrame {
 public:
  // A longer text keeps its first max_length characters.
  StringPromptFrame(const std::string& text, int max_length, TextPromptView* view);

  void SetText(const std::string& text);

  bool CanInsertCharacter(char ch, bool check_only) override;
  std::string GetType() const override;

 private:
  int max_length_;
};

class IntegerPromptFrame : public BaseTextPromptFrame {
 public:
  IntegerPromptFrame(int value, int min_value, int max_value, TextPromptView* view);

  int GetValue() const;
  void SetValue(int value);

  bool CanInsertCharacter(char ch, bool check_only) override;
  // Drops leading zeros and clamps the text to the limits.
  void OnTextChanged() override;
  std::string GetType() const override;

 private:
  int min_value_;
  int max_value_;
};

// A prompt in an input box of an exact width (a width frame fraction, or the
// recommended width), in a focus frame.
class PromptWidget : public FocusFrame {
 public:
  PromptWidget(BaseTextPromptFrame* prompt, float width, InputBoxView* box_view);

  ExactWidthFrame* GetWidthFrame() const { return width_frame_; }
  std::string GetType() const override;

 protected:
  ExactWidthFrame* width_frame_;
  BaseTextPromptFrame* prompt_;
};

class StringPromptWidget : public PromptWidget {
 public:
  StringPromptWidget(const std::string& text, int max_length, float width, TextPromptView* prompt_view,
                     InputBoxView* box_view);

  StringPromptFrame* GetPrompt() const { return static_cast<StringPromptFrame*>(prompt_); }
  const std::string& GetText() const { return prompt_->GetText(); }
  std::string GetType() const override;
};

class IntegerPromptWidget : public PromptWidget {
 public:
  IntegerPromptWidget(int value, int min_value, int max_value, float width, TextPromptView* prompt_view,
                      InputBoxView* box_view);

  IntegerPromptFrame* GetPrompt() const { return static_cast<IntegerPromptFrame*>(prompt_); }
  int GetValue() const { return GetPrompt()->GetValue(); }
  std::string GetType() const override;
};

}  // namespace vesk
