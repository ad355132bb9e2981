#include <gtest/gtest.h>

#include "marl/vesk/frame/ClippedFrame.h"
#include "marl/vesk/frame/MaxSizeFrame.h"
#include "marl/vesk/frame/MinSizeFrame.h"
#include "marl/vesk/frame/PaddedFrame.h"
#include "marl/vesk/frame/RecSizeFrame.h"
#include "marl/vesk/frame/Scroll.h"
#include "tests/vesk/frame/TestFrames.h"

using frametest::ProbeFrame;
using frametest::WindowTest;

namespace {

void LayOut(vesk::VeskFrame* frame, int width, int height, int x = 0, int y = 0) {
  frame->UpdateSize(width, height);
  frame->SetPosition(x, y, -1000000, -1000000, 1000000, 1000000);
}

TEST(PaddedFrame, AddsThePaddingAroundTheChild) {
  ProbeFrame* child = new ProbeFrame("", 20, 10);
  vesk::PaddedFrame padded(child, 5);
  LayOut(&padded, 100, 60, 1, 2);
  EXPECT_EQ(child->offered[0], std::make_pair(90, 50));
  EXPECT_EQ(padded.GetWidth(), 30);
  EXPECT_EQ(padded.GetHeight(), 20);
  EXPECT_EQ(child->GetX(), 6);
  EXPECT_EQ(child->GetY(), 7);
}

TEST(PaddedFrame, SamePaddingSumsKeepTheLayoutButMoveTheChild) {
  ProbeFrame* child = new ProbeFrame("", 20, 10);
  vesk::PaddedFrame padded(child, 0);
  padded.SetPadding(5, 5, 5, 5);
  LayOut(&padded, 100, 60);
  int recomputes = child->recompute_count;
  padded.SetPadding(3, 5, 7, 5);
  LayOut(&padded, 100, 60);
  EXPECT_EQ(child->recompute_count, recomputes);
  EXPECT_EQ(child->GetX(), 3);
  padded.SetPadding(3, 6, 7, 5);
  LayOut(&padded, 100, 60);
  EXPECT_EQ(child->recompute_count, recomputes + 1);
  EXPECT_EQ(padded.GetHeight(), 21);
}

TEST(PaddedFrame, WithoutAChildTakesTheOfferedSize) {
  vesk::PaddedFrame padded(nullptr, 5);
  LayOut(&padded, 70, 40);
  EXPECT_EQ(padded.GetWidth(), 70);
  EXPECT_EQ(padded.GetHeight(), 40);
}

TEST_F(WindowTest, ScalingPaddingIsAFractionOfTheSmallerWindowSide) {
  ProbeFrame* child = new ProbeFrame("", 20, 10);
  vesk::ScalingPaddedFrame padded(child, 0.01f, 0.02f, 0.0f, 0.1f);  // of 480: 4.8, 9.6, 0, 48
  LayOut(&padded, 200, 200);
  EXPECT_EQ(child->GetX(), 4);
  EXPECT_EQ(child->GetY(), 9);
  EXPECT_EQ(padded.GetWidth(), 24);
  EXPECT_EQ(padded.GetHeight(), 67);
  padded.SetPadding(0, 0, 0, 0);
  LayOut(&padded, 200, 200);
  EXPECT_EQ(padded.GetWidth(), 20);
}

TEST_F(WindowTest, RecommendedSizeFramesReplaceTheOffer) {
  struct Case {
    vesk::VeskFrame* (*make)(vesk::VeskFrame*);
    std::pair<int, int> offered;
  };
  const Case cases[] = {
      {[](vesk::VeskFrame* c) -> vesk::VeskFrame* { return new vesk::RecWidthFrame(c, 0.5f, 2.0f); },
       {320, 160}},
      {[](vesk::VeskFrame* c) -> vesk::VeskFrame* { return new vesk::RecWidthFrame(c, 0.5f, -1); },
       {320, 77}},
      {[](vesk::VeskFrame* c) -> vesk::VeskFrame* { return new vesk::RecHeightFrame(c, 0.25f, 2.0f); },
       {240, 120}},
      {[](vesk::VeskFrame* c) -> vesk::VeskFrame* { return new vesk::RecHeightFrame(c, 0.25f, -1); },
       {55, 120}},
      {[](vesk::VeskFrame* c) -> vesk::VeskFrame* { return new vesk::RecSizeFrame(c, 0.1f, 0.3f); },
       {64, 144}},
  };
  for (const Case& c : cases) {
    ProbeFrame* child = new ProbeFrame();
    vesk::VeskFrame* frame = c.make(child);
    LayOut(frame, 55, 77);
    ASSERT_EQ(child->offered.size(), 1u);
    EXPECT_EQ(child->offered[0], c.offered) << frame->GetType();
    EXPECT_EQ(frame->GetWidth(), c.offered.first);
    delete frame;
  }
}

TEST_F(WindowTest, MinimumSizeFramesJustifyTheirSmallerChild) {
  ProbeFrame* child = new ProbeFrame("", 50, 10);
  vesk::MinWidthFrame offered_min(child, vesk::kSizeRecommended, 0.5f);
  LayOut(&offered_min, 200, 100);
  EXPECT_EQ(offered_min.GetWidth(), 200);
  EXPECT_EQ(offered_min.GetHeight(), 10);
  EXPECT_EQ(child->GetX(), 75);

  ProbeFrame* right = new ProbeFrame("", 50, 10);
  vesk::MinWidthFrame quarter(right, 0.25f, 1.0f);  // 160 of 640
  LayOut(&quarter, 100, 100);
  EXPECT_EQ(quarter.GetWidth(), 160);
  EXPECT_EQ(right->GetX(), 110);

  ProbeFrame* big = new ProbeFrame("", 300, 300);
  vesk::MinSizeFrame both(big, 0.25f, 0.25f, 0.5f, 0.5f);
  LayOut(&both, 100, 100);
  EXPECT_EQ(both.GetWidth(), 300);
  EXPECT_EQ(big->GetX(), 0);

  ProbeFrame* low = new ProbeFrame("", 50, 10);
  vesk::MinHeightFrame tall(low, 0.5f, 0.5f);  // 240 of 480
  LayOut(&tall, 100, 100);
  EXPECT_EQ(tall.GetWidth(), 50);
  EXPECT_EQ(tall.GetHeight(), 240);
  EXPECT_EQ(low->GetY(), 115);
}

TEST(ClippedFrame, NarrowsTheClipToItsOwnOrACustomRectangle) {
  ProbeFrame* child = new ProbeFrame("", 100, 100);
  vesk::ClippedFrame clipped(child);
  clipped.UpdateSize(500, 500);
  clipped.SetPosition(10, 20, 0, 0, 50, 500);
  EXPECT_EQ(
      std::vector<int>({child->GetClipX1(), child->GetClipY1(), child->GetClipX2(), child->GetClipY2()}),
      std::vector<int>({10, 20, 50, 119}));
  EXPECT_EQ(clipped.GetClipX2(), 50);
  // A custom rectangle replaces the frame's own one.
  clipped.SetClipRect(5, 0, 30, 30);
  clipped.SetPosition(10, 20, 0, 0, 50, 500);
  EXPECT_EQ(
      std::vector<int>({child->GetClipX1(), child->GetClipY1(), child->GetClipX2(), child->GetClipY2()}),
      std::vector<int>({5, 0, 30, 30}));
  EXPECT_EQ(child->GetX(), 10);
}

TEST(Scroll, ScrollToTable) {
  struct Case {
    int pos, view, content, lo, hi;
    bool center;
    int expected;
  };
  const Case cases[] = {
      {50, 100, 100, 500, 520, false, 0},  // content fits: always 0
      {50, 100, 80, 500, 520, true, 0},
      {0, 240, 600, 500, 520, false, 281},   // below the view: its end at the bottom
      {0, 240, 600, 500, 520, true, 390},    // centred
      {0, 240, 600, 0, 10, true, -115},      // centring rounds toward zero and is not clamped
      {100, 50, 400, 80, 90, false, 80},     // above the view: its start at the top
      {100, 50, 400, 110, 120, false, 100},  // already visible
      {0, 50, 400, 10, 100, false, 10},      // larger than the view, view before it
      {200, 50, 400, 10, 100, false, 51},    // larger than the view, view after it
      {30, 50, 400, 10, 100, false, 30},     // larger than the view, view inside it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vesk::ScrollTo(c.pos, c.view, c.content, c.lo, c.hi, c.center), c.expected)
        << c.pos << " " << c.view << " " << c.content << " " << c.lo << " " << c.hi << " " << c.center;
  }
}

TEST(Scroll, KeepScrollTable) {
  struct Case {
    int pos, old_view, old_content, new_view, new_content, expected;
  };
  const Case cases[] = {
      {37, 100, 400, 100, 900, 37},    // same view: unchanged
      {37, 400, 400, 200, 900, 0},     // nothing was hidden
      {100, 100, 400, 200, 400, 66},   // a quarter before, half after: (400 - 200) x 1/3
      {300, 100, 400, 200, 400, 200},  // scrolled to the end stays at the end
      {281, 240, 600, 600, 600, 0},    // the content now fits
      {281, 240, 600, 300, 600, 234},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vesk::KeepScroll(c.pos, c.old_view, c.old_content, c.new_view, c.new_content), c.expected)
        << c.pos << " " << c.old_view << " " << c.old_content << " " << c.new_view << " " << c.new_content;
  }
}

