// Menus: layout, keys, mouse, type-ahead with its timer, confirmation, the stock items
// and the menu's checks.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/widget/BoxFrames.h"
#include "marl/vesk/widget/MenuItems.h"
#include "marl/vesk/widget/Menus.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/widget/TextFrame.h"

namespace widgettest {
namespace {

using vesk::MenuFrame;

// An item showing its label.
vesk::GuiMenuItem* Plain(const std::string& label) {
  // The label is passed twice: once as the item's own label, which GetLabel returns, and once as
  // the text that is drawn.
  return new vesk::GuiMenuItem(label, new vesk::TextFrame(label, vesk::gDefaultTextStyle));
}

// An item that asks for a fixed action when it hears a given key.
class ActingItem : public vesk::GuiMenuItem {
 public:
  ActingItem(vesk::VeskKey key, int action)
      : GuiMenuItem("act", new FixedFrame(10, 10)), key_(key), action_(action) {}
  // Both flags are ignored, so the item answers whether or not it is the selected one. That lets
  // the tests raise actions from an item the menu has not selected.
  bool OnKeyEvent(bool, bool, const vesk::KeyEvent& event, int* action) override {
    // Repeats and releases are passed over, so one tap raises one action. When the key is not
    // taken, the action is left untouched.
    if (!event.IsNonRepeatPress() || !event.Contains(key_)) return false;
    *action = action_;
    return true;
  }

