// The gl functions that set one parameter of a state group (fog, lights,
// materials, texture environment, parameters and coordinate generation, pixel
// storage and transfer) from a table, a number or a constant name.
#include <GL/gl.h>

#include <cstdlib>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlFunctions.h"

namespace marl {
namespace {

// The OpenGL calls for each form of the value; null where a form is not taken.
// Every call gets the target (fixed or from the first name) and the pname.
struct ParamForms {
  void (*floats)(GLenum target, GLenum pname, const GLfloat* values);
  void (*doubles)(GLenum target, GLenum pname, const GLdouble* values);
  void (*number)(GLenum target, GLenum pname, GLfloat value);
  void (*name)(GLenum target, GLenum pname, GLint value);
};

// OpenGL reads at most four values of a parameter; the table is padded so that a
// shorter one is never read past.
constexpr size_t kParamMinValues = 16;

// Arguments: `names` constant names (the last is the pname; with two the first is
// the target, with one `target` is used), then the value. A name given as the
// value is passed on even when unrecognised: OpenGL then records its own error.
int CallParam(lua_State* L, const char* function, int names, GLenum target, const ParamForms& forms) {
  int value = names + 1;
  bool table = lua_istable(L, value);
  bool number = !table && forms.number != nullptr && IsGlNumber(L, value);
  bool name = !table && !number && forms.name != nullptr && lua_isstring(L, value);
  if (!AreGlStrings(L, 1, names) || !(table || number || name)) return GlArgumentError(L, function);
  GLenum first = ParseGlName(L, 1, function);
  GLenum pname = names == 2 ? ParseGlName(L, 2, function) : first;
  if (names == 2) target = first;
  if (number) {
    forms.number(target, pname, GlFloatArg(L, value));
  } else if (name) {
    forms.name(target, pname, ParseGlEnumArgument(L, value));
  } else if (forms.doubles != nullptr) {
    size_t n = 0;
    double* values = ReadGlTable<double>(L, value, kParamMinValues, &n);
    if (values == nullptr) return GlArgumentError(L, function);
    forms.doubles(target, pname, values);
    std::free(values);
  } else {
    size_t n = 0;
    float* values = ReadGlTable<float>(L, value, kParamMinValues, &n);
    if (values == nullptr) return GlArgumentError(L, function);
    forms.floats(target, pname, values);
    std::free(values);
  }
  return 0;
}

const ParamForms kFog = {
    [](GLenum, GLenum p, const GLfloat* v) { glFogfv(p, v); },
    nullptr,
    [](GLenum, GLenum p, GLfloat v) { glFogf(p, v); },
    [](GLenum, GLenum p, GLint v) { glFogi(p, v); },
};
const ParamForms kTexEnv = {glTexEnvfv, nullptr, glTexEnvf, glTexEnvi};
const ParamForms kTexParameter = {glTexParameterfv, nullptr, glTexParameterf, glTexParameteri};
const ParamForms kLight = {glLightfv, nullptr, glLightf, nullptr};
const ParamForms kMaterial = {glMaterialfv, nullptr, glMaterialf, nullptr};
const ParamForms kLightModel = {
    [](GLenum, GLenum p, const GLfloat* v) { glLightModelfv(p, v); },
    nullptr,
    [](GLenum, GLenum p, GLfloat v) { glLightModelf(p, v); },
    nullptr,
};
const ParamForms kTexGen = {nullptr, glTexGendv, nullptr, glTexGeni};

// pname, then a number or a boolean (true is 1).
int CallPixelParam(lua_State* L, const char* function, void (*f)(GLenum, GLfloat)) {
  if (!lua_isstring(L, 1) || !(IsGlNumber(L, 2) || lua_isboolean(L, 2))) return GlArgumentError(L, function);
  GLenum pname = ParseGlName(L, 1, function);
  float value = lua_isboolean(L, 2) ? (lua_toboolean(L, 2) ? 1.0f : 0.0f) : GlFloatArg(L, 2);
  f(pname, value);
  return 0;
}

}  // namespace

int GlFog(lua_State* L) { return CallParam(L, "Fog", 1, 0, kFog); }
int GlTexEnv(lua_State* L) { return CallParam(L, "TexEnv", 1, GL_TEXTURE_ENV, kTexEnv); }
int GlTexParameter(lua_State* L) { return CallParam(L, "TexParameter", 2, 0, kTexParameter); }
int GlLight(lua_State* L) { return CallParam(L, "Light", 2, 0, kLight); }
int GlMaterial(lua_State* L) { return CallParam(L, "Material", 2, 0, kMaterial); }
int GlLightModel(lua_State* L) { return CallParam(L, "LightModel", 1, 0, kLightModel); }
int GlTexGen(lua_State* L) { return CallParam(L, "TexGen", 2, 0, kTexGen); }

int GlPixelStore(lua_State* L) { return CallPixelParam(L, "PixelStore", glPixelStoref); }
int GlPixelTransfer(lua_State* L) { return CallPixelParam(L, "PixelTransfer", glPixelTransferf); }

}  // namespace marl
