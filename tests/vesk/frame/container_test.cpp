/*
 * Checks how the container frames hand out ids, own their children, share out space, place and
 * draw. A test builds a small tree of ProbeFrames, lays it out by passing a size down and then a
 * position, and reads back the sizes offered, the coordinates or the journal of renders. Sizes
 * have to be settled before positions, since a child's place depends on its size. Tests with
 * padding use the WindowTest fixture, because padding is measured against the current window's
 * height.
 */
#include <gtest/gtest.h>

#include <functional>

#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/IdList.h"
#include "marl/vesk/frame/MultiParentFrame.h"
#include "marl/vesk/frame/RowColFrame.h"
#include "marl/vesk/frame/TableFrame.h"
#include "marl/vesk/frame/TableauFrame.h"
#include "tests/vesk/frame/TestFrames.h"

using frametest::Journal;
using frametest::ProbeFrame;
using frametest::WindowTest;
using vesk::CellSize;
using vesk::ListId;
using vesk::TableauFrame;
using vesk::TableFrame;

namespace {

// Clip bounds far outside any layout here, so that clipping plays no part in LayOut.
const int kWide = 1000000;

// Does by hand what a window pass does for its frames. The size must come first, as the positions
// are worked out from it.
void LayOut(vesk::VeskFrame* frame, int width, int height) {
  frame->UpdateSize(width, height);
  frame->SetPosition(0, 0, -kWide, -kWide, kWide, kWide);
}

TEST(IdList, IdsAreHandedOutInOrderAndReusedMostRecentlyFreedFirst) {
  vesk::IdList<int> list;
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(list.push_back(i * 10), i);  // grows past its first 10 slots
  // The freed ids work as a stack: 3 and then 7 are freed, so 7 is given out first, then 3, and
  // only then the new id 13.
  list.erase(3);
  list.erase(7);
  EXPECT_FALSE(list.contains(7));
  EXPECT_EQ(list.push_back(700), 7);
  EXPECT_EQ(list.push_back(300), 3);
  EXPECT_EQ(list.push_back(130), 13);
  std::vector<int> forward, backward;
  // Ids start at 1, so 0 can mark the end in both directions.
  for (ListId id = list.first(); id != 0; id = list.next(id)) forward.push_back(list[id]);
  for (ListId id = list.last(); id != 0; id = list.prev(id)) backward.push_back(list[id]);
  // Reused ids are appended to the end of the iteration order.
  EXPECT_EQ(forward, std::vector<int>({10, 20, 40, 50, 60, 80, 90, 100, 110, 120, 700, 300, 130}));
  EXPECT_EQ(backward, std::vector<int>(forward.rbegin(), forward.rend()));
  EXPECT_EQ(list.size(), 13);
}

TEST(SingleParentFrame, SetChildDeletesTheOldChildAndRemoveHandsItBack) {
  int destroyed = 0;
  ProbeFrame* first = new ProbeFrame("", 30, 20);
  first->CountDestructionIn(&destroyed);
  vesk::EditableSingleParentFrame holder(first);
  LayOut(&holder, 100, 100);
  EXPECT_EQ(holder.GetWidth(), 30);
  EXPECT_EQ(first->GetParent(), &holder);
  ProbeFrame* second = new ProbeFrame("", 5, 6);
  // The holder owns its child, so `first` is deleted here and must not be used any more.
  holder.SetChild(second);
  EXPECT_EQ(destroyed, 1);
  LayOut(&holder, 100, 100);
  EXPECT_EQ(holder.GetHeight(), 6);  // the new child made the size dirty
  // Ownership passes back to the caller, which is why the test deletes `back` itself.
  vesk::VeskFrame* back = holder.RemoveChildNoDelete();
  EXPECT_EQ(back, second);
  EXPECT_EQ(second->GetParent(), nullptr);
  EXPECT_EQ(holder.GetChild(), nullptr);
  LayOut(&holder, 70, 80);
  EXPECT_EQ(holder.GetWidth(), 70);  // without a child it takes the offered size
  delete back;
}

TEST(MultiParentFrame, SizeIsTheLargestChildAndZeroWhenEmpty) {
  vesk::MultiParentFrame frame;
  LayOut(&frame, 300, 200);
  EXPECT_EQ(frame.GetWidth(), 0);
  EXPECT_EQ(frame.GetHeight(), 0);
  frame.AddChild(new ProbeFrame("", 40, 90));
  frame.AddChild(new ProbeFrame("", 120, 10));
  LayOut(&frame, 300, 200);
  // Width and height are taken separately: 120 comes from the second child and 90 from the first.
  EXPECT_EQ(frame.GetWidth(), 120);
  EXPECT_EQ(frame.GetHeight(), 90);
}

TEST(MultiParentFrame, RendersVisibleChildrenThatOverlapTheClip) {
  Journal journal;
  vesk::MultiParentFrame frame;
  frame.AddChild(new ProbeFrame("a", 10, 10, &journal));
  ListId hidden = frame.AddChild(new ProbeFrame("b", 10, 10, &journal));
  frame.AddChild(new ProbeFrame("c", 10, 10, &journal));
  frame.GetChild(hidden)->Hide();
  frame.UpdateSize(10, 10);
  frame.SetPosition(0, 0, 0, 0, 100, 100);
  frame.Render();
  EXPECT_EQ(journal, Journal({"render a", "render c"}));
  journal.clear();
  // Children sit at (0, 0)-(9, 9): a clip starting at x = 10 no longer overlaps them.
  frame.SetPosition(0, 0, 10, 0, 100, 100);
  frame.Render();
  EXPECT_TRUE(journal.empty());
  // Clip bounds are inclusive: the single pixel (9, 9) is still part of the children.
  frame.SetPosition(0, 0, 9, 9, 9, 9);
  frame.Render();
  EXPECT_EQ(journal, Journal({"render a", "render c"}));
}

TEST(MultiParentFrame, KeyEventsGoToEveryPlainChildButNotIntoFocusFrames) {
  Journal journal;
  vesk::MultiParentFrame frame;
  ProbeFrame* a = new ProbeFrame("a", 1, 1, &journal);
  // A child that consumes the key doesn't stop it from reaching the next one. The container's
  // result is true if one of them consumed it.
  a->consume_keys = true;
  frame.AddChild(a);
  frame.AddChild(new ProbeFrame("b", 1, 1, &journal));
  frame.AddChild(new vesk::FocusFrame(new ProbeFrame("nested", 1, 1, &journal)));
  vesk::KeyEvent press(vesk::kKeyEventPress, {vesk::kGuiKeyConfirm});
  EXPECT_TRUE(frame.OnKeyEvent(press, false));
  EXPECT_EQ(journal, Journal({"key a", "key b"}));
  a->consume_keys = false;
  EXPECT_FALSE(frame.OnKeyEvent(press, true));
}

TEST(TableauFrame, ChildrenAreOfferedTheLargestSizeAroundTheirAnchor) {
  struct Case {
    float rel_x, horz_justify;
    int offered_width;
  };
  // The child may grow until one side reaches the edge. At 0.25 with justification 0.5 the left
  // half has 160 pixels, so the width is 160 / 0.5 = 320. At 0.75 with 0.25 the right side limits
  // it: 160 / 0.75 = 213.3, cut to 213.
  const Case cases[] = {{0.25f, 0.5f, 320}, {0.25f, 0.0f, 480}, {0.25f, 1.0f, 160}, {0.5f, 0.5f, 640},
                        {0.0f, 0.0f, 640},  {1.0f, 1.0f, 640},  {0.75f, 0.25f, 213}};
  for (const Case& c : cases) {
    TableauFrame tableau;
    ProbeFrame* child = new ProbeFrame();
    tableau.AddChild(child, c.rel_x, 0.5f, c.horz_justify, 0.5f, 0);
    tableau.UpdateSize(640, 480);
    ASSERT_EQ(child->offered.size(), 1u);
    EXPECT_EQ(child->offered[0], std::make_pair(c.offered_width, 480)) << c.rel_x << " " << c.horz_justify;
  }
}

TEST(TableauFrame, PlacesChildrenByAnchorAndJustification) {
  TableauFrame tableau;
  ListId centred = tableau.AddChild(new ProbeFrame("", 100, 50), 0);
  ListId corner = tableau.AddChild(new ProbeFrame("", 100, 50), 1.0f, 1.0f, 1.0f, 1.0f, 0);
  ListId quarter = tableau.AddChild(new ProbeFrame("", 100, 50), 0.25f, 0.75f, 0.0f, 0.5f, 0);
  tableau.UpdateSize(640, 480);
  tableau.SetPosition(0, 0, 0, 0, 639, 479);
  // The anchor minus the justified part of the child: 640 x 0.5 - 100 x 0.5 = 270, and 480 x 0.5 -
  // 50 x 0.5 = 215. The corner child spans 540 to 639, as X2 is the last pixel inside. The third
  // starts at 640 x 0.25 = 160 and 480 x 0.75 - 25 = 335.
  EXPECT_EQ(tableau.GetChild(centred)->GetX(), 270);
  EXPECT_EQ(tableau.GetChild(centred)->GetY(), 215);
  EXPECT_EQ(tableau.GetChild(corner)->GetX2(), 639);
  EXPECT_EQ(tableau.GetChild(corner)->GetY2(), 479);
  EXPECT_EQ(tableau.GetChild(quarter)->GetX(), 160);
  EXPECT_EQ(tableau.GetChild(quarter)->GetY(), 335);
  // The clip is passed on unchanged, the position is offset by the tableau's own.
  tableau.SetPosition(7, 9, 1, 2, 3, 4);
  EXPECT_EQ(tableau.GetChild(centred)->GetX(), 277);
  EXPECT_EQ(tableau.GetChild(centred)->GetClipY2(), 4);
}

TEST(TableauFrame, AnchorProductIsRoundedToSinglePrecision) {
  // 6 x 0.833333313f is 4.99999988 in double precision but 5 in single precision.
  TableauFrame tableau;
  // A child without size, justified to 0, sits exactly on its anchor. Cutting the double-precision
  // product to an integer would put it at 4.
  ListId id = tableau.AddChild(new ProbeFrame("", 0, 0), 5.0f / 6.0f, 0.0f, 0.0f, 0.0f, 0);
  tableau.UpdateSize(6, 6);
  tableau.SetPosition(0, 0, 0, 0, 5, 5);
  EXPECT_EQ(tableau.GetChild(id)->GetX(), 5);
}

TEST(TableauFrame, DrawsByDepthAndLastSetAmongEqualDepths) {
  Journal journal;
  TableauFrame tableau;
  ListId a = tableau.AddChild(new ProbeFrame("a", 1, 1, &journal), 0);
  tableau.AddChild(new ProbeFrame("b", 1, 1, &journal), 0);
  tableau.AddChild(new ProbeFrame("under", 1, 1, &journal), -1);
  tableau.Render();
  EXPECT_EQ(journal, Journal({"render under", "render a", "render b"}));
  journal.clear();
  // Setting the depth it already has still counts as a change and moves `a` behind `b` in the
  // drawing order.
  tableau.SetChildDepth(a, 0);
  tableau.Render();
  EXPECT_EQ(journal, Journal({"render under", "render b", "render a"}));
  journal.clear();
  tableau.SetChildDepth(a, -5);
  tableau.GetChild(a)->Hide();
  tableau.Render();
  EXPECT_EQ(journal, Journal({"render under", "render b"}));
  EXPECT_EQ(tableau.GetChildDepth(a), -5);
}

TEST(TableauFrame, ManyDepthChangesBetweenRendersKeepTheOrder) {
  Journal journal;
  TableauFrame tableau;
  ListId a = tableau.AddChild(new ProbeFrame("a", 1, 1, &journal), 0);
  ListId b = tableau.AddChild(new ProbeFrame("b", 1, 1, &journal), 0);
  // The last two steps are i = 999 for `b` and i = 1000 for `a`, so `a` is drawn on top.
  for (int i = 0; i <= 1000; ++i) tableau.SetChildDepth(i % 2 == 0 ? a : b, 3);
  tableau.Render();  // a was set last
  EXPECT_EQ(journal, Journal({"render b", "render a"}));
}

TEST(TableauFrame, RemovedIdsAreReusedAndRemovalDeletes) {
  int destroyed = 0;
  Journal journal;
  TableauFrame tableau;
  EXPECT_EQ(tableau.AddChild(new ProbeFrame("a", 1, 1, &journal), 0), 1);
  ProbeFrame* b = new ProbeFrame("b", 1, 1, &journal);
  b->CountDestructionIn(&destroyed);
  EXPECT_EQ(tableau.AddChild(b, 0), 2);
  EXPECT_EQ(tableau.AddChild(new ProbeFrame("c", 1, 1, &journal), 0), 3);
  tableau.RemoveChild(2);
  EXPECT_EQ(destroyed, 1);
  // The id 2 is free again, but the child goes to the end of the list, so it is drawn after "c".
  ListId d = tableau.AddChild(new ProbeFrame("d", 1, 1, &journal), 0.1f, 0.2f, 0.3f, 0.4f, 0);
  EXPECT_EQ(d, 2);
  EXPECT_FLOAT_EQ(tableau.GetChildX(d), 0.1f);
  EXPECT_FLOAT_EQ(tableau.GetChildVertJustify(d), 0.4f);
  tableau.Render();
  EXPECT_EQ(journal, Journal({"render a", "render c", "render d"}));
  tableau.ClearChildren();  // removes 1, 3 and 2 in list order
  EXPECT_EQ(tableau.GetNumChildren(), 0);
  // Of the freed ids 1, 3 and 2 the last one comes back first, so the new children get 2 and then
  // 3.
  EXPECT_EQ(tableau.AddChild(new ProbeFrame(), 0), 2);
  EXPECT_EQ(tableau.AddChild(new ProbeFrame(), 0), 3);
}

// A frame whose Render runs a callback, to change the tree while it is drawn.
class CallbackFrame : public vesk::VeskFrame {
 public:
  explicit CallbackFrame(std::function<void()> on_render) : on_render_(std::move(on_render)) {}
  // Calling a std::function is a const operation, so this const method can still run code that
  // changes the tree.
  void Render() const override { on_render_(); }

