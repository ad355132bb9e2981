#include "marl/core/script/Pebble.h"

#include "marl/core/Binding.h"
#include "marl/core/script/PebbleGui.h"
#include "marl/core/script/PebbleInput.h"
#include "marl/core/script/PebbleLayers.h"
#include "marl/core/script/PebbleShapes.h"
#include "marl/core/script/PebbleSound.h"
#include "marl/core/script/PebbleWindow.h"

namespace marl {

// The only list of groups, in the order of the docs.
void RegisterPebble(lua_State* L) {
  // The GUI's objects keep their callbacks on the main thread, wherever they are made.
  binding::RememberMainThread(L);
  lua_newtable(L);
  lua_setglobal(L, "pebble");
  RegisterPebbleWindow(L);
  RegisterPebbleInput(L);
  RegisterPebbleShapes(L);
  RegisterPebbleLayers(L);
  RegisterPebbleSound(L);
  RegisterPebbleGui(L);
}

}  // namespace marl
