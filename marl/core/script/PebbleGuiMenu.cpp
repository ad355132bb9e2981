/*
 * Builds a menu from a Lua table and reports to the script what the player does in it. MakeMenu
 * checks the table and has ReadItem fill one MenuItemState for each entry; MakeItem then gives
 * each library item a pointer into its state. Input changes those states, and Poll compares them
 * with the values last reported and adds on_choose events for the differences. The states and the
 * view must therefore outlive the frames. Indices count from 1 in scripts and from 0 in the
 * library.
 */
#include "marl/core/script/PebbleGuiMenu.h"

#include <algorithm>
#include <cmath>

#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/input/KeyNames.h"
#include "marl/vesk/widget/DefaultViews.h"
#include "marl/vesk/widget/MenuItems.h"
#include "marl/vesk/widget/Menus.h"
#include "marl/vesk/widget/ScrollingFrames.h"
#include "marl/vesk/widget/TextFrame.h"

namespace marl {
namespace pebble {

namespace {

// Matters to scrolling menus alone: without a height, the Menu constructor passes 0 for the width.
constexpr float kDefaultScrollingWidth = 200;
// The order must match MenuItemState::Kind, because ReadItem casts an index in this table to that
// type.
const char* const kKindNames[] = {"choice", "select", "prompt", "integer", "key"};

// The default menu look in the script's text style, on a panel: the library's menus
// draw no background of their own, and games draw on black.
class ScriptMenuView : public vesk::DefaultMenuView {
 public:
  explicit ScriptMenuView(const GuiLook& look)
      : DefaultMenuView(look.text.font, vesk::gDefaultMenuView->GetTextPromptView()), look_(look) {}
  vesk::TextStyle GetTextStyle() override { return look_.text; }
  void Render(int x1, int y1, int x2, int y2, int sel_x1, int sel_y1, int sel_x2, int sel_y2,
              bool is_in_focus, const std::vector<const vesk::VeskFrame*>& visible_items) override {
    // Painted first, so that what the base class draws lands on top of the panel.
    vesk::FillRectangle(x1, y1, x2, y2, look_.panel);
    DefaultMenuView::Render(x1, y1, x2, y2, sel_x1, sel_y1, sel_x2, sel_y2, is_in_focus, visible_items);
  }

 private:
  // A copy, so a later change of the GUI style leaves the colours of this menu alone.
  GuiLook look_;
};

// An item chosen by confirming it; the menu takes the keys back at once.
class ChoiceItem : public vesk::GuiMenuItem {
 public:
  ChoiceItem(MenuItemState* state, vesk::MenuView* view)
      : GuiMenuItem(state->label, new vesk::TextFrame(state->label, view->GetTextStyle())), state_(state) {}
  void OnConfirmationChange(bool is_selected, bool is_confirmed, int* action) override {
    if (!is_selected || !is_confirmed) return;
    // Leaves a mark for Poll, which reports and clears it. Two confirmations between polls become
    // one event.
    state_->is_chosen = true;
    *action = vesk::kMenuActionUnconfirm;
  }

