// Buttons driven by real key events: clicks with drag-out and drag-back, hot keys, the
// confirm key, focus changes and the default view's paddings.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "marl/vesk/widget/Buttons.h"
#include "marl/vesk/frame/MaxSizeFrame.h"
#include "marl/vesk/frame/RowColFrame.h"
#include "marl/vesk/widget/TextFrame.h"

namespace widgettest {
namespace {

using vesk::ButtonWidget;

// Starts each test with one button at the middle of the 640 x 480 window. The pass at the end of
// SetUp lays it out, so its position and size can be read at once.
class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    okay_ = new ButtonWidget("Okay", Style(), vesk::gDefaultButtonView);
    window_->AddFrame(okay_, 0.5f, 0.5f, 0.5f, 0.5f, 0);
    Pass();
  }
  // The text inside the button.
  const vesk::VeskFrame* Content() const {
    // The cast is unchecked: it holds only while the view passed in SetUp wraps the text in a
    // DummyButtonFrame.
    const vesk::DummyButtonFrame* dummy =
        static_cast<const vesk::DummyButtonFrame*>(okay_->GetButton()->GetChild());
    return dummy->GetPaddedContent()->GetChild();
  }
  int CenterX() const { return okay_->GetX() + okay_->GetWidth() / 2; }
  int CenterY() const { return okay_->GetY() + okay_->GetHeight() / 2; }

  ButtonWidget* okay_ = nullptr;
};

TEST_F(ButtonTest, DefaultViewPadsByTheBevel) {
  // 640 x 480: the bevel is 1 pixel, so the paddings are 2, 2, 3, 3 released.
  EXPECT_EQ(40 + 5, okay_->GetWidth());
  // The text is four letters of 10 pixels, 40 wide, and one line of 8 + 3 + 1 = 12 high. Released
  // paddings add 2 + 3 = 5 each way.
  EXPECT_EQ(12 + 5, okay_->GetHeight());
  // (640 - 45) / 2 is 297.5, which ends up as 297.
  EXPECT_EQ(297, okay_->GetX());
  EXPECT_EQ(okay_->GetX() + 2, Content()->GetX());
  EXPECT_EQ(okay_->GetY() + 2, Content()->GetY());
  // Pressed: 3, 3, 2, 2 (the content moves one pixel right and down).
  MoveMouse(CenterX(), CenterY());
  Press(kLeftMouseButton);
  EXPECT_TRUE(okay_->GetButton()->IsDown());
  EXPECT_EQ(okay_->GetX() + 3, Content()->GetX());
  EXPECT_EQ(okay_->GetY() + 3, Content()->GetY());
  // Pressed paddings add 3 + 2 = 5, the same sum as before, so the button keeps its size while the
  // content shifts.
  EXPECT_EQ(45, okay_->GetWidth());
}

TEST_F(ButtonTest, ClickCompletesAPress) {
  MoveMouse(CenterX(), CenterY());
  Press(kLeftMouseButton);
  // Press and Release each run one pass, so the checks after them see the state of exactly that
  // pass.
  EXPECT_TRUE(okay_->GetButton()->WasPressed());
  EXPECT_FALSE(okay_->WasReleased());
  Release(kLeftMouseButton);
  EXPECT_FALSE(okay_->GetButton()->IsDown());
  EXPECT_TRUE(okay_->WasReleased());
  // Only during the pass in which it happened.
  Pass();
  EXPECT_FALSE(okay_->WasReleased());
  EXPECT_FALSE(okay_->GetButton()->WasPressed());
}

TEST_F(ButtonTest, DraggingOutCancelsAndDraggingBackRestores) {
  MoveMouse(CenterX(), CenterY());
  Press(kLeftMouseButton);
  // The point (5, 5) lies outside the button, whose left edge is at 297. The mouse button stays
  // held through the passes that MoveMouse runs.
  MoveMouse(5, 5);
  EXPECT_FALSE(okay_->GetButton()->IsDown());
  Release(kLeftMouseButton);
  EXPECT_FALSE(okay_->WasReleased());
  Pass();
  EXPECT_FALSE(okay_->WasReleased());

  // The same drag again, but this time the pointer returns before the release, and the press
  // counts.
  MoveMouse(CenterX(), CenterY());
  Press(kLeftMouseButton);
  MoveMouse(5, 5);
  EXPECT_FALSE(okay_->GetButton()->IsDown());
  MoveMouse(CenterX(), CenterY());
  EXPECT_TRUE(okay_->GetButton()->IsDown());
  Release(kLeftMouseButton);
  EXPECT_TRUE(okay_->WasReleased());
}

