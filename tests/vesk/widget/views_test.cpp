// The view registries, the default style and the default views' metrics.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "marl/vesk/widget/DefaultViews.h"
#include "marl/vesk/widget/TextFrame.h"

namespace widgettest {
namespace {

// Checks that the default views are created once, listed in their registries and removed again,
// and pins the sizes and colours they give. The fixture has already set the defaults up with its
// font, so each test starts from a full set of nine views. Views enter a registry when constructed
// and leave it when deleted, and the counts added up here make both visible. Several metrics
// depend on the window's size, so some tests change it and ask again.
int TotalViews() {
  return vesk::GetNumInputBoxViews() + vesk::GetNumTextPromptViews() + vesk::GetNumArrowViews() +
         vesk::GetNumButtonViews() + vesk::GetNumSliderViews() + vesk::GetNumWindowViews() +
         vesk::GetNumMenuViews() + vesk::GetNumDialogViews();
}

using ViewsTest = WidgetTest;

TEST_F(ViewsTest, InitialisingTwiceLeavesOneSetOfViews) {
  // The fixture's set must be replaced, not added to, or the counts below would double.
  vesk::InitGuiDefaults(font_.get());
  EXPECT_EQ(1, vesk::GetNumInputBoxViews());
  EXPECT_EQ(2, vesk::GetNumTextPromptViews());  // the default one and the menus' one
  EXPECT_EQ(1, vesk::GetNumArrowViews());
  EXPECT_EQ(1, vesk::GetNumButtonViews());
  EXPECT_EQ(1, vesk::GetNumSliderViews());
  EXPECT_EQ(1, vesk::GetNumWindowViews());
  EXPECT_EQ(1, vesk::GetNumMenuViews());
  EXPECT_EQ(1, vesk::GetNumDialogViews());
  EXPECT_NE(vesk::gDefaultTextPromptView, vesk::gDefaultMenuView->GetTextPromptView());
  // The slider and dialog views use the shared defaults, while the menu has a prompt view of its
  // own.
  EXPECT_EQ(vesk::gDefaultArrowView, vesk::gDefaultSliderView->GetArrowView());
  EXPECT_EQ(vesk::gDefaultButtonView, vesk::gDefaultDialogView->GetButtonView());
}

TEST_F(ViewsTest, ClearingDeletesEveryRegisteredView) {
  new vesk::DefaultArrowView();  // owned by the registry
  // The nine default views and the new one.
  EXPECT_EQ(10, TotalViews());
  vesk::ClearGuiViews();
  EXPECT_EQ(0, TotalViews());
  // The globals have to be reset as well, or they would point to deleted views.
  EXPECT_EQ(nullptr, vesk::gDefaultButtonView);
  EXPECT_EQ(nullptr, vesk::gDefaultDialogView);
  // A view deleted by someone else leaves its list.
  vesk::ButtonView* view = new vesk::DefaultButtonView();
  EXPECT_EQ(1, vesk::GetNumButtonViews());
  delete view;
  EXPECT_EQ(0, vesk::GetNumButtonViews());
}

TEST_F(ViewsTest, DefaultTextStyle) {
  EXPECT_TRUE(SameColor(vesk::kBlack, vesk::gDefaultTextStyle.color));
  EXPECT_FLOAT_EQ(0.025f, vesk::gDefaultTextStyle.size);
  EXPECT_EQ(font_.get(), vesk::gDefaultTextStyle.font);
  EXPECT_EQ(0, vesk::gDefaultTextStyle.flags);
  // Without a font the views are still created; only the default style lacks one.
  vesk::InitGuiDefaults(nullptr);
  EXPECT_EQ(nullptr, vesk::gDefaultTextStyle.font);
  EXPECT_NE(nullptr, vesk::gDefaultButtonView);
}

TEST_F(ViewsTest, ButtonPaddingsFollowTheBevel) {
  int l, t, r, b;
  vesk::gDefaultButtonView->OnResize(100, 100, false, &l, &t, &r, &b);
  EXPECT_EQ(2, l);
  EXPECT_EQ(2, t);
  EXPECT_EQ(3, r);
  EXPECT_EQ(3, b);
  vesk::gDefaultButtonView->OnResize(100, 100, true, &l, &t, &r, &b);
  // The flag swaps the two pairs: the content moves one pixel right and down, and the total
  // padding stays at 5.
  EXPECT_EQ(3, l);
  EXPECT_EQ(3, t);
  EXPECT_EQ(2, r);
  EXPECT_EQ(2, b);
  // A window of 1000 x 700 makes the bevel 2.
  window_->SetClientSize(1000, 700);
  vesk::gDefaultButtonView->OnResize(100, 100, false, &l, &t, &r, &b);
  // Left is the bevel plus 1 and right the bevel plus 2.
  EXPECT_EQ(3, l);
  EXPECT_EQ(4, r);
}

TEST_F(ViewsTest, SliderMetrics) {
  EXPECT_EQ(14, vesk::gDefaultSliderView->GetThickness(100, 100, true));
  EXPECT_EQ(6, vesk::gDefaultSliderView->GetMinTabLength(14, 480, false));
  // In a short space the smallest tab shrinks as well, from 6 to 4.
  EXPECT_EQ(4, vesk::gDefaultSliderView->GetMinTabLength(4, 14, true));
  window_->SetClientSize(128, 60);
  // The space offered is the same 100 x 100 as above, so the thickness follows the window.
  EXPECT_EQ(2, vesk::gDefaultSliderView->GetThickness(100, 100, true));
}

TEST_F(ViewsTest, OtherDefaultMetrics) {
  int l, t, r, b;
  vesk::gDefaultInputBoxView->OnResize(10, 10, &l, &t, &r, &b);
  EXPECT_EQ(4, l + t + r + b);
  int w, h;
  vesk::gDefaultArrowView->OnResize(30, 12, 0, &w, &h);
  // The arrow stays square and takes the smaller of the two sides.
  EXPECT_EQ(12, w);
  EXPECT_EQ(12, h);
  vesk::Paddings title, content;
  vesk::gDefaultWindowView->OnResize(10, 10, true, &title, &content);
  EXPECT_EQ(2, title.left);
  EXPECT_EQ(2, title.top);
  EXPECT_EQ(0, title.right);
  EXPECT_EQ(3, content.bottom);
  vesk::Paddings item;
  vesk::gDefaultMenuView->OnResize(10, 10, &item);
  EXPECT_EQ(1, item.left);
  // The prompt leaves room for the cursor after the text.
  vesk::TextFrame text("ab", vesk::gDefaultTextPromptView->GetTextStyle());
  // The text has no renderer before its first layout, so it is sized before the prompt view
  // measures it.
  text.UpdateSize(100, 100);
  vesk::gDefaultTextPromptView->OnResize(100, 100, &text, &l, &t, &r, &b);
  EXPECT_EQ(1, l);
  EXPECT_EQ(0, t);
  // Together with the 1 on the left this makes one character's width.
  EXPECT_EQ(StandInFont::kAdvance - 1, r);
  EXPECT_TRUE(SameColor(vesk::Color(0, 0, 0.5f, 1), vesk::gDefaultTextPromptView->GetTextStyle().color));
}

TEST_F(ViewsTest, DialogViewValues) {
  vesk::DialogView* view = vesk::gDefaultDialogView;
  EXPECT_FLOAT_EQ(0.4f, view->GetVertPosition());
  EXPECT_FLOAT_EQ(0.7f, view->GetRecWidth());
  EXPECT_FLOAT_EQ(0.6f, view->GetRecHeight());
  // Justifications run from 0 for left to 1 for right, so the text is on the left and the buttons
  // are centred.
  EXPECT_FLOAT_EQ(0, view->GetTextHorzJustify());
  EXPECT_FLOAT_EQ(0.5f, view->GetButtonsHorzJustify());
  EXPECT_FLOAT_EQ(0.03f, view->GetButtonSpacing());
  EXPECT_FLOAT_EQ(0.03f, view->GetRowSpacing());
  float l, t, r, b;
  view->GetPadding(&l, &t, &r, &b);
  EXPECT_FLOAT_EQ(0.02f, l);
  EXPECT_FLOAT_EQ(0.02f, b);
  EXPECT_TRUE(SameColor(vesk::Color(0, 0, 0.25f, 1), view->GetButtonTextStyle().color));
}

TEST(CursorBlinkTest, FullThenFadingThenHiddenThenBack) {
  EXPECT_FLOAT_EQ(1, vesk::DefaultTextPromptView::GetCursorAlpha(0));
  EXPECT_FLOAT_EQ(1, vesk::DefaultTextPromptView::GetCursorAlpha(400));
  // The fade takes 100 ms, so halfway through it half is left: (500 - 450) / 100.
  EXPECT_FLOAT_EQ(0.5f, vesk::DefaultTextPromptView::GetCursorAlpha(450));
  EXPECT_FLOAT_EQ(0, vesk::DefaultTextPromptView::GetCursorAlpha(500));
  EXPECT_FLOAT_EQ(0, vesk::DefaultTextPromptView::GetCursorAlpha(900));
  EXPECT_FLOAT_EQ(0.5f, vesk::DefaultTextPromptView::GetCursorAlpha(950));
  // Rising again from 900, the cursor is almost full at 999 and so meets the 1 at time 0 without a
  // jump.
  EXPECT_FLOAT_EQ(0.99f, vesk::DefaultTextPromptView::GetCursorAlpha(999));
}

}  // namespace
}  // namespace widgettest
