// Menus: items in a grid of equal cells with one selected item, moved by the arrow and
// page keys, the mouse and type-ahead, and confirmed to let the item take the keys.
// MenuFrame holds the logic and the items; DummyMenuFrame lays the item frames out
// and lets its view draw them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "marl/vesk/frame/MultiParentFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"

namespace vesk {

class MenuView;

// What an item asks of its menu through its `action` results.
enum MenuItemAction {
  kMenuActionNone = 0,
  kMenuActionSelect = 1,
  kMenuActionSelectAndPing = 2,
  kMenuActionSelectAndConfirm = 3,
  kMenuActionUnconfirm = 4,
};

// One entry of a menu: a label and the frame that shows it. The menu owns its items,
// and the frame belongs to the menu's frame tree once the item is added.
class GuiMenuItem {
 public:
  GuiMenuItem(const std::string& label, VeskFrame* frame) : frame_(frame), label_(label) {}
  virtual ~GuiMenuItem() = default;
  GuiMenuItem(const GuiMenuItem&) = delete;
  GuiMenuItem& operator=(const GuiMenuItem&) = delete;

  virtual void Think(bool is_selected, bool is_confirmed, int dt, int* action);
  // True when the item used the event.
  virtual bool OnKeyEvent(bool is_selected, bool is_confirmed, const KeyEvent& event, int* action);
  virtual void OnConfirmationChange(bool is_selected, bool is_confirmed, int* action);
  virtual void OnSelectionChange(bool is_selected, int* action);

  VeskFrame* GetFrame() const { return frame_; }
  const std::string& GetLabel() const { return label_; }

 private:
  friend class MenuFrame;

  VeskFrame* frame_;
  std::string label_;
};

class DummyMenuFrame : public MultiParentFrame {
 public:
  // Asks the ancestors to bring an item's cell into view.
  class ItemPing : public VeskFrame::Ping {
   public:
    ItemPing(DummyMenuFrame* frame, int item) : Ping(frame, false), item_(item) {}
    void GetCoords(int* x1, int* y1, int* x2, int* y2) const override;

   private:
    int item_;
  };

  DummyMenuFrame(int items_per_line, bool is_vertical, MenuView* view);

  void InsertItem(int index, VeskFrame* frame);
  VeskFrame* RemoveItemNoDelete(int index);
  VeskFrame* GetItem(int index) const { return GetChild(item_ids_[index]); }
  int GetNumItems() const { return static_cast<int>(item_ids_.size()); }
  int GetSelection() const { return selection_; }
  void SetSelection(int selection) { selection_ = selection; }
  bool IsVertical() const { return is_vertical_; }
  int GetItemsPerLine() const { return items_per_line_; }
  int GetNumCols() const;
  int GetNumRows() const;
  // The cell of an item: column and row.
  void GetCell(int item, int* col, int* row) const;
  // The item of a cell, or -1 when the cell is outside the grid or empty.
  int GetItemAt(int col, int row) const;
  // The item under a window point, or -1.
  int GetItemAtPoint(int x, int y) const;
  // An item's cell relative to the menu's corner, inclusive.
  void GetCellRect(int item, int* x1, int* y1, int* x2, int* y2) const;
  // How many whole lines (rows of a vertical menu, columns of another) are in view.
  int GetLinesInView() const;

  std::string GetType() const override;
  void Render() const override;
  // Item frames take keys only through their items.
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void SetPosition(int screen_x, int screen_y, int clip_x1, int clip_y1, int clip_x2, int clip_y2) override;
  void RecomputeSize(int rec_width, int rec_height) override;

 private:
  std::vector<ListId> item_ids_;
  int items_per_line_;
  int selection_ = 0;
  bool is_vertical_;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int cell_width_ = 0;
  int cell_height_ = 0;
  MenuView* view_;
};

class MenuFrame : public SingleParentFrame {
 public:
  // Puts the holder of an item's frame into whatever border the menu shows around
  // items, and returns the frame that goes into the menu.
  class ItemBorderFactory {
   public:
    virtual ~ItemBorderFactory() = default;
    virtual VeskFrame* WrapItem(EditableSingleParentFrame* holder) = 0;
  };
  // No border: the holder itself.
  class BasicItemBorderFactory : public ItemBorderFactory {
   public:
    VeskFrame* WrapItem(EditableSingleParentFrame* holder) override { return holder; }
  };

  // Mouse modes: 0 no mouse, 1 hovering selects (clicks select whenever the mode is not 0).
  static constexpr int kMouseNone = 0;
  static constexpr int kMouseHover = 1;
  static constexpr int kMouseClick = 2;
  // How long typed letters are remembered for the search.
  static constexpr int kTypeAheadTime = 300;

  // Takes the factory (null: the basic one).
  MenuFrame(int items_per_line, bool is_vertical, ItemBorderFactory* factory, MenuView* view,
            int mouse_mode = kMouseHover);
  ~MenuFrame() override;

  // Takes the item.
  void AddItem(GuiMenuItem* item);
  void AddItem(GuiMenuItem* item, int index);
  void RemoveItem(int index);
  // Puts a new frame in an item's place (the old one is deleted).
  void ReplaceItemFrame(int item, VeskFrame* frame);
  int GetNumItems() const { return static_cast<int>(items_.size()); }
  GuiMenuItem* GetItem(int index) const { return items_[index].first; }
  int GetSelection() const { return Dummy()->GetSelection(); }
  void SetSelection(int index);
  bool IsConfirmed() const { return is_confirmed_; }
  void SetIsConfirmed(bool is_confirmed);
  // Pointer manners of a menu among other widgets (off by default): a click confirms
  // the item under it at once, also the click that brings the focus, and hovering
  // selects while another frame has the focus.
  void SetPointerChoosesAtOnce(bool is_at_once) { is_pointer_at_once_ = is_at_once; }
  void SetItemBorderFactory(ItemBorderFactory* factory);
  const std::string& GetTypeAhead() const { return type_ahead_; }
  const DummyMenuFrame* GetDummy() const { return Dummy(); }

  std::string GetType() const override;
  bool OnKeyEvent(const KeyEvent& event, bool gained_focus) override;
  void Think(int dt) override;

 private:
  using Entry = std::pair<GuiMenuItem*, EditableSingleParentFrame*>;

  DummyMenuFrame* Dummy() const { return static_cast<DummyMenuFrame*>(child_); }
  void ApplyAction(int item, int action);
  void ApplyActions(const std::vector<int>& actions);
  void SelectAndPing(int index);
  // Handles the menu's own keys while not confirmed; true when used.
  bool HandleMenuKeys(const KeyEvent& event, bool gained_focus);
  // In hover mode: selects the item under the pointer once the pointer has moved.
  void FollowPointer(int mouse_x, int mouse_y);
  bool MoveByCell(int dcol, int drow);
  bool MoveByPage(int direction);
  bool TypeAhead(char ch);

  ItemBorderFactory* border_factory_;
  std::vector<Entry> items_;
  int mouse_mode_;
  bool is_pointer_at_once_ = false;
  bool is_confirmed_ = false;
  int last_mouse_x_ = -1;
  int last_mouse_y_ = -1;
  std::string type_ahead_;
  int type_ahead_timer_ = 0;
};

}  // namespace vesk
