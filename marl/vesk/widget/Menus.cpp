/*
 * Runs a grid menu in two layers: the inner frame turns item indices into cells and back and
 * sizes, places and draws them, while the outer one owns the items and changes selection and
 * confirmation. Both keep a list in the same item order, so an index means the same item in
 * either, and insertions and removals must touch both. Keys reach the items first; the menu's own
 * navigation runs on what they leave while it is unconfirmed. Item callbacks don't change the menu
 * directly: they write a requested action, and the requests are applied after the whole round.
 * Sizing must precede positioning and hit tests, which read the cell size.
 */
#include "marl/vesk/widget/Menus.h"

#include <algorithm>
#include <cctype>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/FrameHost.h"
#include "marl/vesk/widget/Views.h"
#include "marl/vesk/widget/WidgetInput.h"

namespace vesk {

// The default hooks leave the action as the caller set it, kMenuActionNone, so an item that
// overrides nothing asks for nothing.
void GuiMenuItem::Think(bool, bool, int, int*) {}

bool GuiMenuItem::OnKeyEvent(bool, bool, const KeyEvent&, int*) { return false; }

void GuiMenuItem::OnConfirmationChange(bool, bool, int*) {}

void GuiMenuItem::OnSelectionChange(bool, int*) {}

// The rectangle is worked out when it is asked for, so it reflects the cell size of that moment
// and not of the ping's creation. The cast relies on the constructor taking nothing but a
// DummyMenuFrame.
void DummyMenuFrame::ItemPing::GetCoords(int* x1, int* y1, int* x2, int* y2) const {
  static_cast<const DummyMenuFrame*>(frame_)->GetCellRect(item_, x1, y1, x2, y2);
}

// At least one item per line, because the grid arithmetic divides by this number.
DummyMenuFrame::DummyMenuFrame(int items_per_line, bool is_vertical, MenuView* view)
    : items_per_line_(std::max(items_per_line, 1)), is_vertical_(is_vertical), view_(view) {}

std::string DummyMenuFrame::GetType() const { return "DummyMenuFrame"; }

void DummyMenuFrame::InsertItem(int index, VeskFrame* frame) {
  item_ids_.insert(item_ids_.begin() + index, AddChild(frame));
}

// Hands the frame back to the caller, who must delete or re-home it. Later items move down one
// index; the selection is left for the caller to correct.
VeskFrame* DummyMenuFrame::RemoveItemNoDelete(int index) {
  ListId id = item_ids_[index];
  item_ids_.erase(item_ids_.begin() + index);
  DirtySize();
  return RemoveChildNoDelete(id);
}

// Lines hold items_per_line_ items: rows of a vertical menu, columns of another. A last
// line that is not full still counts.
int DummyMenuFrame::GetNumCols() const {
  // Rounds up: 7 items at 3 per line give (7 + 2) / 3 = 3 lines, and no items give 0.
  int lines = (GetNumItems() + items_per_line_ - 1) / items_per_line_;
  return is_vertical_ ? items_per_line_ : lines;
}

int DummyMenuFrame::GetNumRows() const {
  int lines = (GetNumItems() + items_per_line_ - 1) / items_per_line_;
  return is_vertical_ ? lines : items_per_line_;
}

void DummyMenuFrame::GetCell(int item, int* col, int* row) const {
  int line = item / items_per_line_, place = item % items_per_line_;
  *col = is_vertical_ ? place : line;
  *row = is_vertical_ ? line : place;
}

int DummyMenuFrame::GetItemAt(int col, int row) const {
  // The range check has to come before the index is computed: with 3 columns, column 3 of row 0
  // would otherwise come out as item 3, which sits in row 1.
  if (col < 0 || row < 0 || col >= GetNumCols() || row >= GetNumRows()) return -1;
  int item = is_vertical_ ? row * items_per_line_ + col : col * items_per_line_ + row;
  return item < GetNumItems() ? item : -1;
}

int DummyMenuFrame::GetItemAtPoint(int x, int y) const {
  // The visibility test also keeps out points left of or above the menu, which integer division
  // would round towards zero into the first column or row. The cell size is zero while the menu is
  // empty.
  if (!IsPointVisible(x, y) || cell_width_ <= 0 || cell_height_ <= 0) return -1;
  return GetItemAt((x - x_) / cell_width_, (y - y_) / cell_height_);
}

void DummyMenuFrame::GetCellRect(int item, int* x1, int* y1, int* x2, int* y2) const {
  int col, row;
  GetCell(item, &col, &row);
  *x1 = col * cell_width_;
  *y1 = row * cell_height_;
  *x2 = *x1 + cell_width_ - 1;
  *y2 = *y1 + cell_height_ - 1;
}

// Measures the part of the menu inside the clip area along the direction in which lines stack. 95
// visible pixels with 20-pixel cells give 4 lines; the result is at least 1, so that a page key
// still moves in a very small view.
int DummyMenuFrame::GetLinesInView() const {
  int from = is_vertical_ ? std::max(y_, clip_y1_) : std::max(x_, clip_x1_);
  int to = is_vertical_ ? std::min(GetY2(), clip_y2_) : std::min(GetX2(), clip_x2_);
  int cell = is_vertical_ ? cell_height_ : cell_width_;
  return cell > 0 ? std::max((to - from + 1) / cell, 1) : 1;
}

void DummyMenuFrame::RecomputeSize(int rec_width, int rec_height) {
  Paddings padding;
  view_->OnResize(rec_width, rec_height, &padding);
  left_ = padding.left;
  top_ = padding.top;
  right_ = padding.right;
  bottom_ = padding.bottom;
  // Returning here also avoids dividing by zero columns or rows below.
  if (item_ids_.empty()) {
    cell_width_ = cell_height_ = width_ = height_ = 0;
    return;
  }
  int cols = GetNumCols(), rows = GetNumRows();
  int largest_width = 0, largest_height = 0;
  for (ListId id : item_ids_) {
    VeskFrame* item = GetChild(id);
    // Each item is offered an equal share less the padding: 300 pixels over 3 columns with 5 on
    // either side leave 90. The widest and tallest results then set one cell size for all, so if
    // the widest item takes 60, cells are 70 wide and the menu 210.
    item->UpdateSize(rec_width / cols - left_ - right_, rec_height / rows - top_ - bottom_);
    largest_width = std::max(largest_width, item->GetWidth());
    largest_height = std::max(largest_height, item->GetHeight());
  }
  cell_width_ = largest_width + left_ + right_;
  cell_height_ = largest_height + top_ + bottom_;
  width_ = cols * cell_width_;
  height_ = rows * cell_height_;
}

void DummyMenuFrame::SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2,
                                 int clip_y2) {
  VeskFrame::SetPosition(screen_x, screen_y, clip_x1, clip_y1, clip_x2, clip_y2);
  for (int i = 0; i < GetNumItems(); ++i) {
    int col, row;
    GetCell(i, &col, &row);
    // Items start inside their cell's padding but keep the menu's own clip area.
    GetItem(i)->SetPosition(screen_x + col * cell_width_ + left_, screen_y + row * cell_height_ + top_,
                            clip_x1, clip_y1, clip_x2, clip_y2);
  }
}

