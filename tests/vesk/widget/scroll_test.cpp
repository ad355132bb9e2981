// Scroll views and windows: bars that come and go with the content and the window's
// size, scrolling by steps, keys, pings and requests, and the window frame's layout.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "marl/vesk/widget/Buttons.h"
#include "marl/vesk/frame/RowColFrame.h"
#include "marl/vesk/widget/ScrollingFrames.h"
#include "marl/vesk/widget/WindowFrame.h"

namespace widgettest {
namespace {

using vesk::ScrollingFrame;
using vesk::UnfocusableScrollingFrame;

// Checks which bars a scroll view gets, how far it moves its content, and how a window frame pads
// its parts. Alone sizes and places a view by hand, for exact arithmetic; InWindow gives a
// focusable view to the fixture's window, which the key and resize tests need. The expected values
// rest on bars 14 pixels thick, and on steps and pages of a tenth and nine tenths of the visible
// length.
class ScrollTest : public WidgetTest {
 protected:
  // A scroll view alone, offered the given size.
  UnfocusableScrollingFrame* Alone(int content_width, int content_height, int width, int height) {
    // Kept only to read where the view puts the content; the fixture never deletes it, and
    // InWindow leaves it null.
    content_ = new FixedFrame(content_width, content_height);
    alone_ = std::make_unique<UnfocusableScrollingFrame>(content_, vesk::gDefaultSliderView);
    // Sizing comes before placing, since the position of a bar depends on the size found for the
    // view.
    alone_->UpdateSize(width, height);
    alone_->SetPosition(10, 20, 0, 0, 639, 479);
    return alone_.get();
  }
  // A focusable scroll view filling the window.
  ScrollingFrame* InWindow(vesk::VeskFrame* content) {
    ScrollingFrame* frame = new ScrollingFrame(content, vesk::gDefaultSliderView);
    window_->AddFrame(frame, 0.5f, 0.5f, 0.5f, 0.5f, 0);
    // Callers read bars and positions straight away, so a pass has to lay the frame out first.
    Pass();
    return frame;
  }

