// The GUI toolkit for scripts: the library's widgets (marl/vesk/widget/) placed in the
// scene like the other script objects, with Lua callbacks.
//   pebble.Button, pebble.Slider, pebble.Prompt, pebble.IntegerPrompt  (PebbleGuiWidgets)
//   pebble.Menu                                                        (PebbleGuiMenu)
//   pebble.MessageDialog, ConfirmDialog, InputDialog, IntegerDialog    (PebbleGuiDialogs)
//   pebble.SetGuiStyle{ font_size =, text_color = {r, g, b, [a]}, panel_color = {r, g, b, [a]} }
//                  font_size: the text's height in script units (12 by default);
//                  panel_color: behind menus (light grey by default)
//   every widget   :Move(x, y)  top-left corner   :SetLayer(n) :Hide() :Show() :SetFocus()
// Positions and sizes are script units (the 640 x 480 space). A widget joins the
// window's focus ring when made (Tab and Shift+Tab move through the ring in that order);
// a hidden widget leaves the scene and the ring until shown again.
//
// Callbacks: the library reports what happened inside its input processing, with
// widget code on the stack, where no script may run (a callback could drop its widget
// and collect it). So each object keeps what happened in C++ until the frame's safe
// point after the system pass, DispatchGuiEvents, which first collects the events of
// every object and then calls the callbacks through the wrapper as `loop` is called; an
// event whose object was collected meanwhile is dropped. The functions are held by the
// objects' userdata (binding::FunctionHolder), so a dropped widget goes with them.
#pragma once

#include <lua.hpp>
#include <optional>
#include <string>
#include <vector>

#include "marl/core/Binding.h"
#include "marl/core/script/Drawables.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/SingleParentFrame.h"
#include "marl/vesk/widget/TextStyle.h"

namespace marl {
namespace pebble {

// One value passed to a callback.
struct GuiValue {
  enum Kind { kNil, kNumber, kString, kBoolean };
  Kind kind = kNil;
  double number = 0;
  std::string text;
  bool flag = false;

  static GuiValue Nil() { return GuiValue(); }
  static GuiValue Number(double n);
  static GuiValue String(const std::string& s);
  static GuiValue Boolean(bool b);
};

// A callback to call: which object (by serial), which of its functions, with what.
struct GuiEvent {
  unsigned serial;
  const char* slot;
  std::vector<GuiValue> values;
};

// Every script GUI object; registered for polling while it lives. Built by its factory
// into the box it is given (see binding::HolderBox).
class GuiObject : public binding::FunctionHolder {
 public:
  explicit GuiObject(const binding::HolderBox& box);
  ~GuiObject() override;

  // Called at the safe point: adds what happened since the last call. Runs no script.
  virtual void Poll(std::vector<GuiEvent>* events) = 0;

 protected:
  void AddEvent(std::vector<GuiEvent>* events, const char* slot, std::vector<GuiValue> values = {}) const;
};

// The frame a widget lives in: it offers its content the size the widget asks for, in
// script units scaled to the window, and takes the content's size.
class GuiHolderFrame : public vesk::SingleParentFrame {
 public:
  explicit GuiHolderFrame(vesk::VeskFrame* content) : SingleParentFrame(content) {}

  void RecomputeSize(int rec_width, int rec_height) override;

 protected:
  // Deletes the content now, for owners of what the content points at.
  void DropContent() { SetChild(nullptr); }

  // 0: the whole window on that axis.
  float offer_width_ = 0, offer_height_ = 0;
};

// A widget in the scene: the content is its focus frame.
class Widget : public Destroyable<GuiHolderFrame>, public GuiObject {
 public:
  Widget(const binding::HolderBox& box, vesk::FocusFrame* content, float width = 0, float height = 0);

  void Move(float x, float y);
  void SetLayer(int depth);
  void Hide();
  void Show();
  void SetFocus();

 protected:
  vesk::FocusFrame* Content() const { return static_cast<vesk::FocusFrame*>(child_); }

 private:
  float rel_x_ = 0, rel_y_ = 0;
  int depth_ = 0;
  bool is_shown_ = true;
};

// Binds the methods every widget has, after the class's own.
template <typename T>
void BindWidgetMethods(binding::Class<T>& widget) {
  widget.Method("Move", &Widget::Move)
      .Method("SetLayer", &Widget::SetLayer)
      .Method("Hide", &Widget::Hide)
      .Method("Show", &Widget::Show)
      .Method("SetFocus", &Widget::SetFocus);
}

// The look of widgets made from now on (pebble.SetGuiStyle): the library's default
// text style and a light panel until set, again after every LuaInit.
struct GuiLook {
  vesk::TextStyle text;
  vesk::Color panel;
};
const GuiLook& GetGuiLook();

// The longest label of a button or a menu item, in bytes: a label is laid out in full
// every frame, and a million characters cost a tenth of a second there.
constexpr size_t kMostLabelBytes = 4096;

// Reads the fields of a table argument, remembering the first one that is wrong; the
// function then refuses the argument with Refusal(). rawget only: no metamethod runs.
class FieldReader {
 public:
  FieldReader(binding::LuaTable table, int argument)
      : L_(table.L), index_(table.index), argument_(argument) {}

  std::optional<double> Number(const char* name);
  std::optional<std::string> String(const char* name);
  std::optional<bool> Boolean(const char* name);
  // Whether the field is a function, or nil; the function is then held by `holder`
  // under `slot` with FinishHolding.
  bool CheckFunction(const char* name);
  void HoldFunction(const char* name, binding::FunctionHolder* holder, const char* slot);
  // Records a refusal found by the caller; the first one wins.
  void Fail(const char* reason, const char* detail = nullptr);
  // Marks a field the caller reads by hand as one the table may have.
  void Know(const char* name);
  // Refuses the first field none of the reads above asked for (a misspelt name), with
  // the names they did ask for. Call it after every read.
  void CheckUnknownFields();

  bool IsOk() const { return reason_ == nullptr; }
  lua_State* State() const { return L_; }
  int Index() const { return index_; }
  template <typename R>
  binding::Checked<R> Refusal() const {
    return binding::Refuse<R>(argument_, reason_, detail_);
  }

 private:
  // Pushes the field; false (nothing pushed) when it is nil.
  bool Push(const char* name);

  lua_State* L_;
  int index_;
  int argument_;
  std::vector<const char*> known_;
  const char* reason_ = nullptr;
  const char* detail_ = nullptr;
};

// At the frame's safe point: collects the objects' events and calls their callbacks.
void DispatchGuiEvents();

}  // namespace pebble

void RegisterPebbleGui(lua_State* L);
void RegisterPebbleGuiWidgets(lua_State* L);
void RegisterPebbleGuiMenu(lua_State* L);
void RegisterPebbleGuiDialogs(lua_State* L);
}  // namespace marl