// A press that begins outside never takes hold, even if the pointer is over the button when the
// mouse button is let go.
TEST_F(ButtonTest, ClickOutsideDoesNothing) {
  MoveMouse(5, 5);
  Press(kLeftMouseButton);
  MoveMouse(CenterX(), CenterY());
  EXPECT_FALSE(okay_->GetButton()->IsDown());
  Release(kLeftMouseButton);
  EXPECT_FALSE(okay_->WasReleased());
}

TEST_F(ButtonTest, HotKeyHoldsTheButtonWhereverTheMouseIs) {
  okay_->AddHotKey(Letter('y'));
  MoveMouse(5, 5);
  Press(Letter('y'));
  EXPECT_TRUE(okay_->GetButton()->IsDown());
  // Moving onto the button and off again would cancel a mouse press, as in the drag test, but must
  // not disturb one held by a hot key.
  MoveMouse(CenterX(), CenterY());
  MoveMouse(600, 400);
  EXPECT_TRUE(okay_->GetButton()->IsDown());
  Release(Letter('y'));
  EXPECT_TRUE(okay_->WasReleased());
}

TEST_F(ButtonTest, HotKeyDrawsTheFocus) {
  ButtonWidget* other = new ButtonWidget("No", Style(), vesk::gDefaultButtonView);
  other->AddHotKey(Letter('n'));
  window_->AddFrame(other, 0.2f, 0.2f, 0.5f, 0.5f, 0);
  Pass();
  // The button added first keeps the focus when another joins the window, so the change seen below
  // is due to the hot key.
  EXPECT_EQ(okay_, window_->GetFocusFrame());
  Press(Letter('n'));
  EXPECT_EQ(other, window_->GetFocusFrame());
  EXPECT_TRUE(other->GetButton()->IsDown());
  Release(Letter('n'));
  EXPECT_TRUE(other->WasReleased());
  EXPECT_FALSE(okay_->WasReleased());
}

TEST_F(ButtonTest, ConfirmKeyPressesTheFocusedButtonOnly) {
  ButtonWidget* other = new ButtonWidget("Other", Style(), vesk::gDefaultButtonView);
  window_->AddFrame(other, 0.2f, 0.2f, 0.5f, 0.5f, 0);
  Pass();
  Press(kKeyEnter);
  EXPECT_TRUE(okay_->GetButton()->IsDown());
  EXPECT_FALSE(other->GetButton()->IsDown());
  Release(kKeyEnter);
  EXPECT_TRUE(okay_->WasReleased());
  EXPECT_FALSE(other->WasReleased());
}

TEST_F(ButtonTest, LosingTheFocusLetsGoWithoutAPress) {
  ButtonWidget* other = new ButtonWidget("Other", Style(), vesk::gDefaultButtonView);
  window_->AddFrame(other, 0.2f, 0.2f, 0.5f, 0.5f, 0);
  Pass();
  Press(kKeyEnter);
  ASSERT_TRUE(okay_->GetButton()->IsDown());
  // Tab moves the focus while Enter is still down. The later release of Enter then counts for
  // neither button: the old one has let go and the new one never saw the press.
  Tap(kKeyTab);
  EXPECT_EQ(other, window_->GetFocusFrame());
  EXPECT_FALSE(okay_->GetButton()->IsDown());
  Release(kKeyEnter);
  EXPECT_FALSE(okay_->WasReleased());
  EXPECT_FALSE(other->WasReleased());
}

TEST_F(ButtonTest, PressesArePingedIntoView) {
  // A button below a tall frame in a 48-pixel-high scrolling box.
  ButtonWidget* low = new ButtonWidget("Low", Style(), vesk::gDefaultButtonView);
  low->AddHotKey(Letter('k'));
  vesk::ColFrame* column = new vesk::ColFrame(new FixedFrame(50, 200), vesk::CellSize(), vesk::CellSize(),
                                              low, vesk::CellSize(), vesk::CellSize(), 0.5f);
  // A tenth of the 480-pixel window height gives the box its 48 pixels.
  vesk::MaxHeightFrame* box = new vesk::MaxHeightFrame(column, 0.1f);
  window_->AddFrame(box, 0.2f, 0.5f, 0.5f, 0.5f, 0);
  Pass();
  ASSERT_EQ(48, box->GetHeight());
  EXPECT_EQ(0, box->GetMaxSizeFrame()->GetScrollY());
  Press(Letter('k'));
  // A pass handles pings after layout, so one more pass is needed to place the frames by the
  // scroll position that the ping asked for.
  Pass();
  // The scroll is just enough to show the button's bottom edge: with a button 17 pixels high, 200
  // + 17 - 48 = 169.
  EXPECT_EQ(200 + low->GetHeight() - 48, box->GetMaxSizeFrame()->GetScrollY());
  EXPECT_GE(low->GetY(), box->GetY());
  EXPECT_LE(low->GetY2(), box->GetY2());
}

}  // namespace
}  // namespace widgettest
