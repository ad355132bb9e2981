/*
 * Builds small frame trees in a test window, drives them with activation changes, key events and
 * focus layer calls, and checks which frame ends up with the focus. The probe frames write their
 * focus and key callbacks to one shared journal, so a test clears it just before the step whose
 * callback order it compares. Most tests activate the window before adding frames, because an
 * inactive window records a focus frame without setting any in-focus flag. Tests that click or
 * scroll also need a layout pass first, since frames have no usable rectangles before it. Broken
 * preconditions end the process, so those are run in a child.
 */
#include <gtest/gtest.h>

#include <functional>

#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/MaxSizeFrame.h"
#include "marl/vesk/frame/RowColFrame.h"
#include "marl/vesk/frame/TableauFrame.h"
#include "tests/support/ChildProcess.h"
#include "tests/vesk/frame/TestFrames.h"

using frametest::Journal;
using frametest::ProbeFocusFrame;
using frametest::ProbeFrame;
using frametest::WindowTest;
using vesk::FocusFrame;
using vesk::KeyEvent;
using vesk::ListId;
using vesk::TableauFrame;

namespace {

const KeyEvent kConfirm(vesk::kKeyEventPress, {vesk::kGuiKeyConfirm});
const KeyEvent kClick(vesk::kKeyEventPress, {vesk::VeskKey::GetMouseButton(0), vesk::kGuiKeyPrimaryClick});
// Tab and shift-tab share one raw key here and differ in the gui key, which is what decides the
// direction. The gui key is also enough by itself: TabNavigationSkipsContainers moves the focus
// with a repeat that carries nothing else.
const KeyEvent kTab(vesk::kKeyEventPress, {vesk::VeskKey(9, -1), vesk::kGuiKeySelectNext});
const KeyEvent kShiftTab(vesk::kKeyEventPress, {vesk::VeskKey(9, -1), vesk::kGuiKeySelectPrev});

class FocusTest : public WindowTest {
 protected:
  // A focus frame around a leaf of the given size, which is logged under the frame's
  // name in lower case.
  ProbeFocusFrame* MakeFocus(const std::string& name, int width = 10, int height = 10) {
    // Frame and leaf log to the same journal, so one callback on frame "A" leaves two entries,
    // "key A" and then "key a". The expected journals below rely on that order, the focus frame
    // before its content.
    return new ProbeFocusFrame(name, MakeLeaf(name, width, height), &journal_);
  }
  // A focus frame around a tableau holding a centred 10 x 10 leaf, so that others can
  // nest in it. The tableau takes all the space it is offered.
  ProbeFocusFrame* MakeContainer(const std::string& name) {
    TableauFrame* tableau = new TableauFrame();
    tableau->AddChild(MakeLeaf(name, 10, 10), 0);
    return new ProbeFocusFrame(name, tableau, &journal_);
  }
  ProbeFrame* MakeLeaf(const std::string& name, int width, int height) {
    std::string leaf_name = name;
    for (char& c : leaf_name) c = static_cast<char>(tolower(c));
    return new ProbeFrame(leaf_name, width, height, &journal_);
  }
  // Adds a MakeFocus frame to the window, centred at depth 0.
  FocusFrame* AddFocus(const std::string& name, ListId* id) {
    // The caller gets both handles because the window API uses both: RemoveFrame takes the id,
    // while the focus and ring calls take the frame pointer.
    ProbeFocusFrame* frame = MakeFocus(name);
    *id = window_.AddFrame(frame, 0);
    return frame;
  }
  // The cast is unchecked and holds just for frames from MakeContainer. The child of a MakeFocus
  // frame is a ProbeFrame, and using that as a tableau would be undefined behaviour.
  static TableauFrame* Inside(FocusFrame* frame) { return static_cast<TableauFrame*>(frame->GetChild()); }
};

TEST_F(FocusTest, FirstFrameOfAnInactiveWindowGetsTheFocusButNotTheFlag) {
  ProbeFocusFrame* a = MakeFocus("A");
  window_.AddFrame(a, 0);
  EXPECT_EQ(window_.GetFocusFrame(), a);
  EXPECT_FALSE(a->IsInFocus());
  EXPECT_TRUE(journal_.empty());
  // The second argument reports that the activation changed, and that report is what updates the
  // flags and runs the focus hooks. DeactivationClearsTheFlagsOfTheFocusedChain shows the call
  // with false leaving the flags alone.
  window_.SetActivation(true, true);
  EXPECT_TRUE(a->IsInFocus());
  EXPECT_EQ(journal_, Journal({"focus A in", "focus a in"}));
  journal_.clear();
  window_.SetActivation(false, true);
  EXPECT_FALSE(a->IsInFocus());
  EXPECT_EQ(journal_, Journal({"focus A out", "focus a out"}));
  journal_.clear();
  window_.OnKeyEvent(kConfirm, 0, 0);
  EXPECT_TRUE(journal_.empty());  // nothing is in focus while the window is inactive
}

TEST_F(FocusTest, NestedFocusFrameTakesTheFocusFromItsContainer) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* outer = MakeContainer("O");
  window_.AddFrame(outer, 0);
  EXPECT_TRUE(outer->CanBePrimaryFocus());
  // Adding the container to an active window has already logged its own focus entries, which would
  // otherwise precede those of the nested frame.
  journal_.clear();
  ProbeFocusFrame* inner = MakeFocus("I");
  ListId id = Inside(outer)->AddChild(inner, 0);
  EXPECT_FALSE(outer->CanBePrimaryFocus());
  EXPECT_EQ(outer->GetNumNestedFocusFrames(), 1);
  EXPECT_EQ(window_.GetFocusFrame(), inner);
  EXPECT_TRUE(outer->IsInFocus());
  // No entry for O appears, because a container stays in focus while a frame nested in it has the
  // focus. The primary focus moves from O to I, but O's flag does not change.
  EXPECT_EQ(journal_, Journal({"focus I in", "focus i in"}));
  journal_.clear();
  Inside(outer)->RemoveChild(id);
  EXPECT_EQ(window_.GetFocusFrame(), outer);
  EXPECT_TRUE(outer->CanBePrimaryFocus());
  EXPECT_EQ(journal_, Journal({"focus I out", "focus i out"}));
}

