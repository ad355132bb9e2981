#include "marl/core/script/PebbleInputEvents.h"

#include <lua.hpp>
#include <vector>

#include "marl/core/ScriptHost.h"
#include "marl/core/Services.h"
#include "marl/core/script/PebbleGuiDialogs.h"
#include "marl/core/script/ScriptUnits.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/KeyNames.h"

namespace marl {
namespace pebble {

namespace {

// One key event as the game will hear it; the pointer in window pixels at that moment.
struct HeardKey {
  unsigned sequence;
  vesk::VeskKey key;
  int kind;
  int mouse_x, mouse_y;
};

// Keeps the key events of a frame until the handlers are called.
class KeyEventQueue : public vesk::KeyListener {
 public:
  std::vector<HeardKey> heard;

  void OnKeyEvent(const vesk::KeyEvent& event) override {
    if (event.kind == vesk::kKeyEventNone) return;
    // At most one key of an event is a real one; derived keys follow it.
    for (vesk::VeskKey key : event.keys) {
      if (key.IsDerivedKey() || key.IsMouseMotionKey()) continue;
      vesk::Input* source = input();
      heard.push_back(
          {source->GetEventSequence(), key, event.kind, source->GetMouseX(), source->GetMouseY()});
      return;
    }
  }
};

KeyEventQueue& Queue() {
  static KeyEventQueue queue;
  return queue;
}

void CallMouseButtonHandler(const HeardKey& heard) {
  const char* handler = heard.kind == vesk::kKeyEventRelease ? "mousereleased" : "mousepressed";
  if (heard.kind == vesk::kKeyEventRepeat) return;
  lua_State* L = gLuaState;
  lua_pushnumber(L, UnscaleX(static_cast<float>(heard.mouse_x)));
  lua_pushnumber(L, UnscaleY(static_cast<float>(heard.mouse_y)));
  lua_pushinteger(L, heard.key.index - vesk::kFirstMouseButtonIndex + 1);
  CallHandler(handler, 3);
}

void CallKeyHandler(const HeardKey& heard) {
  if (heard.key.IsMouseKey()) {
    CallMouseButtonHandler(heard);
    return;
  }
  lua_State* L = gLuaState;
  const std::string name = vesk::GetKeyName(heard.key);
  lua_pushlstring(L, name.data(), name.size());
  if (heard.kind == vesk::kKeyEventRelease) {
    CallHandler("keyreleased", 1);
  } else {
    lua_pushboolean(L, heard.kind == vesk::kKeyEventRepeat);
    CallHandler("keypressed", 2);
  }
}

void CallRecordHandler(const vesk::OsInputRecord& record) {
  lua_State* L = gLuaState;
  switch (record.kind) {
    case vesk::kOsRecordText:
      lua_pushstring(L, record.text);
      CallHandler("textinput", 1);
      return;
    case vesk::kOsRecordMotion:
      lua_pushnumber(L, UnscaleX(static_cast<float>(record.x)));
      lua_pushnumber(L, UnscaleY(static_cast<float>(record.y)));
      CallHandler("mousemoved", 2);
      return;
    case vesk::kOsRecordWheel:
      lua_pushinteger(L, record.x);
      lua_pushinteger(L, record.y);
      CallHandler("wheelmoved", 2);
      return;
    default:
      return;
  }
}

// Wheel keys are heard as wheelmoved, from the records.
bool IsHeardByHandlers(vesk::VeskKey key) {
  return key != vesk::kKeyMouseWheelUp && key != vesk::kKeyMouseWheelDown;
}

}  // namespace

namespace {
bool gKeysTakenByDialog = false;
}  // namespace

void StartInputEvents() { Queue().StartListening(input()); }

bool WereKeysTakenByDialog() { return gKeysTakenByDialog; }

void CallInputHandlers() {
  // Taken out first: a handler may run anything, and the next frame's events must find
  // an empty queue.
  std::vector<HeardKey> keys;
  keys.swap(Queue().heard);
  const std::vector<vesk::OsInputRecord> records = input()->GetInputRecordsFrame();
  // The dialog is answered later in the frame: it was open while this input arrived.
  gKeysTakenByDialog = IsDialogShown();
  if (gKeysTakenByDialog) keys.clear();
  size_t k = 0, r = 0;
  while (k < keys.size() || r < records.size()) {
    // A key event before a record of the same number: the step it came from ran first.
    if (r == records.size() || (k < keys.size() && keys[k].sequence <= records[r].sequence)) {
      if (IsHeardByHandlers(keys[k].key)) CallKeyHandler(keys[k]);
      ++k;
    } else if (gKeysTakenByDialog && records[r].kind == vesk::kOsRecordText) {
      ++r;
    } else {
      CallRecordHandler(records[r++]);
    }
  }
  // The storage is handed back for the next frame.
  keys.clear();
  if (Queue().heard.empty()) Queue().heard.swap(keys);
}

}  // namespace pebble
}  // namespace marl
