// Lua functions kept by bound objects (GUI callbacks). An object that derives from
// FunctionHolder keeps functions in the environment table of its own userdata, so they
// are collected with it even when they refer back to the object (a registry reference
// would keep such a pair alive for ever). The object finds its userdata again by a
// serial number, through a weak table in the registry: once the userdata is collected,
// or the interpreter closed, the serial finds nothing.
#pragma once

#include <lua.hpp>

#include "marl/core/binding/Values.h"

namespace marl {
namespace binding {

// The box a holder is built into: its interpreter and the serial its functions are
// found by. It is handed over in the open rather than through a static, so that what
// a holder is bound to is visible where it is made: a factory (Class<>::Factory) takes
// it as its first parameter and passes it to the constructor; an object made by a
// constructor binding, whose constructor takes only the script's arguments, is given
// it by AttachBox as soon as it is built.
struct HolderBox {
  lua_State* L = nullptr;
  unsigned serial = 0;
};

// Gives the box on top of the stack an environment table for the functions and a new
// serial, and returns what the holder to be built into it needs. The box's state is
// the interpreter's main thread (see RememberMainThread), also when the holder is made
// inside a coroutine, which may be collected long before the holder.
HolderBox PrepareHolderBox(lua_State* L);

// Records `L`, the main thread of its interpreter, for the holders made in any of its
// coroutines. Without it, a holder keeps the thread it was made in.
void RememberMainThread(lua_State* L);

// An object that keeps Lua functions for its life. Built outside a box (serial 0), it
// holds nothing.
class FunctionHolder {
 public:
  FunctionHolder() = default;
  explicit FunctionHolder(const HolderBox& box) : L_(box.L), serial_(box.serial) {}
  virtual ~FunctionHolder() = default;
  FunctionHolder(const FunctionHolder&) = delete;
  FunctionHolder& operator=(const FunctionHolder&) = delete;

  // For an object built by a constructor binding: the box it was built into.
  void AttachBox(const HolderBox& box) {
    L_ = box.L;
    serial_ = box.serial;
  }

  unsigned GetHolderSerial() const { return serial_; }

  // Keeps the function under `slot`, replacing the one there; the function may come
  // from any thread of the holder's interpreter.
  void Hold(const char* slot, const LuaFunction& function);

  // While anchored the object lives on even when no script holds it (a dialog that
  // waits for its answer). The interpreter's closing collects it all the same.
  void SetAnchored(bool is_anchored);

 private:
  // Pushes the object's userdata and returns true, or pushes nothing.
  bool PushOwnBox();

  lua_State* L_ = nullptr;
  unsigned serial_ = 0;
};

// Pushes the function held under `slot` by the object with that serial and returns
// true; pushes nothing and returns false when the object is gone or holds none there.
bool PushHeldFunction(lua_State* L, unsigned serial, const char* slot);

}  // namespace binding
}  // namespace marl
