#include "marl/glbind/GlBinding.h"

#include "marl/glbind/GlFunctions.h"
#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/graphics/ScriptGl.h"

namespace marl {
namespace {

// Every gl function first passes the library's hand-over point (pending quads drawn,
// client arrays back to the script), so that what it draws or reads follows them. A
// call may change state the next picture depends on (a clear colour set from loop),
// so the next pass draws.
template <lua_CFunction F>
int AfterHandOver(lua_State* L) {
  vesk::MarkRedraw();
  vesk::HandOverToScriptGl();
  return F(L);
}

#define MARL_GL_ENTRY(name) {#name, AfterHandOver<Gl##name>},
const luaL_Reg kGlFunctions[] = {MARL_GL_FUNCTIONS(MARL_GL_ENTRY){nullptr, nullptr}};
#undef MARL_GL_ENTRY

}  // namespace

void RegisterGlBinding(lua_State* L) {
  luaL_register(L, "gl", kGlFunctions);
  lua_pop(L, 1);
}

}  // namespace marl
