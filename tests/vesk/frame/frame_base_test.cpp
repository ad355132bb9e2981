/*
 * Checks the behaviour that frames inherit from their common base: cached layout, rectangles and
 * clipping, ping coordinates, attachment to a window, the debug description and the focus hooks.
 * The plain tests call UpdateSize and SetPosition on frames without a window, while the WindowTest
 * ones let a layout pass place them. The probe frames count recomputations and focus changes, so a
 * test can tell a cached result from a repeated one.
 */
#include <gtest/gtest.h>

#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/TableauFrame.h"
#include "tests/support/ChildProcess.h"
#include "tests/vesk/frame/TestFrames.h"

using frametest::Journal;
using frametest::ProbeContainer;
using frametest::ProbeFrame;
using frametest::WindowTest;
using vesk::VeskFrame;

namespace {

TEST(FrameBase, FreshFrameState) {
  ProbeFrame frame;
  EXPECT_EQ(frame.GetParent(), nullptr);
  EXPECT_EQ(frame.GetWindow(), nullptr);
  EXPECT_EQ(frame.GetFocusFrame(), nullptr);
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_TRUE(frame.IsDirty());
  EXPECT_EQ(frame.GetWidth(), 0);
  // Until SetPosition supplies a clip rectangle, the limits are so wide that they cut nothing off.
  // The frame also starts dirty, so its first UpdateSize has to compute a size.
  EXPECT_EQ(frame.GetClipX1(), -1000000000);
  EXPECT_EQ(frame.GetClipY2(), 1000000000);
  EXPECT_EQ(frame.GetType(), "VeskFrame");
  EXPECT_FALSE(frame.IsInFocus());
  frame.Hide();
  EXPECT_FALSE(frame.IsVisible());
}

TEST(FrameBase, HidingKeepsTheLayoutCache) {
  ProbeFrame frame;
  // Clears the dirty flag a new frame starts with; otherwise the checks below could not tell
  // whether Hide or Show had set it.
  frame.UpdateSize(10, 10);
  frame.Hide();
  EXPECT_FALSE(frame.IsDirty());
  frame.Show();
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_FALSE(frame.IsDirty());
}

TEST(FrameBase, UpdateSizeRecomputesOnlyWhenOfferedANewSizeOrDirtied) {
  ProbeFrame frame;
  frame.UpdateSize(100, 50);
  frame.UpdateSize(100, 50);
  EXPECT_EQ(frame.recompute_count, 1);
  frame.DirtySize();
  frame.UpdateSize(100, 50);
  EXPECT_EQ(frame.recompute_count, 2);
  frame.UpdateSize(101, 50);
  EXPECT_EQ(frame.recompute_count, 3);
  EXPECT_EQ(frame.GetWidth(), 101);
}

// The cache compares the size as requested, not as clamped. The frame is offered 1 x 1 for the
// request (0, -5), and repeating that request is a hit, but (1, 1) is a miss although it leads to
// the same offer.
TEST(FrameBase, SizesBelowOneAreRaisedButTheRequestIsCached) {
  ProbeFrame frame;
  frame.UpdateSize(0, -5);
  ASSERT_EQ(frame.offered.size(), 1u);
  EXPECT_EQ(frame.offered[0], std::make_pair(1, 1));
  frame.UpdateSize(0, -5);
  EXPECT_EQ(frame.recompute_count, 1);
  frame.UpdateSize(1, 1);  // a different request, although the same clamped size
  EXPECT_EQ(frame.recompute_count, 2);
}

TEST(FrameBase, DirtySizeClimbsToTheFirstDirtyAncestor) {
  ProbeFrame* leaf = new ProbeFrame();
  ProbeContainer* parent = new ProbeContainer(leaf);
  ProbeContainer grandparent(parent);
  grandparent.UpdateSize(10, 10);
  ASSERT_FALSE(grandparent.IsDirty());
  ASSERT_FALSE(parent->IsDirty());
  ASSERT_FALSE(leaf->IsDirty());

  leaf->DirtySize();
  EXPECT_TRUE(parent->IsDirty());
  EXPECT_TRUE(grandparent.IsDirty());

  grandparent.UpdateSize(10, 10);
  ASSERT_FALSE(grandparent.IsDirty());
  // Sets up a state that DirtySize would not leave behind: a dirty parent below a clean
  // grandparent. The walk may stop at a dirty ancestor because everything above it is normally
  // dirty already, and the clean grandparent makes that early stop visible.
  parent->MarkDirtyOnly();
  leaf->DirtySize();
  EXPECT_TRUE(leaf->IsDirty());
  EXPECT_FALSE(grandparent.IsDirty());  // the walk stopped at the dirty parent
}

TEST(FrameBase, IsPointVisibleUsesRectangleAndClip) {
  ProbeFrame frame("", 5, 5);
  frame.UpdateSize(5, 5);
  // The 5 x 5 frame covers 10..14 both ways and the clip ends at x = 12. So (12, 14) is visible,
  // as both limits are inclusive, (13, 10) is inside the frame but clipped, and (9, 10) is inside
  // the clip but left of the frame.
  frame.SetPosition(10, 10, 0, 0, 12, 100);
  struct Case {
    int x, y;
    bool visible;
  };
  const Case cases[] = {{12, 14, true}, {13, 10, false}, {14, 14, false}, {10, 10, true},
                        {9, 10, false}, {10, 15, false}, {11, 9, false}};
  for (const Case& c : cases) EXPECT_EQ(frame.IsPointVisible(c.x, c.y), c.visible) << c.x << "," << c.y;
  EXPECT_EQ(frame.GetX2(), 14);
  EXPECT_EQ(frame.GetY2(), 14);
}

TEST(FrameBase, PingCoordinates) {
  ProbeFrame frame("", 100, 40);
  frame.UpdateSize(1, 1);
  VeskFrame::RelativePing whole(&frame, 0, 0, 1, 1, false);
  int x1, y1, x2, y2;
  whole.GetCoords(&x1, &y1, &x2, &y2);
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({0, 0, 99, 39}));
  // The last two fractions give the far edge, not a size. For the 100 x 40 frame, x runs from 0.5
  // * 100 = 50 to 0.5 * 100 - 1 = 49, and y from 0.25 * 40 = 10 to 0.5 * 40 - 1 = 19.
  VeskFrame::RelativePing half(&frame, 0.5f, 0.25f, 0.5f, 0.5f, true);
  half.GetCoords(&x1, &y1, &x2, &y2);
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({50, 10, 49, 19}));
  EXPECT_TRUE(half.IsCentered());
  VeskFrame::AbsolutePing absolute(&frame, -3, 4, 5, 6, false);
  absolute.GetCoords(&x1, &y1, &x2, &y2);
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({-3, 4, 5, 6}));
}