bool DummyMenuFrame::OnKeyEvent(const KeyEvent&, bool) { return false; }

void DummyMenuFrame::Render() const {
  // No selection is drawn as an empty rectangle.
  int sel_x1 = 0, sel_y1 = 0, sel_x2 = -1, sel_y2 = -1;
  if (selection_ >= 0 && selection_ < GetNumItems()) {
    GetCellRect(selection_, &sel_x1, &sel_y1, &sel_x2, &sel_y2);
    sel_x1 += x_;
    sel_x2 += x_;
    sel_y1 += y_;
    sel_y2 += y_;
  }
  std::vector<const VeskFrame*> visible;
  for (ListId id : item_ids_) {
    const VeskFrame* item = GetChild(id);
    // Items scrolled wholly out of the clip area are not passed to the view.
    if (item->IsVisible() && OverlapsClip(item)) visible.push_back(item);
  }
  view_->Render(x_, y_, GetX2(), GetY2(), sel_x1, sel_y1, sel_x2, sel_y2, IsInFocus(), visible);
}

MenuFrame::MenuFrame(int items_per_line, bool is_vertical, ItemBorderFactory* factory, MenuView* view,
                     int mouse_mode)
    : SingleParentFrame(new DummyMenuFrame(items_per_line, is_vertical, view)),
      border_factory_(factory != nullptr ? factory : new BasicItemBorderFactory()),
      mouse_mode_(mouse_mode) {}

