#include "marl/glbind/GlBinding.h"

#include "marl/glbind/GlFunctions.h"

namespace marl {
namespace {

#define MARL_GL_ENTRY(name) {#name, Gl##name},
const luaL_Reg kGlFunctions[] = {MARL_GL_FUNCTIONS(MARL_GL_ENTRY){nullptr, nullptr}};
#undef MARL_GL_ENTRY

}  // namespace

void RegisterGlBinding(lua_State* L) {
  luaL_register(L, "gl", kGlFunctions);
  lua_pop(L, 1);
}

}  // namespace marl