TEST(FrameBase, SetToMaxSizeKeepsTheAspectRatioInsideTheBox) {
  ProbeFrame frame;
  // The full width of 200 would need a height of 200 / (4/3) = 150, more than the 100 allowed, so
  // the height is the limit and the width becomes 133. In the second call 200 / 2 = 100 fits into
  // 300.
  frame.CallSetToMaxSize(200, 100, 4.0f / 3);  // too tall at full width
  EXPECT_EQ(frame.GetWidth(), 133);
  EXPECT_EQ(frame.GetHeight(), 100);
  frame.CallSetToMaxSize(200, 300, 2.0f);  // fits at full width
  EXPECT_EQ(frame.GetWidth(), 200);
  EXPECT_EQ(frame.GetHeight(), 100);
}

TEST(FrameBase, DestroyingAnAttachedFrameIsFatal) {
  auto child = testsupport::RunInChild([] {
    ProbeFrame* leaf = new ProbeFrame();
    ProbeContainer parent(leaf);
    // The parent still holds the leaf, and the destructor asserts that there is no parent. A frame
    // has to be detached first, for example with RemoveFrameNoDelete as in the next test.
    delete leaf;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 255);
  EXPECT_NE(child.out.find("Assertion failed on line #"), std::string::npos) << child.out;
  EXPECT_NE(child.out.find(":\n\nGetParent() == 0.\n"), std::string::npos) << child.out;
}

TEST_F(WindowTest, AttachingPassesTheWindowDownAndDetachingClearsIt) {
  ProbeFrame* leaf = new ProbeFrame();
  ProbeContainer* box = new ProbeContainer(leaf);
  EXPECT_EQ(leaf->GetWindow(), nullptr);
  vesk::ListId id = window_.AddFrame(box, 0);
  EXPECT_EQ(box->GetWindow(), &window_);
  EXPECT_EQ(leaf->GetWindow(), &window_);
  EXPECT_EQ(box->GetParent(), window_.GetFrame(id)->GetParent());
  VeskFrame* back = window_.RemoveFrameNoDelete(id);
  EXPECT_EQ(back, box);
  EXPECT_EQ(box->GetParent(), nullptr);
  EXPECT_EQ(leaf->GetWindow(), nullptr);
  // Detaching without deleting hands the frame to the caller, and with its parent cleared it may
  // be destroyed.
  delete back;
}

TEST_F(WindowTest, DebugDescriptionDrawsTheTree) {
  vesk::TableauFrame* tableau = new vesk::TableauFrame();
  ProbeFrame* grandchild = new ProbeFrame("", 10, 10);
  tableau->AddChild(new ProbeContainer(grandchild), 0.0f, 0.0f, 0.0f, 0.0f, 0);
  tableau->AddChild(new ProbeFrame("", 20, 20), 1.0f, 1.0f, 1.0f, 1.0f, 0);
  window_.AddFrame(tableau, 0);
  Pass();
  // The first line is the window's own root tableau. A bar marks a level where another sibling
  // follows, so it stands beside the grandchild but not below the last child. The 20 x 20 frame is
  // anchored to the bottom right, which puts it at 640 - 20 = 620 and 480 - 20 = 460.
  EXPECT_EQ(window_.GetContextString(),
            "TableauFrame: (0, 0) - (639, 479)\n"
            "+TableauFrame: (0, 0) - (639, 479)\n"
            " +SingleParentFrame: (0, 0) - (9, 9)\n"
            " |+VeskFrame: (0, 0) - (9, 9)\n"
            " +VeskFrame: (620, 460) - (639, 479)\n");
  // Looking up from a leaf lists the ancestors first, without tree marks.
  EXPECT_EQ(grandchild->GetContextString(),
            "TableauFrame: (0, 0) - (639, 479)\n"
            "TableauFrame: (0, 0) - (639, 479)\n"
            "SingleParentFrame: (0, 0) - (9, 9)\n"
            "VeskFrame: (0, 0) - (9, 9)\n");
  EXPECT_EQ(tableau->GetContextStringHelper(true, false, ""),
            "TableauFrame: (0, 0) - (639, 479)\n"
            "+SingleParentFrame: (0, 0) - (9, 9)\n"
            "|+VeskFrame: (0, 0) - (9, 9)\n"
            "+VeskFrame: (620, 460) - (639, 479)\n");
}

TEST_F(WindowTest, DetachingAFrameFromTheFocusedFocusFrameRunsItsHookOnce) {
  window_.SetActivation(true, true);
  vesk::TableauFrame* inner = new vesk::TableauFrame();
  vesk::FocusFrame* focus = new vesk::FocusFrame(inner);
  window_.AddFrame(focus, 0);
  ProbeFrame* leaf = new ProbeFrame();
  vesk::ListId id = inner->AddChild(leaf, 0);
  EXPECT_EQ(leaf->focus_changes, 1);  // it came into focus with its new parent
  EXPECT_TRUE(leaf->IsInFocus());
  // The leaf is not a focus frame itself; it shares the state of the one around it. Leaving
  // therefore clears its flag and adds exactly one change to the one from joining.
  VeskFrame* back = inner->RemoveChildNoDelete(id);
  EXPECT_EQ(leaf->focus_changes, 2);
  EXPECT_FALSE(leaf->IsInFocus());
  delete back;
}

TEST_F(WindowTest, PrimaryFocusNeedsTheFocusFramesRectangle) {
  window_.SetActivation(true, true);
  ProbeFrame* same = new ProbeFrame("", 50, 50);
  vesk::FocusFrame* focus = new vesk::FocusFrame(same);
  window_.AddFrame(focus, 0);
  Pass();
  EXPECT_TRUE(same->IsPrimaryFocus());
  ProbeFrame* inner = new ProbeFrame("", 10, 10);
  ProbeContainer* padded = new ProbeContainer(inner);
  vesk::TableauFrame* tableau = new vesk::TableauFrame();
  tableau->AddChild(padded, 0);
  window_.AddFrame(new vesk::FocusFrame(tableau), 0);
  Pass();
  // The first focus frame kept the focus when the second was added, so it is moved explicitly. The
  // inner frame is then in focus but just 10 x 10, while the tableau stretches its focus frame
  // over the window.
  window_.SetFocusFrame(inner->GetFocusFrame(), false);
  EXPECT_TRUE(inner->IsInFocus());
  EXPECT_FALSE(inner->IsPrimaryFocus());  // smaller than its focus frame
  EXPECT_FALSE(same->IsPrimaryFocus());   // no longer in focus
}

}  // namespace