TEST_F(FocusTest, RemovingTheFocusMovesItToThePreviousPrimaryCapableFrame) {
  window_.SetActivation(true, true);
  ListId a, b, c;
  FocusFrame* fa = AddFocus("A", &a);
  FocusFrame* fb = AddFocus("B", &b);
  FocusFrame* fc = AddFocus("C", &c);
  // Each new frame joins the ring just before the current focus: A -> B -> C -> A.
  EXPECT_EQ(window_.NextFocusable(fa), fb);
  EXPECT_EQ(window_.NextFocusable(fb), fc);
  EXPECT_EQ(window_.PrevFocusable(fa), fc);
  fc->DemandFocus();
  EXPECT_TRUE(fc->IsInFocus());
  EXPECT_FALSE(fa->IsInFocus());
  // C's neighbours in the ring are B before it and A after it. Landing on B shows that removal
  // falls back to the predecessor and not to the next frame, which would have been A.
  window_.RemoveFrame(c);
  EXPECT_EQ(window_.GetFocusFrame(), fb);
  EXPECT_TRUE(fb->IsInFocus());
  window_.RemoveFrame(b);
  EXPECT_EQ(window_.GetFocusFrame(), fa);
  window_.RemoveFrame(a);
  EXPECT_EQ(window_.GetFocusFrame(), nullptr);
}

TEST_F(FocusTest, KeyEventsGoOutwardUntilConsumedWithoutEnteringNestedFrames) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* outer = MakeContainer("O");
  ProbeFocusFrame* middle = MakeContainer("M");
  ProbeFocusFrame* inner = MakeFocus("I");
  // The tree is nested from the inside out before the window sees it, so a single AddFrame has to
  // find the innermost focus frame by itself. The assertion on the focus below guards that, since
  // the key order depends on starting at I.
  Inside(middle)->AddChild(inner, 0);
  Inside(outer)->AddChild(middle, 0);
  window_.AddFrame(outer, 0);
  ASSERT_EQ(window_.GetFocusFrame(), inner);
  journal_.clear();
  window_.OnKeyEvent(kConfirm, -1, -1);
  EXPECT_EQ(journal_, Journal({"key I", "key i", "key M", "key m", "key O", "key o"}));
  journal_.clear();
  inner->consume_keys = true;
  window_.OnKeyEvent(kConfirm, -1, -1);
  // Consuming the event ends the walk to the enclosing focus frames, but the content of the
  // consuming frame still sees it, hence "key i" after "key I".
  EXPECT_EQ(journal_, Journal({"key I", "key i"}));
}

