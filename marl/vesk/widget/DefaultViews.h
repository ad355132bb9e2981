// The default look of the view-drawn widgets: plain bevelled boxes in fixed colours,
// with sizes given as fractions of the window's smaller side.
#pragma once

#include "marl/vesk/widget/Views.h"
#include "marl/vesk/base/Color.h"

namespace vesk {

// Draws a one-pixel outline on white; the padding of 1 on each side keeps the content off that
// outline.
class DefaultInputBoxView : public InputBoxView {
 public:
  void OnResize(int rec_w, int rec_h, int* left, int* top, int* right, int* bottom) override;
  void Render(int x1, int y1, int x2, int y2, const VeskFrame* padded_content) override;
};

// Draws the text, selection and blinking cursor of a prompt. The object holds only the look: text,
// positions and blink time arrive with each Render call, so the view has no state tied to a
// particular prompt.
class DefaultTextPromptView : public TextPromptView {
 public:
  // The look of dialogs' prompts.
  explicit DefaultTextPromptView(Font* font);
  DefaultTextPromptView(const TextStyle& style, const Color& cursor_color, const Color& selection_color);

  TextStyle GetTextStyle() override { return style_; }
  void OnResize(int rec_w, int rec_h, const TextFrame* text, int* left, int* top, int* right,
                int* bottom) override;
  // The cursor timer is read and written: it is wrapped to its 1000 ms cycle here, while advancing
  // it is left to the caller. The selection is empty when start equals end.
  void Render(int x1, int y1, int x2, int y2, int cursor_pos, int* cursor_timer, int selection_start,
              int selection_end, bool is_in_focus, const TextFrame* text) override;

  // How visible the cursor is t ms (0..999) into its blink cycle.
  static float GetCursorAlpha(int t);

 private:
  TextStyle style_;
  Color cursor_color_;
  Color selection_color_;
};

// Asks for a square with the smaller recommended side, so 30 by 20 becomes 20 by 20, and fills a
// black triangle in it.
class DefaultArrowView : public ArrowView {
 public:
  void OnResize(int rec_w, int rec_h, int direction, int* width, int* height) override;
  void Render(int x1, int y1, int x2, int y2, int direction) override;
};

// Shows a press by darkening the face and moving the content one pixel down and right. The bevel
// follows the window size, not the recommended size, so large and small buttons have equal bevels.
class DefaultButtonView : public ButtonView {
 public:
  void OnResize(int rec_w, int rec_h, bool is_down, int* left, int* top, int* right, int* bottom) override;
  void Render(int x1, int y1, int x2, int y2, bool is_down, bool is_primary_focus,
              const VeskFrame* padded_content) override;
};

// Draws the track and the tab, and lets the two end buttons draw themselves as frames. The stored
// views are only handed out through the getters; Render does not use them.
class DefaultSliderView : public SliderView {
 public:
  DefaultSliderView(ArrowView* arrow_view, ButtonView* button_view)
      : arrow_view_(arrow_view), button_view_(button_view) {}

  ArrowView* GetArrowView() override { return arrow_view_; }
  ButtonView* GetButtonView() override { return button_view_; }
  int GetThickness(int rec_w, int rec_h, bool is_horizontal) override;
  int GetMinTabLength(int width, int height, bool is_horizontal) override;
  void Render(int x1, int y1, int x2, int y2, bool is_horizontal, bool is_primary_focus, int tab_x1,
              int tab_y1, int tab_x2, int tab_y2, const VeskFrame* dec_button,
              const VeskFrame* inc_button) override;

 private:
  // Not owned: nothing here deletes these views, so they must stay alive as long as the slider
  // view is in use.
  ArrowView* arrow_view_;
  ButtonView* button_view_;
};

// Draws an optional gradient title bar above a triple outline and a plain background. The title
// frame may be null, and then no bar is drawn.
class DefaultWindowView : public WindowView {
 public:
  explicit DefaultWindowView(Font* font) : font_(font) {}

  TextStyle GetTitleStyle() override;
  void OnResize(int rec_w, int rec_h, bool has_title, Paddings* title, Paddings* content) override;
  void Render(int x1, int y1, int x2, int y2, const VeskFrame* title, const VeskFrame* content) override;

 private:
  // Not deleted here; it is passed into each TextStyle that GetTitleStyle returns.
  Font* font_;
};

// Draws the selection bar and then the items it is given, without using the menu's own bounds.
class DefaultMenuView : public MenuView {
 public:
  DefaultMenuView(Font* font, TextPromptView* prompt_view) : font_(font), prompt_view_(prompt_view) {}

  TextStyle GetTextStyle() override;
  TextPromptView* GetTextPromptView() override { return prompt_view_; }
  void OnResize(int rec_w, int rec_h, Paddings* item) override;
  // An inverted selection rectangle, with sel_x1 above sel_x2 or sel_y1 above sel_y2, stands for
  // no selection.
  void Render(int x1, int y1, int x2, int y2, int sel_x1, int sel_y1, int sel_x2, int sel_y2,
              bool is_in_focus, const std::vector<const VeskFrame*>& visible_items) override;

 private:
  Font* font_;
  TextPromptView* prompt_view_;
};

// Bundles the views, styles and proportions from which ModalDialog builds its frames. The views
// and the font are borrowed, so they must outlive the dialogs that use them.
class DefaultDialogView : public DialogView {
 public:
  DefaultDialogView(InputBoxView* input_box_view, TextPromptView* prompt_view, WindowView* window_view,
                    ButtonView* button_view, SliderView* slider_view, Font* font)
      : input_box_view_(input_box_view),
        prompt_view_(prompt_view),
        window_view_(window_view),
        button_view_(button_view),
        slider_view_(slider_view),
        font_(font) {}

  TextPromptView* GetTextPromptView() override { return prompt_view_; }
  InputBoxView* GetInputBoxView() override { return input_box_view_; }
  WindowView* GetWindowView() override { return window_view_; }
  ButtonView* GetButtonView() override { return button_view_; }
  SliderView* GetSliderView() override { return slider_view_; }
  TextStyle GetTextStyle() override;
  TextStyle GetButtonTextStyle() override;
  // ModalDialog passes this to AddFrame as the vertical position, next to 0.5 for the horizontal
  // one.
  float GetVertPosition() override { return 0.4f; }
  // Recommended width, and below it the height, for the RecSizeFrame that encloses the dialog's
  // window.
  float GetRecWidth() override { return 0.7f; }
  float GetRecHeight() override { return 0.6f; }
  // Applies to the message and to the prompt row, whereas the button row takes its own value of
  // 0.5 from the next getter.
  float GetTextHorzJustify() override { return 0; }
  float GetButtonsHorzJustify() override { return 0.5f; }
  void GetPadding(float* left, float* top, float* right, float* bottom) override;
  float GetButtonSpacing() override { return 0.03f; }
  float GetRowSpacing() override { return 0.03f; }

 private:
  InputBoxView* input_box_view_;
  TextPromptView* prompt_view_;
  WindowView* window_view_;
  ButtonView* button_view_;
  SliderView* slider_view_;
  Font* font_;
};

}  // namespace vesk