class MaxSizeTest : public WindowTest {
 protected:
  // A 50 x 600 content in a frame at most half the window high, at the top-left.
  void SetUp() override {
    WindowTest::SetUp();
    content_ = new ProbeFrame("", 50, 600);
    frame_ = new vesk::MaxHeightFrame(content_, 0.5f);
    window_.AddFrame(frame_, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  }
  int Scroll() const { return frame_->GetMaxSizeFrame()->GetScrollY(); }

  ProbeFrame* content_;
  vesk::MaxHeightFrame* frame_;
};

TEST_F(MaxSizeTest, ShowsAWindowOntoTallContent) {
  Pass();
  EXPECT_EQ(frame_->GetHeight(), 240);
  EXPECT_EQ(frame_->GetWidth(), 50);
  EXPECT_EQ(content_->GetClipY2(), 239);
  EXPECT_EQ(content_->GetClipX2(), 639);  // only the height is limited
}

TEST_F(MaxSizeTest, PingsScrollTheContentIntoView) {
  Pass();
  content_->NewAbsolutePing(0, 500, 49, 520, false);
  EXPECT_EQ(Scroll(), 0);  // held until the next pass
  Pass();
  EXPECT_EQ(Scroll(), 281);
  EXPECT_EQ(content_->GetY(), -281);
  content_->NewAbsolutePing(0, 500, 49, 520, true);
  Pass();
  EXPECT_EQ(Scroll(), 390);
  EXPECT_EQ(content_->GetY(), -390);
}

TEST_F(MaxSizeTest, HeldPingsUseTheLayoutOfTheirPass) {
  // Raised before the first layout, when the content is still 0 x 0.
  content_->NewRelativePing(0.0f, 0.9f, 1.0f, 1.0f, false);
  Pass();
  EXPECT_EQ(Scroll(), 360);  // rows 539..599
}

TEST_F(MaxSizeTest, ScrollRequestsWaitForTheNextPositioning) {
  frame_->RequestScroll(0.5f, 0.6f, false);  // rows 300..360
  EXPECT_EQ(Scroll(), 0);
  Pass();
  EXPECT_EQ(Scroll(), 121);
  EXPECT_EQ(content_->GetY(), -121);
  frame_->ScrollIntoView(0, 10, false);
  EXPECT_EQ(Scroll(), 0);
  EXPECT_EQ(content_->GetY(), 0);  // repositioned at once
}

TEST_F(MaxSizeTest, ScrollPositionFollowsWindowResizes) {
  Pass();
  frame_->ScrollIntoView(500, 520, false);
  ASSERT_EQ(Scroll(), 281);
  window_.SetClientSize(640, 600);
  Pass();
  EXPECT_EQ(frame_->GetHeight(), 300);
  EXPECT_EQ(Scroll(), 234);
  window_.SetClientSize(640, 1400);
  Pass();
  EXPECT_EQ(frame_->GetHeight(), 600);
  EXPECT_EQ(Scroll(), 0);
  EXPECT_EQ(content_->GetY(), 0);
}

TEST_F(WindowTest, PingsClimbThroughNestedScrollingFrames) {
  ProbeFrame* content = new ProbeFrame("", 50, 600);
  vesk::MaxHeightFrame* inner = new vesk::MaxHeightFrame(content, 0.75f);  // 360
  vesk::MaxHeightFrame* outer = new vesk::MaxHeightFrame(inner, 0.5f);     // 240
  window_.AddFrame(outer, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  Pass();
  content->NewAbsolutePing(0, 500, 49, 520, false);
  Pass();
  EXPECT_EQ(inner->GetMaxSizeFrame()->GetScrollY(), 161);
  EXPECT_EQ(outer->GetMaxSizeFrame()->GetScrollY(), 120);
  // Rows 500..520 of the content end at the last visible row of the outer frame.
  EXPECT_EQ(content->GetY() + 520, 239);
}

TEST_F(WindowTest, PingsOfOtherWindowsWaitAndOrphanPingsAreDropped) {
  vesk::VeskWindow other;
  ProbeFrame* content = new ProbeFrame("", 50, 600);
  vesk::MaxHeightFrame* frame = new vesk::MaxHeightFrame(content, 0.5f);
  other.AddFrame(frame, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  other.SetClientSize(640, 480);
  other.LayOutFrames();
  content->NewAbsolutePing(0, 500, 49, 520, false);
  ProbeFrame detached;
  detached.NewRelativePing(0, 0, 1, 1, false);
  ProbeFrame* doomed = new ProbeFrame();
  doomed->NewAbsolutePing(1, 2, 3, 4, false);
  delete doomed;  // its pending ping goes with it
  Pass();
  EXPECT_EQ(frame->GetMaxSizeFrame()->GetScrollY(), 0);
  other.HandlePings();
  EXPECT_EQ(frame->GetMaxSizeFrame()->GetScrollY(), 281);
}

TEST_F(WindowTest, ExactWidthFramesAreExactlyTheirWidth) {
  ProbeFrame* narrow = new ProbeFrame("", 50, 10);
  vesk::ExactWidthFrame small(narrow, 0.25f, 0.5f);  // 160
  LayOut(&small, 400, 100);
  EXPECT_EQ(small.GetWidth(), 160);
  EXPECT_EQ(narrow->GetX(), 55);
  ProbeFrame* wide = new ProbeFrame("", 300, 10);
  vesk::ExactWidthFrame large(wide, 0.25f, 0.5f);
  LayOut(&large, 400, 100);
  EXPECT_EQ(large.GetWidth(), 160);
  EXPECT_EQ(large.GetHeight(), 10);
  large.ScrollIntoView(290, 299, false);
  EXPECT_EQ(wide->GetX(), -140);
  EXPECT_EQ(large.GetType(), "ExactWidthFrame");
}

}  // namespace
