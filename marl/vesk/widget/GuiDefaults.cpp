/*
 * Builds the default text style and the default views for one font, storing them in the shared
 * gDefault pointers. The order matters, as composite views take earlier ones as constructor
 * arguments: the slider needs the arrow and button views, and the dialog comes last.
 */
#include "marl/vesk/widget/GuiDefaults.h"

#include "marl/vesk/widget/DefaultViews.h"

namespace vesk {

TextStyle gDefaultTextStyle(kBlack, 0.025f, nullptr, 0);

void InitGuiDefaults(Font* font) {
  ClearGuiViews();
  gDefaultTextStyle = TextStyle(kBlack, 0.025f, font, 0);
  gDefaultInputBoxView = new DefaultInputBoxView();
  gDefaultTextPromptView = new DefaultTextPromptView(font);
  gDefaultArrowView = new DefaultArrowView();
  gDefaultButtonView = new DefaultButtonView();
  gDefaultSliderView = new DefaultSliderView(gDefaultArrowView, gDefaultButtonView);
  gDefaultWindowView = new DefaultWindowView(font);
  // Has no global pointer of its own; it is reached only through the menu view.
  TextPromptView* menu_prompt_view = new DefaultTextPromptView(
      TextStyle(Color(0, 0, 0.5f, 1), 0.025f, font, 0), Color(0, 0, 0.75f, 1), Color(0.75f, 0.75f, 1, 1));
  gDefaultMenuView = new DefaultMenuView(font, menu_prompt_view);
  gDefaultDialogView = new DefaultDialogView(gDefaultInputBoxView, gDefaultTextPromptView, gDefaultWindowView,
                                             gDefaultButtonView, gDefaultSliderView, font);
}

}  // namespace vesk