 private:
  vesk::VeskKey key_;
  int action_;
};

class MenuTest : public WidgetTest {
 protected:
  // Builds a menu of plain items, puts it in the window inside a FocusFrame so that keys reach it,
  // and runs a pass. On return the layout is done and the sizes and cells can be read.
  MenuFrame* AddMenu(const std::vector<std::string>& labels, int items_per_line = 1, bool is_vertical = true,
                     int mouse_mode = MenuFrame::kMouseHover) {
    MenuFrame* menu = new MenuFrame(items_per_line, is_vertical, nullptr, vesk::gDefaultMenuView, mouse_mode);
    for (const std::string& label : labels) menu->AddItem(Plain(label));
    window_->AddFrame(new vesk::FocusFrame(menu), 0.5f, 0.5f, 0.5f, 0.5f, 0);
    Pass();
    return menu;
  }
  // The window point in the middle of an item's cell.
  void MouseOnItem(const MenuFrame* menu, int item) {
    int x1, y1, x2, y2;
    // The cell rectangle is relative to the menu, so the menu's own position is added to get a
    // window point.
    menu->GetDummy()->GetCellRect(item, &x1, &y1, &x2, &y2);
    MoveMouse(menu->GetX() + (x1 + x2) / 2, menu->GetY() + (y1 + y2) / 2);
  }
};

// Two labels share a first letter, so type-ahead needs a second one to tell Banana from Blueberry.
// Tests rely on the order and on Blueberry, with nine characters, being the widest.
const std::vector<std::string> kFruit = {"Apple", "Banana", "Blueberry", "Cherry"};

TEST_F(MenuTest, EqualCellsInLines) {
  MenuFrame* menu = AddMenu(kFruit);
  // The widest label is 90 pixels; cells add the view's padding of 1 on each side.
  EXPECT_EQ(92, menu->GetWidth());
  // A cell is 14 high: 12 for the text and one pixel of padding above and below.
  EXPECT_EQ(4 * 14, menu->GetHeight());
  EXPECT_EQ(menu->GetX() + 1, menu->GetDummy()->GetItem(2)->GetX());
  // Item 2 is in the third row, so two whole cells and one pixel of padding lie above it.
  EXPECT_EQ(menu->GetY() + 2 * 14 + 1, menu->GetDummy()->GetItem(2)->GetY());

  // When the menu is not vertical, items fill a column before the next one starts, so item 1 lies
  // below item 0 and not beside it.
  MenuFrame* across = AddMenu(kFruit, 2, false);
  EXPECT_EQ(2, across->GetDummy()->GetNumCols());
  EXPECT_EQ(2, across->GetDummy()->GetNumRows());
  int col, row;
  across->GetDummy()->GetCell(1, &col, &row);
  EXPECT_EQ(0, col);
  EXPECT_EQ(1, row);
}

TEST_F(MenuTest, AShortLastLineStillHasCells) {
  MenuFrame* menu = AddMenu({"a", "b", "c", "d", "e"}, 2, true);
  // Five items at two per line need three rows, and the last holds only item 4. Cells are
  // addressed by column and then row, and the empty one gives -1.
  EXPECT_EQ(3, menu->GetDummy()->GetNumRows());
  EXPECT_EQ(3 * 14, menu->GetHeight());
  EXPECT_EQ(-1, menu->GetDummy()->GetItemAt(1, 2));
  EXPECT_EQ(4, menu->GetDummy()->GetItemAt(0, 2));
}

TEST_F(MenuTest, ArrowsMoveTheSelectionByCells) {
  // The grid is a b, c d, e. With the mouse off, only the keys can move the selection.
  MenuFrame* menu = AddMenu({"a", "b", "c", "d", "e"}, 2, true, MenuFrame::kMouseNone);
  EXPECT_EQ(0, menu->GetSelection());
  Tap(kKeyDown);
  EXPECT_EQ(2, menu->GetSelection());
  Tap(kKeyRight);
  EXPECT_EQ(3, menu->GetSelection());
  // Below item 3 is the empty cell of the last row, so the selection stays where it is.
  Tap(kKeyDown);
  EXPECT_EQ(3, menu->GetSelection());
  Tap(kKeyLeft);
  Tap(kKeyDown);
  EXPECT_EQ(4, menu->GetSelection());
  // The page keys go to the first and the last item.
  Tap(kKeyPageUp);
  EXPECT_EQ(0, menu->GetSelection());
  Tap(kKeyPageDown);
  EXPECT_EQ(4, menu->GetSelection());
}

TEST_F(MenuTest, TypeAheadSearchesUntilTheTimerRunsOut) {
  MenuFrame* menu = AddMenu(kFruit, 1, true, MenuFrame::kMouseNone);
  // The b alone already moves to Banana; the l extends the search to Blueberry.
  Type("bl");
  EXPECT_EQ(2, menu->GetSelection());
  EXPECT_EQ("bl", menu->GetTypeAhead());
  // These passes outlast the 300 ms timer, which clears the typed letters but leaves the
  // selection.
  Passes(31);
  EXPECT_EQ("", menu->GetTypeAhead());
  Type("c");
  EXPECT_EQ(3, menu->GetSelection());
  // A letter just after another one continues the search.
  Passes(31);
  Type("b");
  // Ten passes are too few to end the search, so a extends it to "ba" and finds Banana. A new
  // search for a would have gone to Apple.
  Passes(10);
  Type("a");
  EXPECT_EQ(1, menu->GetSelection());
  EXPECT_EQ("ba", menu->GetTypeAhead());
  // After 300 ms, "a" starts a new search.
  Passes(31);
  Type("a");
  EXPECT_EQ(0, menu->GetSelection());
}

TEST_F(MenuTest, TypeAheadWithoutAMatch) {
  MenuFrame* menu = AddMenu(kFruit, 1, true, MenuFrame::kMouseNone);
  // A first letter that matches nothing is not kept, and the selection does not move.
  Type("z");
  EXPECT_EQ("", menu->GetTypeAhead());
  EXPECT_EQ(0, menu->GetSelection());
  // The b finds Banana and starts a search. The z then matches nothing but is still added to it,
  // and Banana stays selected.
  Type("bz");
  EXPECT_EQ("bz", menu->GetTypeAhead());
  EXPECT_EQ(1, menu->GetSelection());
}

TEST_F(MenuTest, HoverSelectsAndClickingTheSelectionConfirms) {
  MenuFrame* menu = AddMenu(kFruit);
  // In hover mode moving the mouse is enough to select, so the first click already lands on the
  // selected item and confirms it.
  MouseOnItem(menu, 2);
  EXPECT_EQ(2, menu->GetSelection());
  Tap(kLeftMouseButton);
  EXPECT_TRUE(menu->IsConfirmed());
}

TEST_F(MenuTest, ClicksSelectWithoutHovering) {
  MenuFrame* menu = AddMenu(kFruit, 1, true, MenuFrame::kMouseClick);
  MouseOnItem(menu, 3);
  EXPECT_EQ(0, menu->GetSelection());
  // In click mode the first click only selects; a click on the item already selected confirms.
  Tap(kLeftMouseButton);
  EXPECT_EQ(3, menu->GetSelection());
  EXPECT_FALSE(menu->IsConfirmed());
  Tap(kLeftMouseButton);
  EXPECT_TRUE(menu->IsConfirmed());
}

TEST_F(MenuTest, ConfirmKeyConfirms) {
  MenuFrame* menu = AddMenu(kFruit);
  Tap(kKeyEnter);
  EXPECT_TRUE(menu->IsConfirmed());
  // Confirmed, the menu's own keys are off.
  Tap(kKeyDown);
  EXPECT_EQ(0, menu->GetSelection());
  // Taking the confirmation back gives the arrow keys to the menu again.
  menu->SetIsConfirmed(false);
  Tap(kKeyDown);
  EXPECT_EQ(1, menu->GetSelection());
}

TEST_F(MenuTest, AddingAndRemovingKeepsTheSelectedItem) {
  MenuFrame* menu = AddMenu(kFruit);
  menu->SetSelection(2);
  // Inserting before the selected item moves its index from 2 to 3, so the selection follows the
  // item and not the number.
  menu->AddItem(Plain("Apricot"), 1);
  EXPECT_EQ(3, menu->GetSelection());
  EXPECT_EQ("Blueberry", menu->GetItem(3)->GetLabel());
  menu->RemoveItem(0);
  EXPECT_EQ(2, menu->GetSelection());
  // The selected item itself is removed this time. The index stays at 2, which is now the item
  // that followed, Cherry.
  menu->RemoveItem(2);
  EXPECT_EQ(2, menu->GetSelection());
  EXPECT_EQ("Cherry", menu->GetItem(2)->GetLabel());
}

class BoxedItems : public MenuFrame::ItemBorderFactory {
 public:
  // The holder contains the item's frame. The frame returned here goes around it and adds one
  // pixel on each side.
  vesk::VeskFrame* WrapItem(vesk::EditableSingleParentFrame* holder) override {
    return new vesk::HollowBoxFrame(holder, vesk::kBlack);
  }
};

TEST_F(MenuTest, BorderFactoriesRewrapTheItems) {
  MenuFrame* menu = AddMenu(kFruit);
  // The pointer is kept to show that new borders go around the same item frame instead of
  // replacing it.
  vesk::VeskFrame* apple = menu->GetItem(0)->GetFrame();
  menu->SetItemBorderFactory(new BoxedItems());
  Pass();
  // The border adds two pixels to the earlier width of 92. On the left, padding and border put the
  // item two pixels in.
  EXPECT_EQ(94, menu->GetWidth());
  EXPECT_EQ(apple, menu->GetItem(0)->GetFrame());
  EXPECT_EQ(menu->GetX() + 2, apple->GetX());
}

TEST_F(MenuTest, KeyPromptItemTakesTheNextKey) {
  // The item writes to this variable through the pointer it is given, so the variable must outlive
  // the menu's use of it.
  vesk::VeskKey result = vesk::kNoKey;
  MenuFrame* menu = new MenuFrame(1, true, nullptr, vesk::gDefaultMenuView);
  auto* item = new vesk::KeyPromptMenuItem("Jump", Letter('j'), vesk::kGuiKeyCancel, kKeyDelete, &result,
                                           vesk::gDefaultMenuView);
  menu->AddItem(item);
  window_->AddFrame(new vesk::FocusFrame(menu), 0.5f, 0.5f, 0.5f, 0.5f, 0);
  Pass();
  // Confirming the item starts the wait for a key. Whichever key follows ends the wait and
  // unconfirms the menu.
  Tap(kKeyEnter);
  ASSERT_TRUE(menu->IsConfirmed());
  Tap(Letter('q'));
  EXPECT_FALSE(menu->IsConfirmed());
  EXPECT_TRUE(Letter('q') == item->GetKey());
  EXPECT_TRUE(Letter('q') == result);
  Tap(kKeyEnter);
  // The cancel key ends the wait without changing the stored key.
  Tap(kKeyEscape);
  EXPECT_FALSE(menu->IsConfirmed());
  EXPECT_TRUE(Letter('q') == result);
  Tap(kKeyEnter);
  // The key given to the item for clearing is stored as kNoKey and not as Delete.
  Tap(kKeyDelete);
  EXPECT_TRUE(vesk::kNoKey == result);
}

TEST_F(MenuTest, PromptAndSelectItems) {
  // None of these starting values is one the items would write in this test, so each check proves
  // that a result was stored.
  std::string name = "none";
  int count = -1, colour = -1;
  MenuFrame* menu = new MenuFrame(1, true, nullptr, vesk::gDefaultMenuView);
  menu->AddItem(new vesk::StringPromptMenuItem("Name", "Al", 10, &name, vesk::gDefaultMenuView));
  menu->AddItem(new vesk::IntegerPromptMenuItem("Count", 5, 0, 20, &count, vesk::gDefaultMenuView));
  menu->AddItem(
      new vesk::StringSelectMenuItem("Colour", {"red", "green", "blue"}, 0, &colour, vesk::gDefaultMenuView));
  window_->AddFrame(new vesk::FocusFrame(menu), 0.5f, 0.5f, 0.5f, 0.5f, 0);
  Pass();
  // Editing starts with the whole text selected.
  Tap(kKeyEnter);
  // Home and End drop the selection and leave the cursor at the end, so the letters are appended
  // to "Al" instead of replacing it.
  Tap(kKeyHome);
  Tap(kKeyEnd);
  Type("ex");
  Tap(kKeyEnter);
  EXPECT_FALSE(menu->IsConfirmed());
  EXPECT_EQ("Alex", name);
  Tap(kKeyDown);
  Tap(kKeyEnter);
  Tap(kKeyHome);
  Tap(kKeyEnd);
  // The text would become 59, which is cut to the maximum of 20. The result is already written
  // while the item is being edited, before any Enter.
  Type("9");
  EXPECT_EQ(20, count);
  Tap(kKeyEscape);
  Tap(kKeyDown);
  Tap(kKeyRight);
  // Right moves from red to green. Enter then steps on to blue without confirming the menu, as
  // this item has nothing to edit.
  EXPECT_EQ(1, colour);
  Tap(kKeyEnter);
  EXPECT_EQ(2, colour);
  EXPECT_FALSE(menu->IsConfirmed());
}

// A prompt item draws its cursor and selection only while it is edited, not whenever
// the menu has the focus.
TEST_F(MenuTest, PromptItemsShowTheCursorOnlyWhileEdited) {
  std::string first, second;
  MenuFrame* menu = new MenuFrame(1, true, nullptr, vesk::gDefaultMenuView);
  auto* a = new vesk::StringPromptMenuItem("A", "one", 10, &first, vesk::gDefaultMenuView);
  auto* b = new vesk::StringPromptMenuItem("B", "two", 10, &second, vesk::gDefaultMenuView);
  menu->AddItem(a);
  menu->AddItem(b);
  window_->AddFrame(new vesk::FocusFrame(menu), 0.5f, 0.5f, 0.5f, 0.5f, 0);
  Pass();
  // Names the prompts that show a cursor, so a cursor in the wrong prompt, or in both, fails the
  // comparison too.
  auto showing = [&] {
    return std::string(a->GetPrompt()->GetDummy()->IsShowingCursor() ? "a" : "") +
           (b->GetPrompt()->GetDummy()->IsShowingCursor() ? "b" : "");
  };
  EXPECT_EQ("", showing());
  Tap(kKeyEnter);
  EXPECT_EQ("a", showing());
  // The second Enter ends the editing of the first item, which frees the Down key to move to the
  // next.
  Tap(kKeyEnter);
  Tap(kKeyDown);
  EXPECT_EQ("", showing());
  Tap(kKeyEnter);
  EXPECT_EQ("b", showing());
}

class MenuChecksTest : public MenuTest {};

TEST_F(MenuChecksTest, IndexChecks) {
  // Each lambda builds its own menu. With four items, 4 is the first index past the end for
  // removing, while adding also allows 4, which appends, so 5 is needed to fail there.
  ExpectAssertion([this] { AddMenu(kFruit)->RemoveItem(4); }, "index >= 0 && index < GetNumItems()");
  ExpectAssertion([this] { AddMenu(kFruit)->AddItem(Plain("x"), 5); },
                  "index >= 0 && index <= GetNumItems()");
  ExpectAssertion([this] { AddMenu(kFruit)->ReplaceItemFrame(-1, new FixedFrame(1, 1)); },
                  "item >= 0 && item < GetNumItems()");
}

TEST_F(MenuChecksTest, ConfirmationChecks) {
  // An empty menu has no selected item that could be confirmed.
  ExpectAssertion([this] { AddMenu({})->SetIsConfirmed(true); }, "GetNumItems() > 0");
  ExpectAssertion(
      [this] {
        MenuFrame* menu = AddMenu(kFruit);
        menu->SetIsConfirmed(true);
        menu->SetSelection(1);
      },
      "!IsConfirmed()");
  ExpectAssertion(
      [this] {
        MenuFrame* menu = AddMenu(kFruit);
        menu->SetIsConfirmed(true);
        // The selection is still 0, so this would remove the confirmed item itself.
        menu->RemoveItem(0);
      },
      "!is_confirmed_ || GetSelection() != index");
  ExpectAssertion(
      [this] {
        MenuFrame* menu = AddMenu(kFruit);
        // After the push, the window's focus frame is no longer the menu's, and a menu may be
        // confirmed only while the two are the same.
        window_->PushFocus();
        menu->SetIsConfirmed(true);
      },
      "GetWindow()->GetFocusFrame() == GetFocusFrame()");
}

TEST_F(MenuChecksTest, ActionChecks) {
  // The acting item is added as the fifth, at index 4, while the selection stays at 0. The key
  // still reaches it.
  auto menu_with = [this](vesk::GuiMenuItem* item) {
    MenuFrame* menu = AddMenu(kFruit);
    menu->AddItem(item);
    return menu;
  };
  ExpectAssertion(
      [&] {
        // An item may not take the selection while the menu is confirmed.
        MenuFrame* menu = menu_with(new ActingItem(Letter('x'), vesk::kMenuActionSelect));
        menu->SetIsConfirmed(true);
        Tap(Letter('x'));
      },
      "!is_confirmed_");
  ExpectAssertion(
      [&] {
        // Only the confirmed item may unconfirm the menu, and here that is item 0.
        MenuFrame* menu = menu_with(new ActingItem(Letter('x'), vesk::kMenuActionUnconfirm));
        menu->SetIsConfirmed(true);
        Tap(Letter('x'));
      },
      "is_confirmed_ && GetSelection() == item");
  ExpectAssertion(
      [&] {
        // The number is none of the menu's actions, and an unknown action is an assertion, not a
        // key without effect.
        menu_with(new ActingItem(Letter('x'), 7));
        Tap(Letter('x'));
      },
      "false");
}

TEST_F(MenuTest, ItemActionsSelectPingAndConfirm) {
  MenuFrame* menu = AddMenu(kFruit);
  menu->AddItem(new ActingItem(Letter('s'), vesk::kMenuActionSelect));
  menu->AddItem(new ActingItem(Letter('c'), vesk::kMenuActionSelectAndConfirm));
  Tap(Letter('s'));
  EXPECT_EQ(4, menu->GetSelection());
  // The item gets the letter before type-ahead does; otherwise the c would have selected Cherry.
  Tap(Letter('c'));
  EXPECT_EQ(5, menu->GetSelection());
  EXPECT_TRUE(menu->IsConfirmed());
}

}  // namespace
}  // namespace widgettest