 private:
  MenuItemState* state_;
};

// The library items keep working on the state through the addresses passed here, so a state must
// not move while its item lives. Menu holds each one by unique_ptr, which keeps its address fixed
// even when the vector is moved. The number field serves two kinds: an option's index from 0 for a
// select item, the value itself for an integer item.
vesk::GuiMenuItem* MakeItem(MenuItemState* state, vesk::MenuView* view) {
  switch (state->kind) {
    case MenuItemState::kSelect:
      return new vesk::StringSelectMenuItem(state->label, state->options, state->number, &state->number,
                                            view);
    case MenuItemState::kPrompt:
      return new vesk::StringPromptMenuItem(state->label, state->text, state->max_length, &state->text, view);
    case MenuItemState::kInteger:
      return new vesk::IntegerPromptMenuItem(state->label, state->number, state->min, state->max,
                                             &state->number, view);
    case MenuItemState::kKey:
      return new vesk::KeyPromptMenuItem(state->label, state->key, vesk::FindKeyByName("Escape"),
                                         vesk::FindKeyByName("Backspace"), &state->key, view);
    default:
      return new ChoiceItem(state, view);
  }
}

// Returns one of two shapes, with the menu either inside a scroller or directly under a focus
// frame. The Menu constructor has to unwrap the same shape.
vesk::FocusFrame* MakeMenuFrame(vesk::MenuView* view, bool is_scrolling) {
  auto* menu = new vesk::MenuFrame(1, true, nullptr, view);
  if (is_scrolling) return new vesk::ScrollingFrame(menu, vesk::gDefaultSliderView);
  return new vesk::FocusFrame(menu);
}

}  // namespace

// A height above 0 makes the menu scroll. The base class is built first, while the view argument
// still owns the view; moving it into view_ afterwards leaves the pointer held by the frames
// valid.
Menu::Menu(const binding::HolderBox& box, std::unique_ptr<vesk::MenuView> view,
           std::vector<std::unique_ptr<MenuItemState>> items, float width, float height)
    : Widget(box, MakeMenuFrame(view.get(), height > 0), height > 0 ? width : 0, height),
      view_(std::move(view)),
      items_(std::move(items)) {
  // This test must agree with the one passed to MakeMenuFrame, or the casts below would be wrong.
  vesk::VeskFrame* inside = Content()->GetChild();
  if (height > 0) inside = static_cast<vesk::ScrollingFrame*>(Content())->GetScroller()->GetContent();
  menu_ = static_cast<vesk::MenuFrame*>(inside);
  // Among a game's other widgets a first click chooses, as a button's does.
  menu_->SetPointerChoosesAtOnce(true);
  for (const auto& item : items_) {
    // The starting values count as already reported, so the first Poll does not announce them as
    // changes.
    item->last_number = item->number;
    item->last_text = item->text;
    item->last_key = item->key;
    menu_->AddItem(MakeItem(item.get(), view_.get()));
  }
}

// The frames point at the view and the items' states: they go first.
Menu::~Menu() { DropContent(); }

int Menu::GetSelection() const { return menu_->GetSelection() + 1; }

// With three items, 1 to 3 are accepted and 3 becomes the library's 2.
binding::Checked<void> Menu::SetSelection(int index) {
  if (index < 1 || index > menu_->GetNumItems()) return binding::Refuse<void>(1, "no item");
  menu_->SetSelection(index - 1);
  return {};
}

// Goes through the items in order, so several changes in one frame are reported from the top down.
// A choice item reports being confirmed, even repeatedly; the other kinds report a value that
// differs from the last one reported.
void Menu::Poll(std::vector<GuiEvent>* events) {
  for (size_t i = 0; i < items_.size(); ++i) {
    MenuItemState& item = *items_[i];
    const GuiValue index = GuiValue::Number(static_cast<double>(i + 1));
    // A prompt's text changes with every key; the script hears it once editing ends.
    const bool is_editing = menu_->IsConfirmed() && menu_->GetSelection() == static_cast<int>(i);
    // Skipping leaves last_text and last_number untouched, so the change is still found after
    // editing. Typing "abc" gives one event, and ending with the old text gives none.
    if (is_editing && (item.kind == MenuItemState::kPrompt || item.kind == MenuItemState::kInteger)) continue;
    // Comes after the editing test so that a half-typed number is left alone: with a min of 10,
    // the 1 of 15 is not turned into 10 before the 5 is typed.
    if (item.kind == MenuItemState::kInteger && (item.number < item.min || item.number > item.max)) {
      // The cast and the index hold because the constructor added the menu's items in the order of
      // items_.
      static_cast<vesk::IntegerPromptMenuItem*>(menu_->GetItem(static_cast<int>(i)))
          ->SetValue(std::clamp(item.number, item.min, item.max));
    }
    switch (item.kind) {
      case MenuItemState::kChoice:
        if (item.is_chosen) AddEvent(events, "on_choose", {index, GuiValue::String(item.label)});
        item.is_chosen = false;
        break;
      case MenuItemState::kSelect:
      case MenuItemState::kInteger:
        if (item.number == item.last_number) break;
        item.last_number = item.number;
        // A select item passes the option's text, an integer item the number.
        AddEvent(events, "on_choose",
                 {index, item.kind == MenuItemState::kSelect ? GuiValue::String(item.options[item.number])
                                                             : GuiValue::Number(item.number)});
        break;
      case MenuItemState::kPrompt:
        if (item.text == item.last_text) break;
        item.last_text = item.text;
        AddEvent(events, "on_choose", {index, GuiValue::String(item.text)});
        break;
      case MenuItemState::kKey:
        if (item.key == item.last_key) break;
        item.last_key = item.key;
        // An item left without a key is reported as an empty string.
        AddEvent(events, "on_choose",
                 {index, GuiValue::String(item.key == vesk::kNoKey ? "" : vesk::GetKeyName(item.key))});
        break;
    }
  }
}

namespace {

// The index of the kind's name, or -1.
int FindKind(const std::string& name) {
  for (int i = 0; i < static_cast<int>(sizeof(kKindNames) / sizeof(kKindNames[0])); ++i) {
    if (name == kKindNames[i]) return i;
  }
  return -1;
}

// Reads the item table on top of the stack.
std::unique_ptr<MenuItemState> ReadItem(lua_State* L, int argument, FieldReader* menu_fields) {
  // Leaves the stack as it found it. Wrong fields are noted in a reader of the item's own while
  // reading goes on with stand-by values; the first refusal is handed to the menu's reader at the
  // end, and MakeMenu then builds no menu.
  FieldReader fields(binding::LuaTable{L, lua_gettop(L)}, argument);
  auto item = std::make_unique<MenuItemState>();
  const std::optional<std::string> label = fields.String("label");
  if (!label) fields.Fail("string expected for field", "label");
  if (label && label->size() > kMostLabelBytes) fields.Fail("label longer than 4096 bytes in field", "label");
  item->label = label.value_or("");
  // The kind's name stays in the item table, which the argument holds.
  lua_pushstring(L, "kind");
  lua_rawget(L, -2);
  // FieldReader stores a refusal's detail as a bare pointer, so it gets Lua's string here;
  // kind_text is gone when this function returns.
  const char* kind_name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
  lua_pop(L, 1);
  const std::string kind_text = fields.String("kind").value_or("choice");
  const int kind = FindKind(kind_text);
  if (kind < 0 && fields.IsOk()) fields.Fail("unknown item kind", kind_name);
  // An unknown kind is read on as a choice, with the refusal already recorded.
  item->kind = static_cast<MenuItemState::Kind>(kind < 0 ? 0 : kind);
  switch (item->kind) {
    case MenuItemState::kSelect: {
      // Read by hand below, so it must be declared or CheckUnknownFields would refuse it.
      fields.Know("options");
      lua_pushstring(L, "options");
      lua_rawget(L, -2);
      if (lua_istable(L, -1)) {
        // The list ends at the first nil. Any other value that is not a string, numbers included,
        // ends it with a refusal.
        for (int i = 1;; ++i) {
          lua_rawgeti(L, -1, i);
          if (lua_type(L, -1) != LUA_TSTRING) {
            if (!lua_isnil(L, -1)) fields.Fail("strings expected in field", "options");
            lua_pop(L, 1);
            break;
          }
          item->options.emplace_back(lua_tostring(L, -1));
          lua_pop(L, 1);
        }
      }
      lua_pop(L, 1);
      if (item->options.empty()) fields.Fail("a select item needs strings in field", "options");
      const double value = fields.Number("value").value_or(1);
      // Written as a negated range so that NaN is refused too. The script's value 2 is stored as
      // number 1.
      if (!(value >= 1 && value <= static_cast<double>(item->options.size())) && !item->options.empty())
        fields.Fail("an option's index expected in field", "value");
      item->number = item->options.empty() ? 0 : static_cast<int>(value) - 1;
      break;
    }
    case MenuItemState::kPrompt: {
      item->text = fields.String("text").value_or("");
      const double max_length = fields.Number("max_length").value_or(64);
      if (!(max_length >= 1 && max_length <= 1e6))
        fields.Fail("max_length must be from 1 to 1000000 in field", "max_length");
      item->max_length = static_cast<int>(max_length);
      break;
    }
    case MenuItemState::kInteger: {
      const double min = fields.Number("min").value_or(-999999), max = fields.Number("max").value_or(999999);
      // The default is 0, or min when 0 would lie below it: a min of 5 starts at 5. With a max of
      // -3 and no min, the 0 is brought down to -3 by the clamp below.
      const double value = fields.Number("value").value_or(min > 0 ? min : 0);
      if (!(std::fabs(min) <= 999999999 && std::fabs(max) <= 999999999 && std::fabs(value) <= 999999999))
        fields.Fail("integers between -999999999 and 999999999 expected for field", "min");
      else if (min > max)
        fields.Fail("min must not exceed max in field", "max");
      item->min = static_cast<int>(min);
      item->max = static_cast<int>(max);
      // std::clamp needs ordered limits, and this line also runs after min > max was refused: min
      // 5 and max 3 clamp between 5 and 5.
      item->number = std::clamp(static_cast<int>(value), item->min, std::max(item->min, item->max));
      break;
    }
    case MenuItemState::kKey: {
      lua_pushstring(L, "value");
      lua_rawget(L, -2);
      // Kept for the refusal's detail for the same reason as the kind's name: key_name does not
      // outlive this block.
      const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
      lua_pop(L, 1);
      const std::string key_name = fields.String("value").value_or("");
      if (!key_name.empty()) {
        item->key = vesk::FindKeyByName(key_name);
        if (item->key == vesk::kNoKey) fields.Fail("unknown key name", name);
      }
      break;
    }
    default:
      break;
  }
  // Which fields are known depends on the kind just read, so a min on a prompt item is refused
  // here.
  fields.CheckUnknownFields();
  if (!fields.IsOk()) menu_fields->Fail(fields.Refusal<void>().reason, fields.Refusal<void>().detail);
  return item;
}

binding::Checked<Menu*> MakeMenu(const binding::HolderBox& box, binding::LuaTable table) {
  FieldReader fields(table, 1);
  lua_State* L = table.L;
  std::vector<std::unique_ptr<MenuItemState>> items;
  fields.Know("items");
  lua_pushstring(L, "items");
  lua_rawget(L, table.index);
  if (lua_istable(L, -1)) {
    // Stops at the first nil, or after the first item that was refused.
    for (int i = 1; fields.IsOk(); ++i) {
      lua_rawgeti(L, -1, i);
      if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        break;
      }
      if (lua_istable(L, -1))
        items.push_back(ReadItem(L, 1, &fields));
      else
        fields.Fail("tables expected in field", "items");
      lua_pop(L, 1);
    }
    if (items.empty()) fields.Fail("a menu needs at least one item in field", "items");
  } else {
    fields.Fail("table of items expected for field", "items");
  }
  lua_pop(L, 1);
  const double width = fields.Number("width").value_or(kDefaultScrollingWidth);
  const double height = fields.Number("height").value_or(0);
  // Checked now and held further down, because the function is held by the menu, which does not
  // exist yet.
  fields.CheckFunction("on_choose");
  // The width is checked even for a menu that does not scroll and so ignores it. Both tests are
  // negated ranges, which NaN fails.
  if (!(width > 0 && width <= 1e5)) fields.Fail("width must be above 0 and at most 100000 in field", "width");
  if (!(height >= 0 && height <= 1e5)) fields.Fail("height must be from 0 to 100000 in field", "height");
  fields.CheckUnknownFields();
  // The last way out before anything is built; the item states read so far are freed with the
  // vector.
  if (!fields.IsOk()) return fields.Refusal<Menu*>();
  auto* menu = new Menu(box, std::make_unique<ScriptMenuView>(GetGuiLook()), std::move(items),
                        static_cast<float>(width), static_cast<float>(height));
  fields.HoldFunction("on_choose", menu, "on_choose");
  return menu;
}

}  // namespace
}  // namespace pebble

void RegisterPebbleGuiMenu(lua_State* L) {
  using pebble::Menu;
  binding::Class<Menu> menu(L, "pebble.Menu");
  menu.Factory(&pebble::MakeMenu)
      .Method("GetSelection", &Menu::GetSelection)
      .Method("SetSelection", &Menu::SetSelection)
      .Method("OnChoose", &Menu::OnChoose);
  pebble::BindWidgetMethods(menu);
}

}  // namespace marl