TEST_F(FocusTest, ClickOverOverlappingSiblingsFocusesTheLaterOneInTheRing) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* a = MakeFocus("A", 100, 100);
  ProbeFocusFrame* b = MakeFocus("B", 100, 100);
  window_.AddFrame(a, 0);
  window_.AddFrame(b, 0);
  // Hit testing needs positions. After this pass both 100 x 100 frames are centred in the 640 x
  // 480 window, so the point (320, 240) lies in both, while (5, 5) lies in neither.
  Pass();
  ASSERT_EQ(window_.GetFocusFrame(), a);
  journal_.clear();
  window_.OnKeyEvent(kClick, 320, 240);
  EXPECT_EQ(window_.GetFocusFrame(), b);
  // The order shows three stages: the old focus gets the click first, then the focus moves with
  // out before in, and last the new focus is told of the key that brought it the focus. B wins
  // over A because A -> B is the ring order and A already has the focus.
  EXPECT_EQ(journal_, Journal({"key A", "key a", "focus A out", "focus a out", "focus B in", "focus b in",
                               "key B gained", "key b gained"}));
  // A release or a click elsewhere moves nothing.
  window_.OnKeyEvent(KeyEvent(vesk::kKeyEventRelease, {vesk::kGuiKeyPrimaryClick}), 320, 240);
  window_.OnKeyEvent(kClick, 5, 5);
  EXPECT_EQ(window_.GetFocusFrame(), b);
}

TEST_F(FocusTest, ClickOnAContainerFocusesItsFirstNestedFrameUnlessTheFocusIsInside) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* outer = MakeContainer("O");
  ProbeFocusFrame* nested = MakeFocus("N", 10, 10);
  Inside(outer)->AddChild(nested, 0.0f, 0.0f, 0.0f, 0.0f, 0);  // in the container's top-left corner
  ProbeFocusFrame* side = MakeFocus("S", 10, 10);
  window_.AddFrame(outer, 0.5f, 0.5f, 0.5f, 0.5f, 0);
  window_.AddFrame(side, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  Pass();
  // The nested frame took the focus when the container was added, so it is moved away here.
  // Otherwise the first click would start with the focus already inside the container and would
  // not test entering it.
  side->DemandFocus();
  // The container covers the window; its nested frame sits in the top-left corner.
  window_.OnKeyEvent(kClick, 320, 240);
  EXPECT_EQ(window_.GetFocusFrame(), nested);
  window_.OnKeyEvent(kClick, 320, 240);
  EXPECT_EQ(window_.GetFocusFrame(), nested);
}

TEST_F(FocusTest, TabNavigationSkipsContainers) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* outer = MakeContainer("O");
  ProbeFocusFrame* inner = MakeFocus("I");
  Inside(outer)->AddChild(inner, 0);
  window_.AddFrame(outer, 0);
  ProbeFocusFrame* side = MakeFocus("S");
  window_.AddFrame(side, 0);
  // Ring: O -> S -> I -> O, with the focus on I.
  ASSERT_EQ(window_.GetFocusFrame(), inner);
  journal_.clear();
  window_.OnKeyEvent(kTab, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), side);
  EXPECT_EQ(journal_,
            Journal({"key I", "key i", "key O", "key o", "focus I out", "focus i out", "focus O out",
                     "focus o out", "focus S in", "focus s in", "key S gained", "key s gained"}));
  window_.OnKeyEvent(kTab, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), inner);
  window_.OnKeyEvent(kShiftTab, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), side);
  window_.OnKeyEvent(kShiftTab, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), inner);
  // Both keys at once, or a release, move nothing; a repeat does.
  window_.OnKeyEvent(KeyEvent(vesk::kKeyEventPress, {vesk::kGuiKeySelectNext, vesk::kGuiKeySelectPrev}), -1,
                     -1);
  window_.OnKeyEvent(KeyEvent(vesk::kKeyEventRelease, {vesk::kGuiKeySelectNext}), -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), inner);
  window_.OnKeyEvent(KeyEvent(vesk::kKeyEventRepeat, {vesk::kGuiKeySelectNext}), -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), side);
}

