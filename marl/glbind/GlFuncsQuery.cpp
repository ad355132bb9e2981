// The gl functions that return results: generated names, tests and state
// queries. Query buffers are sized for everything OpenGL may write.
#include <GL/gl.h>

#include <cstdlib>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlFunctions.h"
#include "marl/glbind/GlLimits.h"
#include "marl/glbind/GlSizes.h"

namespace marl {
namespace {

// Room for every vector parameter of lights, materials and textures.
constexpr int kParamValues = 16;
// Holds a 4x4 matrix such as GL_MODELVIEW_MATRIX. ReadState copies GlGetValueCount values into
// arrays of this size, so a state with a larger count needs this raised first.
constexpr int kMaxGetValues = 16;

// The states whose value is a pattern of bits. GlGet reads them as integers and hands the script a
// string of bits instead of a number.
bool IsBitStringState(GLenum pname) {
  return pname == GL_LINE_STIPPLE_PATTERN || pname == GL_STENCIL_VALUE_MASK ||
         pname == GL_STENCIL_WRITEMASK || pname == GL_INDEX_WRITEMASK;
}

// The state name of argument 1 for Get, GetArray and GetConst.
GLenum StateName(lua_State* L, const char* function) {
  if (!lua_isstring(L, 1)) GlArgumentError(L, function);
  return ParseGlName(L, 1, function);
}

// Reads state `pname` through `get` into `values` (the first GlGetValueCount of
// them, at most kMaxGetValues); returns that count.
template <typename T>
int ReadState(lua_State* L, const char* function, void (*get)(GLenum, T*), GLenum pname, T* values) {
  // The buffer is sized by the storage count and not by the value count, so a state for which
  // OpenGL writes more than the script receives still fits. Writing straight into `values` would
  // lose that margin.
  T* storage = static_cast<T*>(AllocGlArray(GlGetStorageCount(static_cast<int>(pname)), sizeof(T)));
  if (storage == nullptr) return GlArgumentError(L, function);
  get(pname, storage);
  int count = GlGetValueCount(static_cast<int>(pname));
  for (int i = 0; i < count; ++i) values[i] = storage[i];
  std::free(storage);
  return count;
}

// Two leading names (checked, converted with `pass_unknown` deciding whether an
// unrecognised one goes on to OpenGL) for the queries of lights, materials and
// texture state.
void ReadTwoNames(lua_State* L, const char* function, bool pass_unknown, GLenum* first, GLenum* second) {
  if (!lua_isstring(L, 1) || !lua_isstring(L, 2)) GlArgumentError(L, function);
  if (pass_unknown) {
    *first = static_cast<GLenum>(ParseGlEnumArgument(L, 1));
    *second = static_cast<GLenum>(ParseGlEnumArgument(L, 2));
  } else {
    *first = ParseGlName(L, 1, function);
    *second = ParseGlName(L, 2, function);
  }
}

// Pushes the values of a light or material parameter: four for the colours and
// `four`, three for `three`, one otherwise.
int PushParameter(lua_State* L, const GLfloat* values, GLenum pname, GLenum four, GLenum three) {
  // A parameter that matches no case below still comes back as a table, with one element:
  // GL_SHININESS gives a table of one number. The callers zero their arrays, so a query OpenGL
  // refuses yields zeros.
  int count = 1;
  if (pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_SPECULAR || pname == four) {
    count = 4;
  } else if (pname == three) {
    count = 3;
  }
  PushGlNumberTable(L, values, count);
  return 1;
}

// OpenGL numbers the one-dimensional map targets consecutively from GL_MAP1_COLOR_4 to
// GL_MAP1_VERTEX_4, so a range test is enough.
bool IsMap1Target(GLenum target) { return target >= GL_MAP1_COLOR_4 && target <= GL_MAP1_VERTEX_4; }

}  // namespace

int GlGenLists(lua_State* L) {
  if (!IsGlNumber(L, 1)) return GlArgumentError(L, "GenLists");
  int n = GlIntArg(L, 1);
  // Only the upper bound is checked here. A negative count goes on to OpenGL, which records
  // GL_INVALID_VALUE and returns 0, and the script gets that 0.
  if (n > kMaxGlNamesPerCall) return GlArgumentError(L, "GenLists");
  lua_pushnumber(L, glGenLists(n));
  return 1;
}

int GlGenTextures(lua_State* L) {
  if (!IsGlNumber(L, 1)) return GlArgumentError(L, "GenTextures");
  int n = GlIntArg(L, 1);
  if (n > kMaxGlNamesPerCall) return GlArgumentError(L, "GenTextures");
  // A negative count makes an empty table, yet glGenTextures below still receives the original n
  // so that OpenGL records its own error.
  size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  // The table comes before the buffer because lua_createtable can raise a memory error, which
  // would skip the std::free below and leak the names.
  lua_createtable(L, static_cast<int>(count), 0);
  GLuint* names = static_cast<GLuint*>(AllocGlArray(count, sizeof(GLuint)));
  if (names == nullptr) return GlArgumentError(L, "GenTextures");
  glGenTextures(n, names);
  SetGlNumberTable(L, names, count);
  std::free(names);
  return 1;
}

int GlAreTexturesResident(lua_State* L) {
  if (!lua_istable(L, 1)) return GlArgumentError(L, "AreTexturesResident");
  lua_newtable(L);  // the answer, made before the buffers
  size_t n = 0;
  int* textures = ReadGlTable<int>(L, 1, 0, &n);
  // The second buffer is requested only when the first exists, so one null test covers both
  // failures. Freeing a null `textures` in that branch does nothing.
  GLboolean* resident = textures == nullptr ? nullptr : static_cast<GLboolean*>(AllocGlArray(n, 1));
  if (resident == nullptr) {
    std::free(textures);
    return GlArgumentError(L, "AreTexturesResident");
  }
  // When every texture is resident OpenGL leaves the per-texture answers unset.
  if (glAreTexturesResident(static_cast<GLsizei>(n), reinterpret_cast<GLuint*>(textures), resident)) {
    // Without this loop the script would read whatever the buffer held whenever
    // glAreTexturesResident answers true.
    for (size_t i = 0; i < n; ++i) resident[i] = GL_TRUE;
  }
  std::free(textures);
  SetGlNumberTable(L, resident, n);
  std::free(resident);
  return 1;
}

int GlIsEnabled(lua_State* L) {
  if (!lua_isstring(L, 1)) return GlArgumentError(L, "IsEnabled");
  lua_pushboolean(L, glIsEnabled(ParseGlName(L, 1, "IsEnabled")));
  return 1;
}

int GlIsList(lua_State* L) {
  if (!IsGlNumber(L, 1)) return GlArgumentError(L, "IsList");
  lua_pushboolean(L, glIsList(GlUnsignedArg(L, 1)));
  return 1;
}

int GlIsTexture(lua_State* L) {
  if (!IsGlNumber(L, 1)) return GlArgumentError(L, "IsTexture");
  lua_pushboolean(L, glIsTexture(GlUnsignedArg(L, 1)));
  return 1;
}

int GlGetError(lua_State* L) {
  // Reading an error flag also clears it, so a script that wants to see a given error must ask
  // before anything else calls glGetError.
  GLenum error = glGetError();
  // 0 is POINTS first in the table.
  if (error == GL_NO_ERROR) {
    lua_pushstring(L, "NO_ERROR");
  } else {
    PushGlConstantName(L, static_cast<int>(error));
  }
  return 1;
}

int GlGetString(lua_State* L) {
  if (!lua_isstring(L, 1)) return GlArgumentError(L, "GetString");
  const GLubyte* text = glGetString(ParseGlName(L, 1, "GetString"));
  // glGetString returns null when it records an error, and the script then sees nil.
  if (text == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushstring(L, reinterpret_cast<const char*>(text));
  }
  return 1;
}

int GlGet(lua_State* L) {
  GLenum pname = StateName(L, "Get");
  // Only mask[0] is used, since each of these states is a single integer. Every other state goes
  // through doubles, which hold any 32-bit integer exactly.
  if (IsBitStringState(pname)) {
    GLint mask[kMaxGetValues];
    ReadState<GLint>(L, "Get", glGetIntegerv, pname, mask);
    lua_pushstring(L, IntToBitString(mask[0]));
    return 1;
  }
  GLdouble values[kMaxGetValues];
  int count = ReadState<GLdouble>(L, "Get", glGetDoublev, pname, values);
  // Each value is a separate Lua result, so a viewport gives four results, not a table. GlGetArray
  // returns the same values in one table.
  for (int i = 0; i < count; ++i) lua_pushnumber(L, values[i]);
  return count;
}

int GlGetArray(lua_State* L) {
  GLdouble values[kMaxGetValues];
  int count = ReadState<GLdouble>(L, "GetArray", glGetDoublev, StateName(L, "GetArray"), values);
  PushGlNumberTable(L, values, count);
  return 1;
}

int GlGetConst(lua_State* L) {
  GLint values[kMaxGetValues];
  // The name is parsed before ReadState runs, as it is one of its arguments. Integers are read
  // here because each value is looked up as a constant, which suits states such as GL_MATRIX_MODE
  // and not plain quantities.
  int count = ReadState<GLint>(L, "GetConst", glGetIntegerv, StateName(L, "GetConst"), values);
  for (int i = 0; i < count; ++i) PushGlConstantName(L, values[i]);
  return count;
}

int GlGetClipPlane(lua_State* L) {
  if (!lua_isstring(L, 1)) return GlArgumentError(L, "GetClipPlane");
  // OpenGL leaves the array alone when it refuses the plane, so the script then gets four zeros
  // and not stack contents.
  GLdouble equation[4] = {0, 0, 0, 0};
  glGetClipPlane(ParseGlName(L, 1, "GetClipPlane"), equation);
  PushGlNumberTable(L, equation, 4);
  return 1;
}

int GlGetLight(lua_State* L) {
  GLenum light;
  GLenum pname;
  ReadTwoNames(L, "GetLight", false, &light, &pname);
  GLfloat values[kParamValues] = {};
  glGetLightfv(light, pname, values);
  // GL_POSITION has four values and GL_SPOT_DIRECTION three. The colours are known to
  // PushParameter, and the remaining light parameters are single values.
  return PushParameter(L, values, pname, GL_POSITION, GL_SPOT_DIRECTION);
}

int GlGetMaterial(lua_State* L) {
  GLenum face;
  GLenum pname;
  ReadTwoNames(L, "GetMaterial", false, &face, &pname);
  GLfloat values[kParamValues] = {};
  glGetMaterialfv(face, pname, values);
  return PushParameter(L, values, pname, GL_EMISSION, GL_COLOR_INDEXES);
}

int GlGetMap(lua_State* L) {
  GLenum target;
  GLenum query;
  ReadTwoNames(L, "GetMap", false, &target, &query);
  GLint orders[2] = {0, 0};
  glGetMapiv(target, GL_ORDER, orders);
  // A one-dimensional map reports one order, so the second is set to 1 to keep the product below
  // right. GL_MAP1_VERTEX_3 of order 4 gives 3 x 4 x 1 = 12 values; GL_MAP2_VERTEX_3 of orders 4
  // and 4 gives 3 x 4 x 4 = 48.
  if (IsMap1Target(target)) orders[1] = 1;
  size_t count = static_cast<size_t>(GlMapComponents(static_cast<int>(target))) *
                 static_cast<size_t>(orders[0] > 0 ? orders[0] : 0) *
                 static_cast<size_t>(orders[1] > 0 ? orders[1] : 0);
  // Made before the buffer, so that a Lua memory error here has nothing to leak.
  lua_createtable(L, static_cast<int>(count), 0);
  // ORDER and DOMAIN answers take up to four values whatever the count.
  GLdouble* values = static_cast<GLdouble*>(AllocGlArray(count > 4 ? count : 4, sizeof(GLdouble)));
  if (values == nullptr) return GlArgumentError(L, "GetMap");
  glGetMapdv(target, query, values);
  SetGlNumberTable(L, values, count);
  std::free(values);
  return 1;
}

int GlGetPixelMap(lua_State* L) {
  if (!lua_isstring(L, 1)) return GlArgumentError(L, "GetPixelMap");
  GLenum map = ParseGlName(L, 1, "GetPixelMap");
  GLint size = 0;
  if (map >= GL_PIXEL_MAP_I_TO_I && map <= GL_PIXEL_MAP_A_TO_A) {
    // The pixel maps and their size states are numbered in the same order, so the offset from the
    // first map finds the matching size: GL_PIXEL_MAP_S_TO_S is one past I_TO_I, and so is its
    // size. A name outside the range keeps size 0.
    glGetIntegerv(map - GL_PIXEL_MAP_I_TO_I + GL_PIXEL_MAP_I_TO_I_SIZE, &size);
  }
  size_t count = size > 0 ? static_cast<size_t>(size) : 0;
  lua_createtable(L, static_cast<int>(count), 0);
  GLfloat* values = static_cast<GLfloat*>(AllocGlArray(count, sizeof(GLfloat)));
  if (values == nullptr) return GlArgumentError(L, "GetPixelMap");
  glGetPixelMapfv(map, values);
  SetGlNumberTable(L, values, count);
  std::free(values);
  return 1;
}

int GlGetTexEnv(lua_State* L) {
  if (!lua_isstring(L, 1)) return GlArgumentError(L, "GetTexEnv");
  GLenum pname = ParseGlName(L, 1, "GetTexEnv");
  // The mode is a constant and goes back as a name, the colour as a table of four numbers. Any
  // other name is an argument error before OpenGL is asked.
  if (pname == GL_TEXTURE_ENV_MODE) {
    GLint mode[kParamValues] = {};
    glGetTexEnviv(GL_TEXTURE_ENV, pname, mode);
    PushGlConstantName(L, mode[0]);
    return 1;
  }
  if (pname != GL_TEXTURE_ENV_COLOR) return GlStringArgumentError(L, "GetTexEnv");
  GLfloat color[kParamValues] = {};
  glGetTexEnvfv(GL_TEXTURE_ENV, pname, color);
  PushGlNumberTable(L, color, 4);
  return 1;
}

int GlGetTexGen(lua_State* L) {
  GLenum coord;
  GLenum pname;
  ReadTwoNames(L, "GetTexGen", false, &coord, &pname);
  if (pname == GL_TEXTURE_GEN_MODE) {
    GLint mode[kParamValues] = {};
    glGetTexGeniv(coord, pname, mode);
    PushGlConstantName(L, mode[0]);
    return 1;
  }
  // Every name but the mode is treated as a plane of four coefficients. The zeros are what the
  // script sees if OpenGL refuses the name.
  GLdouble plane[kParamValues] = {};
  glGetTexGendv(coord, pname, plane);
  PushGlNumberTable(L, plane, 4);
  return 1;
}

int GlGetTexLevelParameter(lua_State* L) {
  if (!lua_isstring(L, 1) || !IsGlNumber(L, 2) || !lua_isstring(L, 3)) {
    return GlArgumentError(L, "GetTexLevelParameter");
  }
  GLenum target = static_cast<GLenum>(ParseGlEnumArgument(L, 1));
  GLenum pname = static_cast<GLenum>(ParseGlEnumArgument(L, 3));
  GLfloat value[kParamValues] = {};
  glGetTexLevelParameterfv(target, GlIntArg(L, 2), pname, value);
  // The answer is a plain number even where OpenGL's value is a constant, as with the internal
  // format.
  lua_pushnumber(L, value[0]);
  return 1;
}

int GlGetTexParameter(lua_State* L) {
  GLenum target;
  GLenum pname;
  ReadTwoNames(L, "GetTexParameter", true, &target, &pname);
  // Three kinds of answer come from here: the border colour is a table of four, the priority a
  // number, and the rest, such as filters and wrap modes, a constant name.
  if (pname == GL_TEXTURE_BORDER_COLOR || pname == GL_TEXTURE_PRIORITY) {
    GLfloat values[kParamValues] = {};
    glGetTexParameterfv(target, pname, values);
    if (pname == GL_TEXTURE_PRIORITY) {
      lua_pushnumber(L, values[0]);
    } else {
      PushGlNumberTable(L, values, 4);
    }
    return 1;
  }
  GLint value[kParamValues] = {};
  glGetTexParameteriv(target, pname, value);
  PushGlConstantName(L, value[0]);
  return 1;
}

}  // namespace marl
