// Menus for scripts (see PebbleGui.h for what every widget has):
//   pebble.Menu{ items = { item, ... }, on_choose = f, width =, height = }
//     item: { label = "Resume" }                                     kind "choice" (the default)
//           { label = "Size", kind = "select", options = {"S", "M"}, value = 1 }
//           { label = "Name", kind = "prompt", text = "", max_length = 16 }
//           { label = "Level", kind = "integer", value = 1, min = 1, max = 9 }
//           { label = "Jump", kind = "key", value = "Space" }
//   :GetSelection() :SetSelection(i) :OnChoose(f)
// f(index, value) with the item's index from 1: a choice item when chosen (value: its
// label), a select item when its option changes (the option), a prompt or integer item
// when its editing ends (the text, the number), a key item when given a key (its name;
// Escape keeps the old key, Backspace clears it to "").
// The library's keys and mouse work as in every menu: arrows, Page Up/Down, letters
// (type-ahead), Enter to choose or to start editing; the pointer selects by hovering and
// chooses by clicking. With a height the menu scrolls, keeping the selection in view
// (and the wheel scrolls it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "marl/core/script/PebbleGui.h"
#include "marl/vesk/input/Key.h"

namespace vesk {
class MenuFrame;
class MenuView;
}  // namespace vesk

namespace marl {
namespace pebble {

// What a script item is and the value the library's item writes.
struct MenuItemState {
  enum Kind { kChoice, kSelect, kPrompt, kInteger, kKey };
  Kind kind = kChoice;
  std::string label;
  std::vector<std::string> options;
  int number = 0, min = 0, max = 0, max_length = 0;
  std::string text;
  vesk::VeskKey key = vesk::kNoKey;
  // What the callback heard last.
  int last_number = 0;
  std::string last_text;
  vesk::VeskKey last_key = vesk::kNoKey;
  bool is_chosen = false;
};

class Menu : public Widget {
 public:
  // Takes the view, made for this menu alone.
  Menu(const binding::HolderBox& box, std::unique_ptr<vesk::MenuView> view,
       std::vector<std::unique_ptr<MenuItemState>> items, float width, float height);
  ~Menu() override;

  int GetSelection() const;
  binding::Checked<void> SetSelection(int index);
  void OnChoose(binding::LuaFunction f) { Hold("on_choose", f); }
  void Poll(std::vector<GuiEvent>* events) override;

 private:
  std::unique_ptr<vesk::MenuView> view_;
  std::vector<std::unique_ptr<MenuItemState>> items_;
  vesk::MenuFrame* menu_;
};

}  // namespace pebble
}  // namespace marl
