// Sliders: stepping, paging, dragging and clicking the track, and a slider that
// cannot move.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "WidgetTest.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/widget/SliderMath.h"
#include "marl/vesk/widget/Sliders.h"

namespace widgettest {
namespace {

using vesk::SliderFrame;

// Tests the slider's arithmetic on bare metrics first, then the same numbers on a real slider
// driven by keys and mouse. Most slider tests use a tab of 10 in a total of 100, so a step is 1, a
// page 9 and the last position 90. SliderTest wraps the slider in a focus frame, so that key taps
// reach it, and aims the mouse by pixels of the track.
TEST(SliderMathTest, StepAndPageSizes) {
  vesk::SliderMetrics metrics;
  metrics.tab_size = 10;
  metrics.total_size = 100;
  EXPECT_EQ(1, metrics.GetStepSize());
  EXPECT_EQ(9, metrics.GetPageSize());
  EXPECT_EQ(90, metrics.GetMaxPosition());
  metrics.tab_size = 100;
  metrics.total_size = 50;
  // The tab is larger than the total; the difference of -50 is held at 0.
  EXPECT_EQ(0, metrics.GetMaxPosition());
  EXPECT_FALSE(metrics.CanMove());
}

TEST(SliderMathTest, StepsAndPagesOfHugeTabsAreTheirShareOfTheTab) {
  // A step is a tenth of the tab, a page nine tenths, both rounded up.
  for (int tab : {1, 10, 238609295, 300000000, INT_MAX - 9, INT_MAX}) {
    vesk::SliderMetrics metrics;
    metrics.tab_size = tab;
    metrics.total_size = INT_MAX;
    const int64_t step = metrics.GetStepSize();
    const int64_t page = metrics.GetPageSize();
    EXPECT_GE(10 * step, tab) << tab;
    EXPECT_LT(10 * step, tab + int64_t{10}) << tab;
    EXPECT_GE(10 * page, 9 * int64_t{tab}) << tab;
    EXPECT_LT(10 * page, 9 * int64_t{tab} + 10) << tab;
  }
}

TEST(SliderMathTest, PixelsAndPositions) {
  vesk::SliderMetrics metrics;
  metrics.tab_size = 10;
  metrics.total_size = 100;
  metrics.track_length = 452;
  metrics.ComputeTabLength(6);
  // 452 x 10 / 100, rounded down. That leaves 452 - 45 = 407 pixels for the tab to travel, its
  // place at position 90.
  EXPECT_EQ(45, metrics.tab_length);
  EXPECT_EQ(0, metrics.GetPixelOfPosition(0));
  EXPECT_EQ(407, metrics.GetPixelOfPosition(90));
  // Each position's own pixel maps back to it.
  for (int p = 0; p <= 90; ++p) EXPECT_EQ(p, metrics.GetPositionOfPixel(metrics.GetPixelOfPosition(p))) << p;
  // Positions are about 4.5 pixels apart, so pixel 5 lies past the start of position 1 and before
  // that of position 2, near 9.
  EXPECT_EQ(1, metrics.GetPositionOfPixel(5));
  // The tab never shrinks below the minimum.
  metrics.total_size = 100000;
  metrics.ComputeTabLength(6);
  EXPECT_EQ(6, metrics.tab_length);
}

TEST(SliderMathTest, LongContentOnAShortTrack) {
  vesk::SliderMetrics metrics;
  metrics.tab_size = 100;
  metrics.total_size = 2000000000;
  metrics.track_length = 100;
  metrics.ComputeTabLength(6);
  // The tab is held at 6 pixels, so 94 remain for nearly 2000000000 positions and many share a
  // pixel. The answer must be the last one at pixel 47, and the products on the way are far too
  // big for 32 bits.
  int mid = metrics.GetPositionOfPixel(47);
  EXPECT_LE(metrics.GetPixelOfPosition(mid), 47);
  EXPECT_GT(metrics.GetPixelOfPosition(mid + 1), 47);
  EXPECT_GE(metrics.GetPositionOfPixel(1000), metrics.GetMaxPosition());
  // Pixels before the track give negative positions, so limiting them is left to the caller.
  EXPECT_LT(metrics.GetPositionOfPixel(-5), 0);
}

class SliderTest : public WidgetTest {
 protected:
  // A vertical slider in a focus frame, down the middle of the window.
  SliderFrame* AddSlider(int tab, int total, int position) {
    SliderFrame* slider = new SliderFrame(true, tab, total, position, vesk::gDefaultSliderView);
    window_->AddFrame(new vesk::FocusFrame(slider), 0.5f, 0.5f, 0.5f, 0.5f, 0);
    Pass();
    return slider;
  }
  // The mouse at the given pixel of the slider's track.
  void MouseAtTrack(const SliderFrame* slider, int r) {
    // Pixel 0 of the track is the first one after the button at the start, hence the added extent.
    MoveMouse(slider->GetX() + 5, slider->GetY() + slider->GetDummy()->GetDecExtent() + r);
  }
};

TEST_F(SliderTest, DefaultGeometry) {
  SliderFrame* slider = AddSlider(10, 100, 0);
  EXPECT_EQ(14, slider->GetWidth());
  EXPECT_EQ(480, slider->GetHeight());
  const vesk::DummySliderFrame* dummy = slider->GetDummy();
  EXPECT_EQ(14, dummy->GetDecExtent());
  // 480 less a button of 14 at each end.
  EXPECT_EQ(452, dummy->GetMetrics().track_length);
  EXPECT_EQ(45, dummy->GetMetrics().tab_length);
  EXPECT_EQ(14, dummy->GetTabY1());
  // The end is inclusive: 45 pixels starting at 14 end at 58.
  EXPECT_EQ(14 + 44, dummy->GetTabY2());
  EXPECT_EQ(slider->GetY2() - 13, dummy->GetIncButton()->GetY());
  slider->SetPosition(90);
  EXPECT_EQ(14 + 407, dummy->GetTabY1());
  // The tab's last row, 14 + 407 + 44 = 465, touches the button at the end.
  EXPECT_EQ(479 - 14, dummy->GetTabY2());
}

TEST_F(SliderTest, ArrowKeysStep) {
  SliderFrame* slider = AddSlider(10, 100, 0);
  Tap(kKeyDown);
  EXPECT_EQ(1, slider->GetPosition());
  Tap(kKeyDown);
  Tap(kKeyUp);
  EXPECT_EQ(1, slider->GetPosition());
  Tap(kKeyUp);
  Tap(kKeyUp);
  EXPECT_EQ(0, slider->GetPosition());
}

TEST_F(SliderTest, HeldButtonsRepeat) {
  SliderFrame* slider = AddSlider(10, 100, 0);
  Press(kKeyDown);
  // The next repeat would come at 620 ms, so the count stays at three.
  Passes(60);  // 610 ms: the press, then repeats at 500 and 560 ms
  Release(kKeyDown);
  EXPECT_EQ(3, slider->GetPosition());
}

TEST_F(SliderTest, PageKeysPage) {
  SliderFrame* slider = AddSlider(10, 100, 0);
  // The paging keys are added here by hand, unlike the arrow keys used above.
  slider->AddPageForwardKey(vesk::kGuiKeyPageDown);
  slider->AddPageBackKey(vesk::kGuiKeyPageUp);
  Tap(kKeyPageDown);
  EXPECT_EQ(9, slider->GetPosition());
  Tap(kKeyPageDown);
  EXPECT_EQ(18, slider->GetPosition());
  Tap(kKeyPageUp);
  EXPECT_EQ(9, slider->GetPosition());
  slider->SetPosition(1000);
  // Positions beyond the end are held at the last one.
  EXPECT_EQ(90, slider->GetPosition());
  Tap(kKeyPageDown);
  EXPECT_EQ(90, slider->GetPosition());
}

TEST_F(SliderTest, ClickingTheButtonsSteps) {
  SliderFrame* slider = AddSlider(10, 100, 5);
  MoveMouse(slider->GetX() + 5, slider->GetY2() - 5);
  Tap(kLeftMouseButton);
  EXPECT_EQ(6, slider->GetPosition());
  MoveMouse(slider->GetX() + 5, slider->GetY() + 5);
  Tap(kLeftMouseButton);
  Tap(kLeftMouseButton);
  EXPECT_EQ(4, slider->GetPosition());
}

TEST_F(SliderTest, ClickingTheTrackPagesTowardTheMouse) {
  SliderFrame* slider = AddSlider(10, 100, 0);
  // The tab covers pixels 0 to 44, so 300 is beyond it. The click moves one page, not all the way
  // to the mouse.
  MouseAtTrack(slider, 300);
  Tap(kLeftMouseButton);
  EXPECT_EQ(9, slider->GetPosition());
  // At position 9 the tab starts near pixel 40, which puts pixel 0 before it.
  MouseAtTrack(slider, 0);
  Tap(kLeftMouseButton);
  EXPECT_EQ(0, slider->GetPosition());
}

TEST_F(SliderTest, DraggingTheTabToTheEnd) {
  SliderFrame* slider = AddSlider(10, 100, 0);
  // Pixel 5 is on the tab, so the press takes hold of it instead of paging.
  MouseAtTrack(slider, 5);
  Press(kLeftMouseButton);
  MouseAtTrack(slider, 200);
  int middle = slider->GetPosition();
  EXPECT_GT(middle, 0);
  EXPECT_LT(middle, 90);
  // Far beyond the 452 pixels of track and below the window; the drag goes on and stops at the
  // end.
  MouseAtTrack(slider, 700);
  EXPECT_EQ(90, slider->GetPosition());
  Release(kLeftMouseButton);
  // The drag has ended.
  MouseAtTrack(slider, 5);
  EXPECT_EQ(90, slider->GetPosition());
}

TEST_F(SliderTest, ASliderThatCannotMoveTakesNoKeys) {
  SliderFrame* slider = AddSlider(100, 50, 0);
  vesk::KeyEvent down(vesk::kKeyEventPress, {kKeyDown, vesk::kGuiKeyDown});
  vesk::KeyEvent up(vesk::kKeyEventPress, {kKeyUp, vesk::kGuiKeyUp});
  // False means that the slider did not take the key.
  EXPECT_FALSE(slider->OnKeyEvent(down, false));
  EXPECT_FALSE(slider->OnKeyEvent(up, false));
  Tap(kKeyDown);
  EXPECT_EQ(0, slider->GetPosition());
  // A tab as large as the total or larger fills the whole track.
  EXPECT_EQ(452, slider->GetDummy()->GetMetrics().tab_length);

  SliderFrame* movable = AddSlider(10, 100, 0);
  EXPECT_TRUE(movable->OnKeyEvent(down, false));
  // At the start it can only go forward.
  EXPECT_FALSE(movable->OnKeyEvent(up, false));
}

}  // namespace
}  // namespace widgettest