// Deletes the items but not their frames, which belong to the frame tree.
MenuFrame::~MenuFrame() {
  for (Entry& entry : items_) delete entry.first;
  delete border_factory_;
}

std::string MenuFrame::GetType() const { return "MenuFrame"; }

void MenuFrame::AddItem(GuiMenuItem* item) { AddItem(item, GetNumItems()); }

void MenuFrame::AddItem(GuiMenuItem* item, int index) {
  VESK_ASSERT(index >= 0 && index <= GetNumItems());
  EditableSingleParentFrame* holder = new EditableSingleParentFrame(item->frame_);
  Dummy()->InsertItem(index, border_factory_->WrapItem(holder));
  // Read before the insertion: in an empty menu the selection is already 0, and moving it on for
  // the first item would point past the end.
  bool had_items = !items_.empty();
  items_.insert(items_.begin() + index, Entry(item, holder));
  // The selected item stays selected.
  if (had_items && index <= GetSelection()) Dummy()->SetSelection(GetSelection() + 1);
}

void MenuFrame::RemoveItem(int index) {
  VESK_ASSERT(index >= 0 && index < GetNumItems());
  // The confirmed item can't be removed; it has to be unconfirmed first.
  VESK_ASSERT(!is_confirmed_ || GetSelection() != index);
  delete Dummy()->RemoveItemNoDelete(index);
  delete items_[index].first;
  items_.erase(items_.begin() + index);
  int selection = GetSelection();
  // Keeps the same item selected when an earlier one goes: removing item 1 with item 3 selected
  // gives 2. If the selected item itself goes, its successor takes the index, or the new last item
  // when there is none. No OnSelectionChange is sent here.
  if (selection > index) --selection;
  Dummy()->SetSelection(std::min(std::max(selection, 0), std::max(GetNumItems() - 1, 0)));
}

void MenuFrame::ReplaceItemFrame(int item, VeskFrame* frame) {
  VESK_ASSERT(item >= 0 && item < GetNumItems());
  items_[item].second->SetChild(frame);
  items_[item].first->frame_ = frame;
}

void MenuFrame::SetItemBorderFactory(ItemBorderFactory* factory) {
  for (int i = 0; i < GetNumItems(); ++i) {
    // The item's frame is taken out of its holder first, so deleting the old border and holder
    // doesn't delete it too. Reinserting at the same index keeps the order and the selection
    // valid.
    VeskFrame* frame = items_[i].second->RemoveChildNoDelete();
    delete Dummy()->RemoveItemNoDelete(i);
    EditableSingleParentFrame* holder = new EditableSingleParentFrame(frame);
    Dummy()->InsertItem(i, factory->WrapItem(holder));
    items_[i].second = holder;
  }
  // Passing the current factory again is allowed and just wraps the items anew, so it must not be
  // deleted then.
  if (factory != border_factory_) delete border_factory_;
  border_factory_ = factory;
}

void MenuFrame::SetSelection(int index) {
  VESK_ASSERT(!IsConfirmed());
  Dummy()->SetSelection(std::min(std::max(index, 0), std::max(GetNumItems() - 1, 0)));
  // One slot per item, filled during the loop and applied after it, so that no request changes the
  // selection while items are still being told about it.
  std::vector<int> actions(items_.size(), kMenuActionNone);
  for (int i = 0; i < GetNumItems(); ++i)
    items_[i].first->OnSelectionChange(i == GetSelection(), &actions[i]);
  ApplyActions(actions);
}

void MenuFrame::SelectAndPing(int index) {
  if (index != GetSelection()) SetSelection(index);
  // Pings even when the selection is unchanged, to bring the item back into view. The selection is
  // read again because an item's action in SetSelection may have moved it.
  NewPing(new DummyMenuFrame::ItemPing(Dummy(), GetSelection()));
}