TEST_F(FocusTest, FocusMagnetsPullTheFocusOnPresses) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* a = MakeFocus("A");
  window_.AddFrame(a, 0);
  ProbeFrame* magnet = new ProbeFrame("m", 10, 10, &journal_);
  magnet->magnet_key = vesk::kGuiKeyCancel;
  FocusFrame* b = new ProbeFocusFrame("B", magnet, &journal_);
  window_.AddFrame(b, 0);
  const KeyEvent cancel_repeat(vesk::kKeyEventRepeat, {vesk::kGuiKeyCancel});
  // A still has the focus because adding B does not take it away. A repeat of the magnet key
  // leaves it there, whereas the double press below counts as a press and pulls the focus over to
  // B.
  window_.OnKeyEvent(cancel_repeat, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), a);
  journal_.clear();
  window_.OnKeyEvent(KeyEvent(vesk::kKeyEventDoublePress, {vesk::kGuiKeyCancel}), -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), b);
  EXPECT_EQ(journal_.back(), "key m gained");
}

TEST_F(FocusTest, KeyboardFocusChangesBringTheFrameIntoView) {
  window_.SetActivation(true, true);
  FocusFrame* first = new FocusFrame(new ProbeFrame("", 50, 400));
  FocusFrame* second = new FocusFrame(new ProbeFrame("", 50, 100));
  vesk::ColFrame* column = new vesk::ColFrame(first, vesk::CellSize(), vesk::CellSize(), second,
                                              vesk::CellSize(), vesk::CellSize(), 0.0f);
  vesk::MaxHeightFrame* view = new vesk::MaxHeightFrame(column, 0.5f);
  window_.AddFrame(view, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  Pass();
  ASSERT_EQ(window_.GetFocusFrame(), first);
  second->DemandFocus();  // not from a key event: no ping
  // Without this pass the scroll check would prove little, because a pending request to bring the
  // frame into view would not have reached the layout yet.
  Pass();
  EXPECT_EQ(view->GetMaxSizeFrame()->GetScrollY(), 0);
  first->DemandFocus();
  window_.OnKeyEvent(kTab, -1, -1);
  ASSERT_EQ(window_.GetFocusFrame(), second);
  Pass();
  // The column is 400 + 100 = 500 rows high and the view is half of the window's 480 rows, so 240.
  // Showing row 499 as the last one puts the first visible row at 499 - 239 = 260.
  EXPECT_EQ(view->GetMaxSizeFrame()->GetScrollY(), 260);  // rows 400..499 end the view
}

TEST_F(FocusTest, FocusLayersConfineTheFocusToTheTopLayer) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* base = MakeFocus("Base");
  ProbeFocusFrame* other = MakeFocus("Other");
  window_.AddFrame(base, 0);
  window_.AddFrame(other, 0);
  // The new layer starts without a focus frame, so the window has none until a frame joins that
  // layer, and the flag of the covered focus is cleared.
  window_.PushFocus();
  EXPECT_EQ(window_.GetNumFocusLayers(), 2);
  EXPECT_EQ(window_.GetFocusFrame(), nullptr);
  EXPECT_FALSE(base->IsInFocus());
  ProbeFocusFrame* dialog = MakeFocus("Dialog");
  ListId dialog_id = window_.AddFrame(dialog, 1);
  EXPECT_EQ(dialog->GetLayer(), 1);
  EXPECT_EQ(base->GetLayer(), 0);
  EXPECT_TRUE(dialog->IsInFocus());
  window_.OnKeyEvent(kTab, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), dialog);  // alone in its ring
  // A frame of a lower layer only becomes that layer's focus, silently.
  other->DemandFocus();
  EXPECT_FALSE(other->IsInFocus());
  EXPECT_TRUE(dialog->IsInFocus());
  // The dialog has to go before the layer does: PopFocus asserts that the top layer has no focus
  // frame left, as the failure cases at the end show.
  window_.RemoveFrame(dialog_id);
  window_.PopFocus();
  EXPECT_EQ(window_.GetNumFocusLayers(), 1);
  // The layer comes back with the focus it recorded while covered. Base had it when the layer was
  // pushed, but Other demanded it in the meantime.
  EXPECT_EQ(window_.GetFocusFrame(), other);
  EXPECT_TRUE(other->IsInFocus());
  EXPECT_FALSE(base->IsInFocus());
}