 private:
  std::function<void()> on_render_;
};

TEST(TableauFrame, ChildrenMayChangeTheTableauWhileItDraws) {
  Journal journal;
  TableauFrame tableau;
  // Captured by reference, because the child it names is added only after the callback. It has its
  // value by the time of the first Render.
  ListId victim = 0;
  bool changed = false;
  tableau.AddChild(new CallbackFrame([&] {
                     journal.push_back("render changer");
                     // Later renders must not remove the victim again or add more children.
                     if (changed) return;
                     changed = true;
                     tableau.RemoveChild(victim);
                     for (int i = 0; i < 40; ++i) tableau.AddChild(new ProbeFrame("new", 1, 1, &journal), 0);
                   }),
                   0);
  victim = tableau.AddChild(new ProbeFrame("victim", 1, 1, &journal), 0);
  tableau.AddChild(new ProbeFrame("last", 1, 1, &journal), 0);
  tableau.Render();
  // A child removed during the drawing is skipped, and children added during it wait for the next
  // Render.
  EXPECT_EQ(journal, Journal({"render changer", "render last"}));
  journal.clear();
  tableau.Render();
  // The changer, "last" and the 40 new children.
  ASSERT_EQ(journal.size(), 42u);
  EXPECT_EQ(journal[1], "render last");
  EXPECT_EQ(journal[41], "render new");
}

TEST(TableFrame, DefaultColumnsRoundSoThatTheSharesFillTheSpace) {
  TableFrame table(3, 1, 0, 0);
  ProbeFrame* cells[3];
  for (int col = 0; col < 3; ++col) table.SetCell(col, 0, cells[col] = new ProbeFrame());
  LayOut(&table, 100, 20);
  // A share of 33 for each column would leave one of the 100 pixels over. The last column takes
  // it, so the columns start at 0, 33 and 66.
  EXPECT_EQ(cells[0]->offered[0].first, 33);
  EXPECT_EQ(cells[1]->offered[0].first, 33);
  EXPECT_EQ(cells[2]->offered[0].first, 34);
  EXPECT_EQ(table.GetWidth(), 100);
  EXPECT_EQ(table.GetHeight(), 20);
  EXPECT_EQ(cells[1]->GetX(), 33);
  EXPECT_EQ(cells[2]->GetX(), 66);
}

TEST(TableFrame, MatchCellsTakeTheSizeTheOtherCellsFixed) {
  TableFrame table(1, 2, 0, 0);
  table.SetCell(0, 0, new ProbeFrame("", 80, 10));
  ProbeFrame* matching = new ProbeFrame();
  // Match cells are sized in a later pass than default ones.
  table.SetCell(0, 1, matching, CellSize(CellSize::kMatch), CellSize());
  LayOut(&table, 200, 100);
  ASSERT_EQ(matching->offered.size(), 1u);
  // The first cell has fixed the column at 80. The height is an ordinary default share, half of
  // 100, although the first cell used only 10 of its own.
  EXPECT_EQ(matching->offered[0], std::make_pair(80, 50));
}

TEST(TableFrame, FractionAndRemainingCells) {
  TableFrame table(2, 1, 0, 0);
  ProbeFrame* left = new ProbeFrame();
  ProbeFrame* right = new ProbeFrame();
  table.SetCell(0, 0, left, CellSize(CellSize::kFraction, 0.25f), CellSize());
  table.SetCell(1, 0, right, CellSize(CellSize::kRemaining), CellSize());
  LayOut(&table, 200, 10);
  // 200 x 0.25 = 50 goes to the fraction cell, and the remaining cell gets the other 150.
  EXPECT_EQ(left->offered[0].first, 50);
  EXPECT_EQ(right->offered[0].first, 150);
  EXPECT_EQ(right->GetX(), 50);
  EXPECT_EQ(table.GetWidth(), 200);
}

TEST(TableFrame, RemainingLastCellsAreSizedAgainAtTheEnd) {
  TableFrame table(2, 1, 0, 0);
  ProbeFrame* last = new ProbeFrame();
  ProbeFrame* other = new ProbeFrame();
  table.SetCell(0, 0, last, CellSize(CellSize::kRemainingLast), CellSize());
  table.SetCell(1, 0, other);
  LayOut(&table, 200, 10);
  // Pass 0 offers it everything; pass 3 what the default cell left of that.
  ASSERT_EQ(last->offered.size(), 2u);
  EXPECT_EQ(last->offered[0].first, 200);
  EXPECT_EQ(last->offered[1].first, 100);
  // The early offer of 200 to the other cell uses up nothing: the default cell still gets its half
  // of the width.
  EXPECT_EQ(other->offered[0].first, 100);
}

TEST(TableFrame, JustificationPlacesChildrenInsideTheirCells) {
  // The last two arguments are the justification of cells set without one of their own: centred
  // across, at the bottom down.
  TableFrame table(2, 2, 0.5f, 1.0f);
  ProbeFrame* wide = new ProbeFrame("", 60, 30);
  ProbeFrame* small = new ProbeFrame("", 20, 10);
  ProbeFrame* other = new ProbeFrame("", 10, 10);
  table.SetCell(0, 0, wide);
  table.SetCell(0, 1, small);
  table.SetCell(1, 1, other, 0.0f, 0.0f);
  LayOut(&table, 200, 200);
  // A column is as wide as its widest child and a row as high as its highest, not as large as the
  // space offered.
  EXPECT_EQ(table.GetColWidth(0), 60);
  EXPECT_EQ(table.GetRowHeight(0), 30);
  EXPECT_EQ(small->GetX(), 20);  // (60 - 20) x 0.5
  EXPECT_EQ(small->GetY(), 30);  // row 1 starts at 30 and is 10 high
  EXPECT_EQ(other->GetX(), 60);
}

TEST(TableFrame, ResizeInsertAndDeleteKeepOrDropCells) {
  int destroyed = 0;
  TableFrame table(2, 2, 0, 0);
  ProbeFrame* cells[2][2];
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < 2; ++row) {
      cells[col][row] = new ProbeFrame();
      cells[col][row]->CountDestructionIn(&destroyed);
      table.SetCell(col, row, cells[col][row]);
    }
  }
  // The new row goes in before index 1, so the old row 1 becomes row 2 and nothing is deleted.
  table.InsertRow(1);
  EXPECT_EQ(table.GetNumRows(), 3);
  EXPECT_EQ(table.GetCell(0, 0), cells[0][0]);
  EXPECT_EQ(table.GetCell(0, 1), nullptr);
  EXPECT_EQ(table.GetCell(1, 2), cells[1][1]);
  table.InsertCol(0);
  EXPECT_EQ(table.GetCell(0, 0), nullptr);
  EXPECT_EQ(table.GetCell(2, 2), cells[1][1]);
  // Deletes cells[0][0] and cells[0][1] together with their column, and moves the later column
  // from 2 to 1.
  table.DeleteCol(1);  // the old first column
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(table.GetNumCols(), 2);
  EXPECT_EQ(table.GetCell(1, 0), cells[1][0]);
  table.DeleteRow(1);  // the inserted, empty row
  EXPECT_EQ(table.GetCell(1, 1), cells[1][1]);
  // Only row 0 is kept. Row 1 held cells[1][1], which is deleted, so cells[1][0] is the one child
  // left.
  table.Resize(2, 1);
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(table.GetNumChildren(), 1);
  // The table gives up ownership without deleting, as the null parent shows, so the test has to
  // delete the frame.
  vesk::VeskFrame* back = table.RemoveCellNoDelete(1, 0);
  EXPECT_EQ(back, cells[1][0]);
  EXPECT_EQ(back->GetParent(), nullptr);
  EXPECT_EQ(table.GetCell(1, 0), nullptr);
  delete back;
  table.SetCell(0, 0, new ProbeFrame());
  table.SetCell(0, 0, nullptr);  // deletes the previous child and leaves the cell empty
  EXPECT_EQ(table.GetNumChildren(), 0);
}