  FixedFrame* content_ = nullptr;
  std::unique_ptr<UnfocusableScrollingFrame> alone_;
};

TEST_F(ScrollTest, ContentThatFitsHasNoBars) {
  UnfocusableScrollingFrame* view = Alone(100, 50, 200, 200);
  EXPECT_EQ(nullptr, view->GetHorzBar());
  EXPECT_EQ(nullptr, view->GetVertBar());
  EXPECT_EQ(100, view->GetWidth());
  // The view shrinks to its content instead of filling the 200 x 200 it was offered.
  EXPECT_EQ(50, view->GetHeight());
  EXPECT_EQ(10, content_->GetX());
  EXPECT_EQ(1, view->GetNumChildren());
}

TEST_F(ScrollTest, AWideContentGetsAHorizontalBar) {
  UnfocusableScrollingFrame* view = Alone(210, 100, 200, 200);
  ASSERT_NE(nullptr, view->GetHorzBar());
  EXPECT_EQ(nullptr, view->GetVertBar());
  EXPECT_EQ(200, view->GetViewWidth());
  EXPECT_EQ(100, view->GetViewHeight());
  EXPECT_EQ(200, view->GetWidth());
  // The bar goes below the content and adds its own thickness: 100 + 14.
  EXPECT_EQ(114, view->GetHeight());
  EXPECT_EQ(200, view->GetHorzBar()->GetTabSize());
  EXPECT_EQ(210, view->GetHorzBar()->GetTotalSize());
  EXPECT_EQ(20 + 100, view->GetHorzBar()->GetY());
}

TEST_F(ScrollTest, TheFirstBarCanBringTheSecond) {
  // 10 pixels too wide; the horizontal bar then leaves too little height.
  UnfocusableScrollingFrame* view = Alone(210, 190, 200, 200);
  ASSERT_NE(nullptr, view->GetHorzBar());
  ASSERT_NE(nullptr, view->GetVertBar());
  // 200 - 14 leaves 186 rows for a content of 190, so a vertical bar comes too and takes 14 from
  // the width in turn.
  EXPECT_EQ(186, view->GetViewWidth());
  EXPECT_EQ(186, view->GetViewHeight());
  EXPECT_EQ(200, view->GetWidth());
  EXPECT_EQ(200, view->GetHeight());
  EXPECT_EQ(186, view->GetHorzBar()->GetWidth());
  EXPECT_EQ(186, view->GetVertBar()->GetHeight());
  EXPECT_EQ(10 + 186, view->GetVertBar()->GetX());
}

TEST_F(ScrollTest, StepsOnAnAxisWithoutABarDoNothing) {
  UnfocusableScrollingFrame* view = Alone(100, 1000, 200, 200);
  ASSERT_EQ(nullptr, view->GetHorzBar());
  ASSERT_NE(nullptr, view->GetVertBar());
  // There is no horizontal bar here, so these four calls must cope with a null one.
  view->ScrollRight();
  view->PageRight();
  view->ScrollLeft();
  view->PageLeft();
  EXPECT_EQ(0, view->GetScrollX());
  EXPECT_EQ(0, view->GetScrollY());
  view->ScrollDown();
  // 200 visible rows make a step of 20 and a page of 180, so the two moves down end at 200.
  EXPECT_EQ(20, view->GetScrollY());
  view->PageDown();
  EXPECT_EQ(200, view->GetScrollY());
  view->PageUp();
  view->ScrollUp();
  EXPECT_EQ(0, view->GetScrollY());
  view->ScrollUp();
  EXPECT_EQ(0, view->GetScrollY());
}

TEST_F(ScrollTest, ScrollIntoViewAndRequests) {
  UnfocusableScrollingFrame* view = Alone(100, 1000, 200, 200);
  view->ScrollIntoView(0, 500, 10, 520, false);
  // The least move that shows row 520 makes it the last of the 200 visible rows: 520 - 200 + 1.
  EXPECT_EQ(321, view->GetScrollY());
  EXPECT_EQ(20 - 321, content_->GetY());
  view->ScrollIntoView(0, 500, 10, 520, true);
  // Already in view, the range is now centred: its middle, 510, less half of 200.
  EXPECT_EQ(410, view->GetScrollY());
  // A request only waits; the next SetPosition carries it out.
  view->RequestScroll(0, 0, 0, 0, false);
  EXPECT_EQ(410, view->GetScrollY());
  view->SetPosition(10, 20, 0, 0, 639, 479);
  EXPECT_EQ(0, view->GetScrollY());
  EXPECT_EQ(20, content_->GetY());
}

TEST_F(ScrollTest, BarsGoWhenTheWindowGrows) {
  FixedFrame* content = new FixedFrame(700, 300);
  ScrollingFrame* frame = InWindow(content);
  UnfocusableScrollingFrame* view = frame->GetScroller();
  ASSERT_NE(nullptr, view->GetHorzBar());
  // A step is 64 but only 700 - 640 = 60 pixels can be scrolled, so this call already reaches the
  // end.
  frame->ScrollRight();
  frame->PageRight();
  Pass();
  EXPECT_GT(view->GetScrollX(), 0);
  EXPECT_EQ(view->GetX() - view->GetScrollX(), content->GetX());

  window_->SetClientSize(800, 600);
  Pass();
  EXPECT_EQ(nullptr, view->GetHorzBar());
  EXPECT_EQ(nullptr, view->GetVertBar());
  // The offset has to go with the bar, or the content would stay shifted with no bar to bring it
  // back.
  EXPECT_EQ(0, view->GetScrollX());
  EXPECT_EQ(view->GetX(), content->GetX());
  EXPECT_EQ(700, view->GetWidth());
}

TEST_F(ScrollTest, ScrollPositionsSurviveResizingProportionally) {
  FixedFrame* content = new FixedFrame(100, 2000);
  ScrollingFrame* frame = InWindow(content);
  UnfocusableScrollingFrame* view = frame->GetScroller();
  view->ScrollIntoView(0, 1000, 0, 1000, true);
  // 1000 - 240, which is half of the 1520 rows that can be scrolled.
  ASSERT_EQ(760, view->GetScrollY());
  window_->SetClientSize(640, 960);
  Pass();
  // (2000 - 960) x 760 / (760 + 760).
  EXPECT_EQ(520, view->GetScrollY());
}

TEST_F(ScrollTest, KeysScrollTheFocusedScrollView) {
  FixedFrame* content = new FixedFrame(100, 2000);
  ScrollingFrame* frame = InWindow(content);
  UnfocusableScrollingFrame* view = frame->GetScroller();
  EXPECT_EQ(frame, window_->GetFocusFrame());
  Tap(kKeyDown);
  // A tenth of the 480 visible rows; the page below is nine tenths, 432.
  EXPECT_EQ(48, view->GetScrollY());
  Tap(kKeyPageDown);
  EXPECT_EQ(48 + 432, view->GetScrollY());
  Tap(kKeyPageUp);
  Tap(kKeyUp);
  EXPECT_EQ(0, view->GetScrollY());
}

TEST_F(ScrollTest, PingsFromTheContentScrollIt) {
  vesk::ButtonWidget* button = new vesk::ButtonWidget("Far", Style(), vesk::gDefaultButtonView);
  button->AddHotKey(Letter('f'));
  vesk::ColFrame* column = new vesk::ColFrame(new FixedFrame(100, 1000), vesk::CellSize(), vesk::CellSize(),
                                              button, vesk::CellSize(), vesk::CellSize(), 0.5f);
  ScrollingFrame* frame = InWindow(column);
  UnfocusableScrollingFrame* view = frame->GetScroller();
  EXPECT_EQ(0, view->GetScrollY());
  Tap(Letter('f'));
  Pass();
  // The button ends the column, so showing all of it takes the view to its furthest position.
  EXPECT_EQ(1000 + button->GetHeight() - 480, view->GetScrollY());
  EXPECT_EQ(479, button->GetY2());
}

TEST_F(ScrollTest, WindowFramesPadTitleAndContent) {
  FixedFrame* content = new FixedFrame(100, 50);
  vesk::WindowFrame window(content, "Title", vesk::gDefaultWindowView);
  window.UpdateSize(300, 300);
  window.SetPosition(10, 10, 0, 0, 639, 479);
  EXPECT_EQ(106, window.GetWidth());
  // The title takes 12 rows of text and 2 above it; the content takes 50 and 3 on either side.
  EXPECT_EQ(14 + 56, window.GetHeight());
  ASSERT_NE(nullptr, window.GetTitleFrame());
  EXPECT_EQ(12, window.GetTitleFrame()->GetChild()->GetX());
  EXPECT_EQ(12, window.GetTitleFrame()->GetChild()->GetY());
  EXPECT_EQ(13, content->GetX());
  EXPECT_EQ(10 + 14 + 3, content->GetY());

  FixedFrame* bare_content = new FixedFrame(100, 50);
  vesk::WindowFrame bare(bare_content, vesk::gDefaultWindowView);
  bare.UpdateSize(300, 300);
  EXPECT_EQ(nullptr, bare.GetTitleFrame());
  EXPECT_EQ(106, bare.GetWidth());
  EXPECT_EQ(56, bare.GetHeight());
}

}  // namespace
}  // namespace widgettest
