// The look of the view-drawn widgets. A widget asks its view for paddings and sizes
// during layout and lets it draw during Render. Every view registers itself on
// construction with the process-wide list of its kind; those lists own the views, and
// ClearGuiViews() deletes them. Widgets only point at views.
#pragma once

#include <vector>

#include "marl/vesk/widget/TextStyle.h"

namespace vesk {

class TextFrame;
class VeskFrame;

class InputBoxView {
 public:
  InputBoxView();
  virtual ~InputBoxView();
  InputBoxView(const InputBoxView&) = delete;
  InputBoxView& operator=(const InputBoxView&) = delete;
  virtual void OnResize(int rec_w, int rec_h, int* left, int* top, int* right, int* bottom) = 0;
  virtual void Render(int x1, int y1, int x2, int y2, const VeskFrame* padded_content) = 0;
};

class TextPromptView {
 public:
  TextPromptView();
  virtual ~TextPromptView();
  TextPromptView(const TextPromptView&) = delete;
  TextPromptView& operator=(const TextPromptView&) = delete;
  virtual TextStyle GetTextStyle() = 0;
  virtual void OnResize(int rec_w, int rec_h, const TextFrame* text, int* left, int* top, int* right,
                        int* bottom) = 0;
  // cursor_timer: ms since the cursor last moved; the view may wrap it.
  virtual void Render(int x1, int y1, int x2, int y2, int cursor_pos, int* cursor_timer, int selection_start,
                      int selection_end, bool is_in_focus, const TextFrame* text) = 0;
};

// Directions: 0 up, 1 right, 2 down, 3 left.
class ArrowView {
 public:
  ArrowView();
  virtual ~ArrowView();
  ArrowView(const ArrowView&) = delete;
  ArrowView& operator=(const ArrowView&) = delete;
  virtual void OnResize(int rec_w, int rec_h, int direction, int* width, int* height) = 0;
  virtual void Render(int x1, int y1, int x2, int y2, int direction) = 0;
};

class ButtonView {
 public:
  ButtonView();
  virtual ~ButtonView();
  ButtonView(const ButtonView&) = delete;
  ButtonView& operator=(const ButtonView&) = delete;
  virtual void OnResize(int rec_w, int rec_h, bool is_down, int* left, int* top, int* right, int* bottom) = 0;
  virtual void Render(int x1, int y1, int x2, int y2, bool is_down, bool is_primary_focus,
                      const VeskFrame* padded_content) = 0;
};

class SliderView {
 public:
  SliderView();
  virtual ~SliderView();
  SliderView(const SliderView&) = delete;
  SliderView& operator=(const SliderView&) = delete;
  virtual ArrowView* GetArrowView() = 0;
  virtual ButtonView* GetButtonView() = 0;
  virtual int GetThickness(int rec_w, int rec_h, bool is_horizontal) = 0;
  virtual int GetMinTabLength(int width, int height, bool is_horizontal) = 0;
  // The tab rectangle is absolute.
  virtual void Render(int x1, int y1, int x2, int y2, bool is_horizontal, bool is_primary_focus, int tab_x1,
                      int tab_y1, int tab_x2, int tab_y2, const VeskFrame* dec_button,
                      const VeskFrame* inc_button) = 0;
};

// Paddings come in the order left, top, right, bottom.
struct Paddings {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class WindowView {
 public:
  WindowView();
  virtual ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;
  virtual TextStyle GetTitleStyle() = 0;
  virtual void OnResize(int rec_w, int rec_h, bool has_title, Paddings* title, Paddings* content) = 0;
  // title is null for a window without one.
  virtual void Render(int x1, int y1, int x2, int y2, const VeskFrame* title, const VeskFrame* content) = 0;
};

class MenuView {
 public:
  MenuView();
  virtual ~MenuView();
  MenuView(const MenuView&) = delete;
  MenuView& operator=(const MenuView&) = delete;
  virtual TextStyle GetTextStyle() = 0;
  virtual TextPromptView* GetTextPromptView() = 0;
  virtual void OnResize(int rec_w, int rec_h, Paddings* item) = 0;
  virtual void Render(int x1, int y1, int x2, int y2, int sel_x1, int sel_y1, int sel_x2, int sel_y2,
                      bool is_in_focus, const std::vector<const VeskFrame*>& visible_items) = 0;
};

class DialogView {
 public:
  DialogView();
  virtual ~DialogView();
  DialogView(const DialogView&) = delete;
  DialogView& operator=(const DialogView&) = delete;
  virtual TextPromptView* GetTextPromptView() = 0;
  virtual InputBoxView* GetInputBoxView() = 0;
  virtual WindowView* GetWindowView() = 0;
  virtual ButtonView* GetButtonView() = 0;
  virtual SliderView* GetSliderView() = 0;
  virtual TextStyle GetTextStyle() = 0;
  virtual TextStyle GetButtonTextStyle() = 0;
  // Where the dialog's centre goes, as a fraction of the window height.
  virtual float GetVertPosition() = 0;
  // The dialog's recommended size, as fractions of the window size.
  virtual float GetRecWidth() = 0;
  virtual float GetRecHeight() = 0;
  virtual float GetTextHorzJustify() = 0;
  virtual float GetButtonsHorzJustify() = 0;
  // Fractions of the window's smaller side.
  virtual void GetPadding(float* left, float* top, float* right, float* bottom) = 0;
  // Gaps between buttons and between rows, as fractions of the window height.
  virtual float GetButtonSpacing() = 0;
  virtual float GetRowSpacing() = 0;
};

// The default views, made by InitGuiDefaults (GuiDefaults.h); null before and after
// ClearGuiViews().
extern InputBoxView* gDefaultInputBoxView;
extern TextPromptView* gDefaultTextPromptView;
extern ArrowView* gDefaultArrowView;
extern ButtonView* gDefaultButtonView;
extern SliderView* gDefaultSliderView;
extern WindowView* gDefaultWindowView;
extern MenuView* gDefaultMenuView;
extern DialogView* gDefaultDialogView;

// Deletes every registered view (input box, text prompt, arrow, button, slider,
// window, menu, then dialog views) and empties the lists; the default view pointers
// become null.
void ClearGuiViews();

// The number of registered views of each kind.
int GetNumInputBoxViews();
int GetNumTextPromptViews();
int GetNumArrowViews();
int GetNumButtonViews();
int GetNumSliderViews();
int GetNumWindowViews();
int GetNumMenuViews();
int GetNumDialogViews();

}  // namespace vesk