TEST_F(FocusTest, ACoveredLayerLosingItsFocusRecordsTheNextOneSilently) {
  window_.SetActivation(true, true);
  ListId base_id, other_id;
  AddFocus("Base", &base_id);
  FocusFrame* other = AddFocus("Other", &other_id);
  window_.PushFocus();
  ProbeFocusFrame* dialog = MakeFocus("Dialog");
  ListId dialog_id = window_.AddFrame(dialog, 1);
  // Base was the focus of the covered layer, so its removal makes that layer choose Other. The
  // flag stays clear until PopFocus, because the dialog's layer is still on top.
  window_.RemoveFrame(base_id);
  EXPECT_FALSE(other->IsInFocus());
  EXPECT_TRUE(dialog->IsInFocus());
  EXPECT_EQ(window_.GetFocusFrame(), dialog);
  window_.RemoveFrame(dialog_id);
  window_.PopFocus();
  EXPECT_EQ(window_.GetFocusFrame(), other);
  EXPECT_TRUE(other->IsInFocus());
}

TEST_F(FocusTest, FramesOutsideTheOwnerOfTheTopLayerJoinTheLayerBelow) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* outer = MakeContainer("O");
  window_.AddFrame(outer, 0);
  ProbeFocusFrame* dialog = MakeFocus("Dialog");
  // Passing the dialog makes it the owner of the new layer, even before it is in the window.
  // Frames added elsewhere then go to the layer below, whereas after PushFocus without an owner
  // the next frame added joins the top layer.
  window_.PushFocus(dialog);
  ListId dialog_id = window_.AddFrame(dialog, 1);
  ProbeFocusFrame* inner = MakeFocus("I");
  Inside(outer)->AddChild(inner, 0);
  ListId late_id;
  FocusFrame* late = AddFocus("Late", &late_id);
  EXPECT_EQ(dialog->GetLayer(), 1);
  EXPECT_EQ(inner->GetLayer(), 0);
  EXPECT_EQ(late->GetLayer(), 0);
  EXPECT_TRUE(dialog->IsInFocus());
  EXPECT_FALSE(inner->IsInFocus());
  EXPECT_FALSE(late->IsInFocus());
  window_.OnKeyEvent(kTab, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), dialog);
  window_.RemoveFrame(dialog_id);
  window_.PopFocus();
  // The covered container handed its focus to the frame nested in it meanwhile.
  EXPECT_EQ(window_.GetFocusFrame(), inner);
  EXPECT_TRUE(inner->IsInFocus());
  EXPECT_TRUE(outer->IsInFocus());
  window_.OnKeyEvent(kTab, -1, -1);
  EXPECT_EQ(window_.GetFocusFrame(), late);
}

TEST_F(FocusTest, RingsCanBeReordered) {
  ListId a, b, c;
  FocusFrame* fa = AddFocus("A", &a);
  FocusFrame* fb = AddFocus("B", &b);
  FocusFrame* fc = AddFocus("C", &c);
  // The first argument stays in place and the second is taken out of the ring and put next to it.
  // From A -> B -> C -> A, moving C behind A gives the order shown; the next call moves A in front
  // of B in the same way.
  window_.SetFocusSuccessor(fa, fc);  // A -> C -> B -> A
  EXPECT_EQ(window_.NextFocusable(fa), fc);
  EXPECT_EQ(window_.NextFocusable(fc), fb);
  EXPECT_EQ(window_.NextFocusable(fb), fa);
  window_.SetFocusPredecessor(fb, fa);  // C -> A -> B -> C
  EXPECT_EQ(window_.NextFocusable(fc), fa);
  EXPECT_EQ(window_.PrevFocusable(fb), fa);
  EXPECT_EQ(window_.PrevFocusable(fa), fc);
}