TEST_F(WindowTest, UnchangedGridPaddingKeepsTheLayout) {
  TableFrame* table = new TableFrame(2, 1, 0, 0);
  ProbeFrame* cell = new ProbeFrame();
  table->SetCell(0, 0, cell);
  window_.AddFrame(table, 0);
  Pass();
  int before = cell->recompute_count;
  // Setting the values already in force must not mark the table dirty, or the next pass would
  // measure the cell again.
  table->SetPadding(0, 0);
  Pass();
  EXPECT_EQ(cell->recompute_count, before);
  table->SetPadding(0.1f, 0);
  Pass();
  EXPECT_EQ(cell->recompute_count, before + 1);
}

TEST_F(WindowTest, RowPaddingIsAFractionOfTheWindowHeight) {
  ProbeFrame* left = new ProbeFrame("", 10, 10);
  ProbeFrame* right = new ProbeFrame("", 10, 10);
  vesk::RowFrame* row = new vesk::RowFrame(left, right, 0.5f);
  row->SetPadding(0.01f);  // 4.8 pixels, rounded to 5
  window_.AddFrame(row, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  Pass();
  // X2 is the last pixel inside the frame, so one more is taken off to get the gap. The width is
  // then 10 + 5 + 10 = 25.
  EXPECT_EQ(right->GetX() - left->GetX2() - 1, 5);
  EXPECT_EQ(row->GetWidth(), 25);
  EXPECT_EQ(row->GetType(), "RowFrame");
}

TEST_F(WindowTest, GridGapsAreCountedInBothAvailableAndTotalSpace) {
  // A remaining cell is offered avail + its width - total, where avail excludes the
  // gaps and total includes them.
  TableFrame* table = new TableFrame(2, 1, 0, 0);
  ProbeFrame* left = new ProbeFrame();
  ProbeFrame* right = new ProbeFrame();
  table->SetCell(0, 0, left, CellSize(CellSize::kFraction, 0.25f), CellSize());
  table->SetCell(1, 0, right, CellSize(CellSize::kRemaining), CellSize());
  // At a window height of 480 this is a gap of 10 pixels. The client size set below changes only
  // the width, so the gap stays the same.
  table->SetPadding(10.0f / 480, 0);
  window_.AddFrame(table, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  window_.SetClientSize(200, 480);
  Pass();
  // 190 x 0.25 = 47.5 is cut to 47, and the right cell starts after it and the gap, at 47 + 10 =
  // 57.
  EXPECT_EQ(left->offered.back().first, 47);    // (200 - 10) x 0.25
  EXPECT_EQ(right->offered.back().first, 133);  // 190 + 0 - (10 + 47)
  EXPECT_EQ(right->GetX(), 57);
}

TEST_F(WindowTest, ColumnFrameStacksItsCells) {
  ProbeFrame* top = new ProbeFrame("", 30, 10);
  ProbeFrame* bottom = new ProbeFrame("", 10, 10);
  vesk::ColFrame* col = new vesk::ColFrame(top, CellSize(), CellSize(), bottom, CellSize(), CellSize(), 1.0f);
  col->SetPadding(0.01f);
  window_.AddFrame(col, 0.0f, 0.0f, 0.0f, 0.0f, 0);
  Pass();
  // The top cell's 10 pixels and a gap of 480 x 0.01 = 4.8, rounded to 5. With the lower cell's 10
  // the column is 25 high.
  EXPECT_EQ(bottom->GetY(), 15);
  EXPECT_EQ(bottom->GetX(), 20);  // right-justified in the 30-wide column
  EXPECT_EQ(col->GetHeight(), 25);
}

}  // namespace