void MenuFrame::SetIsConfirmed(bool is_confirmed) {
  if (is_confirmed == is_confirmed_) return;
  if (is_confirmed) {
    VESK_ASSERT(GetNumItems() > 0);
    // A menu outside any focus frame cannot take the focus.
    VESK_ASSERT(GetFocusFrame() != 0);
    // Focus comes before confirmation, since the confirmed item needs the keys that go to the
    // focused frame.
    GetFocusFrame()->DemandFocus();
    VESK_ASSERT(GetWindow()->GetFocusFrame() == GetFocusFrame());
    is_confirmed_ = true;
    NewPing(new DummyMenuFrame::ItemPing(Dummy(), GetSelection()));
  } else {
    is_confirmed_ = false;
    // Forgets the pointer position, so the next FollowPointer looks at the item under the pointer
    // even if it hasn't moved.
    last_mouse_x_ = last_mouse_y_ = -1;
  }
  std::vector<int> actions(items_.size(), kMenuActionNone);
  for (int i = 0; i < GetNumItems(); ++i) {
    items_[i].first->OnConfirmationChange(i == GetSelection(), is_confirmed_, &actions[i]);
  }
  ApplyActions(actions);
}

void MenuFrame::ApplyActions(const std::vector<int>& actions) {
  for (size_t i = 0; i < actions.size() && i < items_.size(); ++i)
    ApplyAction(static_cast<int>(i), actions[i]);
}

void MenuFrame::ApplyAction(int item, int action) {
  switch (action) {
    case kMenuActionNone:
      break;
    case kMenuActionSelect:
    case kMenuActionSelectAndPing:
    case kMenuActionSelectAndConfirm:
      // Selection can change only while unconfirmed, so the confirming action selects first and
      // confirms last.
      VESK_ASSERT(!is_confirmed_);
      if (action == kMenuActionSelect) {
        if (item != GetSelection()) SetSelection(item);
      } else {
        SelectAndPing(item);
      }
      if (action == kMenuActionSelectAndConfirm) SetIsConfirmed(true);
      break;
    case kMenuActionUnconfirm:
      VESK_ASSERT(is_confirmed_ && GetSelection() == item);
      SetIsConfirmed(false);
      break;
    default:
      VESK_ASSERT(false);
  }
}

bool MenuFrame::OnKeyEvent(const KeyEvent& event, bool gained_focus) {
  bool handled = SingleParentFrame::OnKeyEvent(event, gained_focus);
  std::vector<int> actions(items_.size(), kMenuActionNone);
  for (int i = 0; i < GetNumItems(); ++i) {
    if (items_[i].first->OnKeyEvent(i == GetSelection(), is_confirmed_, event, &actions[i])) handled = true;
  }
  ApplyActions(actions);
  // is_confirmed_ is tested after the actions have run. An item that unconfirms on a key must
  // therefore also report it as used, or the menu would act on the same key, and a confirm key
  // would confirm it again.
  if (!is_confirmed_ && !handled) handled = HandleMenuKeys(event, gained_focus);
  return handled;
}

bool MenuFrame::HandleMenuKeys(const KeyEvent& event, bool gained_focus) {
  int mouse_x, mouse_y;
  GetMousePosition(&mouse_x, &mouse_y);
  // Runs before the early return, so releases and events without keys also update the hover
  // selection. In hover mode a click therefore usually finds its item already selected and goes
  // straight to confirming it.
  FollowPointer(mouse_x, mouse_y);
  if (event.IsRelease() || event.keys.empty() || items_.empty()) return false;
  if (event.Contains(kGuiKeyUp)) return MoveByCell(0, -1);
  if (event.Contains(kGuiKeyDown)) return MoveByCell(0, 1);
  if (event.Contains(kGuiKeyLeft)) return MoveByCell(-1, 0);
  if (event.Contains(kGuiKeyRight)) return MoveByCell(1, 0);
  if (event.Contains(kGuiKeyPageUp) || event.Contains(kGuiKeyPageLeft)) return MoveByPage(-1);
  if (event.Contains(kGuiKeyPageDown) || event.Contains(kGuiKeyPageRight)) return MoveByPage(1);
  if (event.Contains(kGuiKeyConfirm)) {
    SetIsConfirmed(true);
    return true;
  }
  if (event.Contains(kGuiKeyPrimaryClick) && event.IsNonRepeatPress() && mouse_mode_ != kMouseNone) {
    int clicked = Dummy()->GetItemAtPoint(mouse_x, mouse_y);
    if (clicked < 0) return false;
    // A click that brought the focus merely selects, unless the pointer chooses at once.
    if (clicked == GetSelection() && !gained_focus) {
      SetIsConfirmed(true);
    } else if (is_pointer_at_once_) {
      SelectAndPing(clicked);
      SetIsConfirmed(true);
    } else {
      SelectAndPing(clicked);
    }
    return true;
  }
  char ch = GetTypedChar(event.keys[0]);
  if (ch > 31 && ch >= 33 && ch <= 126) return TypeAhead(ch);
  return false;
}

