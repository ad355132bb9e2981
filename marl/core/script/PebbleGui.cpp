/*
 * Keeps the GUI objects alive, their shared look, and the delivery of their events to Lua
 * callbacks. Dispatch first polls the live objects into one queue, then looks up each event's
 * function by holder serial and slot and calls it with the event's values. Option tables are read
 * through FieldReader, which remembers the names asked for and the first failure, so the check for
 * unknown fields has to follow the reads. A hidden widget is out of the root tableau but keeps its
 * position and depth for the next Show.
 */
#include "marl/core/script/PebbleGui.h"

#include <algorithm>
#include <cstring>

#include "marl/core/ScriptHost.h"
#include "marl/core/dev/Dev.h"
#include "marl/core/script/ScriptUnits.h"
#include "marl/util/Strings.h"
#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/widget/GuiDefaults.h"

namespace marl {
namespace pebble {

namespace {

// The objects alive, in the order they were made.
std::vector<GuiObject*>& LiveObjects() {
  // Plain pointers that own nothing; the GuiObject constructor and destructor keep the list in
  // step.
  static std::vector<GuiObject*> objects;
  return objects;
}

GuiLook& Look() {
  static GuiLook look;
  return look;
}

const vesk::Color kDefaultPanel(0.85f, 0.85f, 0.85f, 1);

// Script units of text height, as the style's fraction of the window height.
constexpr float kLargestFontSize = kScriptHeight;

// Each path pushes exactly one value, nil for other kinds, because the dispatcher passes the
// number of values as the argument count.
void PushValue(lua_State* L, const GuiValue& value) {
  switch (value.kind) {
    case GuiValue::kNumber:
      lua_pushnumber(L, value.number);
      return;
    case GuiValue::kString:
      lua_pushlstring(L, value.text.data(), value.text.size());
      return;
    case GuiValue::kBoolean:
      lua_pushboolean(L, value.flag);
      return;
    default:
      lua_pushnil(L);
  }
}

}  // namespace

GuiValue GuiValue::Number(double n) {
  GuiValue value;
  value.kind = kNumber;
  value.number = n;
  return value;
}

GuiValue GuiValue::String(const std::string& s) {
  GuiValue value;
  value.kind = kString;
  value.text = s;
  return value;
}

GuiValue GuiValue::Boolean(bool b) {
  GuiValue value;
  value.kind = kBoolean;
  value.flag = b;
  return value;
}

// ---- GuiObject ----

GuiObject::GuiObject(const binding::HolderBox& box) : FunctionHolder(box) { LiveObjects().push_back(this); }

// Without this, the next dispatch would poll a destroyed object.
GuiObject::~GuiObject() {
  std::vector<GuiObject*>& objects = LiveObjects();
  objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
}

void GuiObject::AddEvent(std::vector<GuiEvent>* events, const char* slot,
                         std::vector<GuiValue> values) const {
  // The serial, not a pointer, identifies the object, so an event stays harmless if a callback
  // destroys its object first.
  events->push_back(GuiEvent{GetHolderSerial(), slot, std::move(values)});
}

// ---- GuiHolderFrame ----

void GuiHolderFrame::RecomputeSize(int rec_width, int rec_height) {
  // An offer of 0 or less leaves that dimension to the parent; a positive one takes at least one
  // pixel even where truncation gives 0.
  const int width = offer_width_ > 0 ? std::max(1, vesk::Trunc(ScaleX(offer_width_))) : rec_width;
  const int height = offer_height_ > 0 ? std::max(1, vesk::Trunc(ScaleY(offer_height_))) : rec_height;
  SingleParentFrame::RecomputeSize(width, height);
}

// ---- Widget ----

Widget::Widget(const binding::HolderBox& box, vesk::FocusFrame* content, float width, float height)
    : Destroyable<GuiHolderFrame>(content), GuiObject(box) {
  offer_width_ = width;
  offer_height_ = height;
  // Destroyable added the frame centred on the middle of the window; widgets are placed by their
  // top left corner instead.
  gRootTableau->SetChildJustify(id_, 0, 0);
  gRootTableau->SetChildPosition(id_, 0, 0);
}

// Stored as fractions of the script space, so x = 160 of 640 becomes 0.25. While hidden there is
// no valid id_ to move, and Show applies the stored values.
void Widget::Move(float x, float y) {
  rel_x_ = ToScreenRange(x) / kScriptWidth;
  rel_y_ = ToScreenRange(y) / kScriptHeight;
  if (is_shown_) gRootTableau->SetChildPosition(id_, rel_x_, rel_y_);
}

void Widget::SetLayer(int depth) {
  depth_ = depth;
  if (is_shown_) Destroyable<GuiHolderFrame>::SetLayer(depth);
}

void Widget::Hide() {
  if (!is_shown_) return;
  // Removed but not deleted, as the object lives on. From here until Show, id_ names no child,
  // hence the is_shown_ tests elsewhere.
  gRootTableau->RemoveChildNoDelete(id_);
  is_shown_ = false;
}

void Widget::Show() {
  if (is_shown_) return;
  // Adding the frame again gives a new id, so the old one must be replaced.
  id_ = gRootTableau->AddChild(this, rel_x_, rel_y_, 0, 0, depth_);
  is_shown_ = true;
}

void Widget::SetFocus() {
  if (is_shown_ && Content()->GetWindow() != nullptr && Content()->CanBePrimaryFocus())
    Content()->DemandFocus();
}

// ---- FieldReader ----

bool FieldReader::Push(const char* name) {
  // Recorded even when the field is absent, so that the list of expected names is complete. On
  // true the value is left on the stack for the caller to pop; on false nothing is left.
  Know(name);
  lua_pushstring(L_, name);
  // A raw read runs no metamethods. index_ must be absolute, since the key just pushed would shift
  // a relative one.
  lua_rawget(L_, index_);
  if (!lua_isnil(L_, -1)) return true;
  lua_pop(L_, 1);
  return false;
}

void FieldReader::Fail(const char* reason, const char* detail) {
  // The first failure wins; later ones are ignored.
  if (reason_ != nullptr) return;
  reason_ = reason;
  detail_ = detail;
}

void FieldReader::Know(const char* name) {
  for (const char* known : known_) {
    if (strcmp(known, name) == 0) return;
  }
  // The pointer is kept, not the text, so the name must outlive the reader, as a literal does.
  known_.push_back(name);
}

void FieldReader::CheckUnknownFields() {
  if (!IsOk()) return;
  // The refusal is raised after the constructor returns: its texts live here. One
  // interpreter, one refusal at a time.
  static std::string reason, detail;
  lua_pushnil(L_);
  while (lua_next(L_, index_) != 0) {
    // Dropping the value leaves the key on top, where lua_next needs it for the next step.
    lua_pop(L_, 1);
    const bool is_name = lua_type(L_, -1) == LUA_TSTRING;
    // Only a real string is converted: lua_tostring would turn a number key into a string in place
    // and confuse lua_next.
    const char* name = is_name ? lua_tostring(L_, -1) : nullptr;
    const bool is_known = is_name && std::any_of(known_.begin(), known_.end(), [name](const char* known) {
                            return strcmp(known, name) == 0;
                          });
    if (is_known) continue;
    reason = "unknown field, expected one of";
    // With known fields font_size and text_color this gives "unknown field, expected one of
    // font_size, text_color, got", and the detail names the key.
    for (size_t i = 0; i < known_.size(); ++i) reason += std::string(i == 0 ? " " : ", ") + known_[i];
    reason += ", got";
    if (is_name) {
      detail = name;
    } else {
      // Not a name: an entry of the table's list part, or a key of another type.
      detail = lua_type(L_, -1) == LUA_TNUMBER ? FormatString("[%.14g]", lua_tonumber(L_, -1))
                                               : std::string("a ") + luaL_typename(L_, -1) + " key";
    }
    // The loop ends early, so the key lua_next would have consumed is popped here.
    lua_pop(L_, 1);
    Fail(reason.c_str(), detail.c_str());
    return;
  }
}

std::optional<double> FieldReader::Number(const char* name) {
  if (!Push(name)) return std::nullopt;
  std::optional<double> value;
  // The exact type is tested, so the string "12" is refused rather than converted.
  if (lua_type(L_, -1) == LUA_TNUMBER)
    value = lua_tonumber(L_, -1);
  else
    Fail("number expected for field", name);
  lua_pop(L_, 1);
  return value;
}

std::optional<std::string> FieldReader::String(const char* name) {
  if (!Push(name)) return std::nullopt;
  std::optional<std::string> value;
  if (lua_type(L_, -1) == LUA_TSTRING) {
    size_t length = 0;
    const char* text = lua_tolstring(L_, -1, &length);
    // Copied by length before the pop: zero bytes survive, and the copy doesn't depend on Lua
    // keeping its string.
    value = std::string(text, length);
  } else {
    Fail("string expected for field", name);
  }
  lua_pop(L_, 1);
  return value;
}

std::optional<bool> FieldReader::Boolean(const char* name) {
  if (!Push(name)) return std::nullopt;
  std::optional<bool> value;
  if (lua_type(L_, -1) == LUA_TBOOLEAN)
    value = lua_toboolean(L_, -1) != 0;
  else
    Fail("boolean expected for field", name);
  lua_pop(L_, 1);
  return value;
}

// An absent function passes, since callbacks are optional here; nothing is held yet.
bool FieldReader::CheckFunction(const char* name) {
  if (!Push(name)) return true;
  const bool is_function = lua_type(L_, -1) == LUA_TFUNCTION;
  if (!is_function) Fail("function expected for field", name);
  lua_pop(L_, 1);
  return is_function;
}

// A value of the wrong type is skipped silently; CheckFunction is what reports it.
void FieldReader::HoldFunction(const char* name, binding::FunctionHolder* holder, const char* slot) {
  if (!Push(name)) return;
  if (lua_type(L_, -1) == LUA_TFUNCTION) holder->Hold(slot, binding::LuaFunction{L_, lua_gettop(L_)});
  lua_pop(L_, 1);
}

// ---- Style and dispatch ----

const GuiLook& GetGuiLook() { return Look(); }

namespace {

// Reads the colour field `name`, {r, g, b, [a]} from 0 to 1, into `color` when present.
void ReadColor(FieldReader* fields, const char* name, vesk::Color* color) {
  fields->Know(name);
  lua_State* L = fields->State();
  lua_pushstring(L, name);
  lua_rawget(L, fields->Index());
  if (lua_istable(L, -1)) {
    // Alpha starts opaque and may be left out: {1, 0.5, 0} reads as 1, 0.5, 0, 1, while {1, 0}
    // fails on its missing third number.
    float parts[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
      lua_rawgeti(L, -1, i + 1);
      if (lua_type(L, -1) == LUA_TNUMBER)
        parts[i] = static_cast<float>(lua_tonumber(L, -1));
      else if (i < 3 || !lua_isnil(L, -1))
        fields->Fail("{r, g, b, [a]} numbers expected for field", name);
      lua_pop(L, 1);
    }
    *color = ToColor(parts[0], parts[1], parts[2], parts[3]);
  } else if (!lua_isnil(L, -1)) {
    fields->Fail("table expected for field", name);
  }
  lua_pop(L, 1);
}

binding::Checked<void> SetGuiStyle(binding::LuaTable table) {
  FieldReader fields(table, 1);
  // Changes go into a copy, stored only once every field has passed, so a refused table leaves the
  // look as it was.
  GuiLook look = Look();
  if (std::optional<double> size = fields.Number("font_size")) {
    // Written as a negated range so that NaN is refused too. A size of 24 is stored as 24 / 480 =
    // 0.05.
    if (!(*size > 0 && *size <= kLargestFontSize))
      fields.Fail("number above 0 and up to 480 expected for field", "font_size");
    else
      look.text.size = static_cast<float>(*size) / kScriptHeight;
  }
  ReadColor(&fields, "text_color", &look.text.color);
  ReadColor(&fields, "panel_color", &look.panel);
  fields.CheckUnknownFields();
  if (!fields.IsOk()) return fields.Refusal<void>();
  Look() = look;
  return {};
}

}  // namespace

void DispatchGuiEvents() {
  // Paused, the game hears nothing until the next load (after a restart for a stuck
  // loop no game is even loaded): no object may reach into its interpreter.
  if (IsGamePaused()) return;
  // Events are gathered before any callback runs, so scripts may make or destroy objects without
  // disturbing the polling.
  std::vector<GuiEvent> events;
  // A copy: polling runs no script, but the list must not change under the loop.
  const std::vector<GuiObject*> objects = LiveObjects();
  for (GuiObject* object : objects) object->Poll(&events);
  lua_State* L = gLuaState;
  for (const GuiEvent& event : events) {
    // Skipped when no interpreter is open or no function is held under that serial and slot.
    if (L == nullptr || !binding::PushHeldFunction(L, event.serial, event.slot)) continue;
    for (const GuiValue& value : event.values) PushValue(L, value);
    CallScriptFunction(event.slot, static_cast<int>(event.values.size()));
  }
}

}  // namespace pebble

void RegisterPebbleGui(lua_State* L) {
  // The look is static and outlives an interpreter; resetting it here keeps one script's style
  // from carrying over into the next registration.
  pebble::Look() = pebble::GuiLook{vesk::gDefaultTextStyle, pebble::kDefaultPanel};
  binding::RegisterFunction(L, "pebble.SetGuiStyle", &pebble::SetGuiStyle);
  RegisterPebbleGuiWidgets(L);
  RegisterPebbleGuiMenu(L);
  RegisterPebbleGuiDialogs(L);
}

}  // namespace marl