TEST_F(FocusTest, DeactivationClearsTheFlagsOfTheFocusedChain) {
  window_.SetActivation(true, true);
  ProbeFocusFrame* outer = MakeContainer("O");
  ProbeFocusFrame* inner = MakeFocus("I");
  Inside(outer)->AddChild(inner, 0);
  window_.AddFrame(outer, 0);
  window_.SetActivation(false, true);
  EXPECT_FALSE(inner->IsInFocus());
  EXPECT_FALSE(outer->IsInFocus());
  window_.SetActivation(true, false);  // no change reported: flags stay
  EXPECT_FALSE(inner->IsInFocus());
  // The window kept its focus frame while inactive, so a reported activation restores the flags of
  // the whole chain, the inner frame and the container around it.
  window_.SetActivation(true, true);
  EXPECT_TRUE(inner->IsInFocus());
  EXPECT_TRUE(outer->IsInFocus());
}

// Each body breaks one precondition, and the condition string must match the assertion text in the
// library character for character, because it is searched for in the child's output. Rewording
// such an assertion means changing the string here too.
TEST(FocusFailures, BrokenFocusContractsAreFatal) {
  struct Case {
    const char* condition;
    std::function<void()> body;
  };
  const Case cases[] = {
      {"window_ != 0", [] { FocusFrame(new ProbeFrame()).DemandFocus(); }},
      {"focus_stack_.size() > 1 && focus_stack_[focus_stack_.size() - 1] == 0",
       [] { vesk::VeskWindow().PopFocus(); }},
      {"focus_stack_.size() > 1 && focus_stack_[focus_stack_.size() - 1] == 0",
       [] {
         // The case before this one fails on the layer count, since a new window has a single
         // layer. Here there are two, but the added frame has become the focus of the top one, so
         // the second half of the condition fails.
         vesk::VeskWindow window;
         window.PushFocus();
         window.AddFrame(new FocusFrame(new ProbeFrame()), 0);
         window.PopFocus();
       }},
      {"frame->CanBePrimaryFocus()",
       [] {
         vesk::VeskWindow window;
         TableauFrame* tableau = new TableauFrame();
         FocusFrame* outer = new FocusFrame(tableau);
         window.AddFrame(outer, 0);
         tableau->AddChild(new FocusFrame(new ProbeFrame()), 0);
         window.SetFocusFrame(outer, false);
       }},
      {"base != predecessor && base->layer_ == predecessor->layer_",
       [] {
         vesk::VeskWindow window;
         FocusFrame* f = new FocusFrame(new ProbeFrame());
         window.AddFrame(f, 0);
         window.SetFocusPredecessor(f, f);
       }},
      {"base != successor && base->layer_ == successor->layer_",
       [] {
         // The two frames differ, so the first half of the condition holds. It fails on the
         // layers: f joined layer 0 and g, added after PushFocus, joined layer 1, and a ring
         // cannot span both.
         vesk::VeskWindow window;
         FocusFrame* f = new FocusFrame(new ProbeFrame());
         window.AddFrame(f, 0);
         window.PushFocus();
         FocusFrame* g = new FocusFrame(new ProbeFrame());
         window.AddFrame(g, 0);
         window.SetFocusSuccessor(f, g);
       }},
  };
  for (const Case& c : cases) {
    auto child = testsupport::RunInChild(c.body);
    // The exit code means something just for a child that exited, so this check comes first and
    // stops the test. The two checks after it let the remaining cases run.
    ASSERT_TRUE(child.exited) << c.condition;
    EXPECT_EQ(child.exit_code, 255) << c.condition;
    EXPECT_NE(child.out.find(std::string(":\n\n") + c.condition + ".\n"), std::string::npos) << child.out;
  }
}

}  // namespace