void MenuFrame::FollowPointer(int mouse_x, int mouse_y) {
  if (mouse_mode_ != kMouseHover || (mouse_x == last_mouse_x_ && mouse_y == last_mouse_y_)) return;
  last_mouse_x_ = mouse_x;
  last_mouse_y_ = mouse_y;
  int hovered = Dummy()->GetItemAtPoint(mouse_x, mouse_y);
  if (hovered >= 0 && hovered != GetSelection()) SetSelection(hovered);
}

bool MenuFrame::MoveByCell(int dcol, int drow) {
  int col, row;
  Dummy()->GetCell(GetSelection(), &col, &row);
  int target = Dummy()->GetItemAt(col + dcol, row + drow);
  // Moves don't wrap: a step off the grid or onto an empty cell of a short last line leaves the
  // key unused.
  if (target < 0) return false;
  SelectAndPing(target);
  return true;
}

bool MenuFrame::MoveByPage(int direction) {
  const DummyMenuFrame* dummy = Dummy();
  int col, row;
  dummy->GetCell(GetSelection(), &col, &row);
  int lines = dummy->GetLinesInView() * direction;
  bool by_rows = dummy->IsVertical();
  int last_line = (by_rows ? dummy->GetNumRows() : dummy->GetNumCols()) - 1;
  int line = std::min(std::max((by_rows ? row : col) + lines, 0), last_line);
  // The last line may be short: fall back to the nearest earlier line with an item there.
  int target = -1;
  for (; line >= 0 && target < 0; --line)
    target = by_rows ? dummy->GetItemAt(col, line) : dummy->GetItemAt(line, row);
  if (target < 0 || target == GetSelection()) return false;
  SelectAndPing(target);
  return true;
}

// Selects the first item whose label starts with all the letters typed so far, ignoring case. The
// search starts from item 0 each time, so typing "s" twice looks for "ss" and doesn't step to the
// next "s" item.
bool MenuFrame::TypeAhead(char ch) {
  type_ahead_.push_back(ch);
  auto starts_with = [this](const std::string& label) {
    if (label.size() < type_ahead_.size()) return false;
    for (size_t i = 0; i < type_ahead_.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(label[i])) !=
          std::tolower(static_cast<unsigned char>(type_ahead_[i]))) {
        return false;
      }
    }
    return true;
  };
  for (int i = 0; i < GetNumItems(); ++i) {
    if (starts_with(items_[i].first->GetLabel())) {
      SelectAndPing(i);
      type_ahead_timer_ = kTypeAheadTime;
      return true;
    }
  }
  // A longer text that matches nothing is kept until the timer runs out, so the next letter
  // extends it instead of starting a new search. A single unmatched letter is dropped at once. The
  // key counts as used either way.
  if (type_ahead_.size() > 1) {
    type_ahead_timer_ = kTypeAheadTime;
  } else {
    type_ahead_.clear();
  }
  return true;
}

void MenuFrame::Think(int dt) {
  // Animated (or follows the pointer and the keys): the picture may change every pass.
  MarkRedraw();
  // Focused, the menu hears the pointer's moves as events.
  if (is_pointer_at_once_ && !is_confirmed_ && !IsInFocus()) {
    int mouse_x, mouse_y;
    GetMousePosition(&mouse_x, &mouse_y);
    FollowPointer(mouse_x, mouse_y);
  }
  // The text is cleared on the pass after the timer has run down, since the check comes before the
  // subtraction.
  if (type_ahead_timer_ <= 0) {
    type_ahead_.clear();
  } else {
    type_ahead_timer_ -= dt;
  }
  std::vector<int> actions(items_.size(), kMenuActionNone);
  for (int i = 0; i < GetNumItems(); ++i) {
    items_[i].first->Think(i == GetSelection(), is_confirmed_, dt, &actions[i]);
  }
  ApplyActions(actions);
  SingleParentFrame::Think(dt);
}

}  // namespace vesk
