/*
 * Walks the stack outward from level 0 and stops at the first frame whose current line is known.
 */
#include "marl/debug/ScriptPosition.h"

namespace marl {

std::string ScriptPosition(lua_State* L) {
  lua_Debug frame;
  for (int level = 0; L && lua_getstack(L, level, &frame); ++level) {
    if (!lua_getinfo(L, "Sl", &frame)) break;
    if (frame.currentline > 0)
      return std::string(frame.short_src) + ":" + std::to_string(frame.currentline) + ":";
  }
  return std::string();
}

}  // namespace marl
