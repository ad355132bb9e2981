// The gl functions whose argument forms choose among OpenGL's variants:
// vertex attributes, rectangles and evaluators.
#include <GL/gl.h>

#include <cstdlib>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlFunctions.h"
#include "marl/glbind/GlLimits.h"
#include "marl/glbind/GlSizes.h"

namespace marl {
namespace {

// Up to `max` leading numbers of the table at `index` into `values` (the rest of
// the `max` slots zero); returns the table's length.
size_t ReadLeadingNumbers(lua_State* L, int index, double* values, size_t max) {
  // The result is the table's full length, not the number of values stored, so callers can tell a
  // short table from a long one and must cut it themselves before using it as a count.
  size_t n = GlTableLength(L, index);
  for (size_t i = 0; i < max; ++i) {
    values[i] = 0;
    if (i >= n) continue;
    lua_rawgeti(L, index, static_cast<int>(i + 1));
    // lua_tonumber gives 0 for an element that is no number and raises no error: {1, {}, 3} reads
    // as 1, 0, 3. Separate arguments are stricter, see ReadNumberArgs.
    values[i] = lua_tonumber(L, -1);
    lua_pop(L, 1);
  }
  return n;
}

// Arguments 1..count as numbers into `values`; false when one is not a number.
bool ReadNumberArgs(lua_State* L, int count, double* values) {
  // All arguments are checked before the first is stored, so `values` is untouched when this
  // fails.
  if (!AreGlNumbers(L, 1, count)) return false;
  for (int i = 0; i < count; ++i) values[i] = lua_tonumber(L, i + 1);
  return true;
}

// Limits from above only; callers test the lower end themselves.
int Clamp(int value, int high) { return value < high ? value : high; }

using Vector1 = void (*)(const GLdouble*);

// A function taking a table of `low`..4 values or that many numbers (more are
// cut to 4), called through the variant for the count; fewer than `low` is an
// error. `forms[k]` takes k + 1 values.
int CallVector(lua_State* L, const char* function, int low, const Vector1 forms[4]) {
  double v[4];
  int count;
  if (lua_istable(L, 1)) {
    size_t n = ReadLeadingNumbers(L, 1, v, 4);
    count = n > 4 ? 4 : static_cast<int>(n);
  } else {
    count = Clamp(lua_gettop(L), 4);
    // With too few arguments nothing is read, and the test after the branches reports the error
    // for both forms.
    if (count >= low && !ReadNumberArgs(L, count, v)) return GlArgumentError(L, function);
  }
  if (count < low) return GlArgumentError(L, function);
  // The count is now within low..4, so the index stays in 0..3 and a null form below `low` is
  // never called. Vertex(1, 2, 3) has count 3 and calls forms[2], glVertex3dv.
  forms[count - 1](v);
  return 0;
}

}  // namespace

int GlColor(lua_State* L) {
  double v[4];
  int count;
  if (lua_istable(L, 1)) {
    size_t n = ReadLeadingNumbers(L, 1, v, 4);
    // A longer table is cut to four values. Separate arguments are not cut: five of them match
    // neither call below and leave the current colour unchanged, without an error.
    count = n >= 4 ? 4 : static_cast<int>(n);
  } else {
    count = lua_gettop(L);
    if ((count == 3 || count == 4) && !ReadNumberArgs(L, count, v)) return GlArgumentError(L, "Color");
  }
  // Any other count draws nothing.
  if (count == 3) glColor3dv(v);
  if (count == 4) glColor4dv(v);
  return 0;
}

int GlVertex(lua_State* L) {
  // The null slot stands for a single coordinate, which OpenGL has no glVertex for; the lower
  // bound of 2 passed below keeps it out of reach.
  static const Vector1 kForms[4] = {nullptr, glVertex2dv, glVertex3dv, glVertex4dv};
  return CallVector(L, "Vertex", 2, kForms);
}

int GlTexCoord(lua_State* L) {
  static const Vector1 kForms[4] = {glTexCoord1dv, glTexCoord2dv, glTexCoord3dv, glTexCoord4dv};
  return CallVector(L, "TexCoord", 1, kForms);
}

int GlRasterPos(lua_State* L) {
  static const Vector1 kForms[4] = {nullptr, glRasterPos2dv, glRasterPos3dv, glRasterPos4dv};
  return CallVector(L, "RasterPos", 2, kForms);
}

int GlEvalCoord(lua_State* L) {
  // EvalCoord takes one or two values; extra ones are cut like the others' fifth.
  static const Vector1 kForms[4] = {glEvalCoord1dv, glEvalCoord2dv, glEvalCoord2dv, glEvalCoord2dv};
  return CallVector(L, "EvalCoord", 1, kForms);
}

int GlNormal(lua_State* L) {
  double v[4];
  if (lua_istable(L, 1)) {
    // glNormal3dv reads exactly three values, so a shorter table is refused and not padded with
    // zeros. Further elements are ignored.
    if (ReadLeadingNumbers(L, 1, v, 3) < 3) return GlArgumentError(L, "Normal");
  } else if (!ReadNumberArgs(L, 3, v)) {
    return GlArgumentError(L, "Normal");
  }
  glNormal3dv(v);
  return 0;
}

int GlIndex(lua_State* L) {
  double v[1];
  if (lua_istable(L, 1)) {
    if (ReadLeadingNumbers(L, 1, v, 1) < 1) return GlArgumentError(L, "Index");
  } else if (!ReadNumberArgs(L, 1, v)) {
    return GlArgumentError(L, "Index");
  }
  glIndexdv(v);
  return 0;
}

int GlEdgeFlag(lua_State* L) {
  GLboolean flag;
  if (lua_istable(L, 1)) {
    if (GlTableLength(L, 1) < 1) return GlArgumentError(L, "EdgeFlag");
    lua_rawgeti(L, 1, 1);
    // Inside a table anything but true counts as false, whereas a direct argument must be a
    // boolean. The value is taken before the pop removes it from the stack.
    flag = lua_isboolean(L, -1) && lua_toboolean(L, -1) ? GL_TRUE : GL_FALSE;
    lua_pop(L, 1);
    glEdgeFlagv(&flag);
    return 0;
  }
  if (!lua_isboolean(L, 1)) return GlArgumentError(L, "EdgeFlag");
  flag = lua_toboolean(L, 1) ? GL_TRUE : GL_FALSE;
  glEdgeFlag(flag);
  return 0;
}

int GlRect(lua_State* L) {
  double v[4];
  if (lua_istable(L, 1) && lua_istable(L, 2)) {
    // Each table is one corner, stored side by side: Rect({0, 0}, {2, 1}) fills v with 0, 0, 2, 1,
    // the same layout as four numbers. A lone table falls through to the number check and fails
    // there.
    if (ReadLeadingNumbers(L, 1, v, 2) < 2 || ReadLeadingNumbers(L, 2, v + 2, 2) < 2) {
      return GlArgumentError(L, "Rect");
    }
  } else if (!ReadNumberArgs(L, 4, v)) {
    return GlArgumentError(L, "Rect");
  }
  glRectdv(v, v + 2);
  return 0;
}

int GlEvalPoint(lua_State* L) {
  double v[2];
  int count = Clamp(lua_gettop(L), 2);
  if (count < 1 || !ReadNumberArgs(L, count, v)) return GlArgumentError(L, "EvalPoint");
  if (count == 1) {
    glEvalPoint1(NumberToInt(v[0]));
  } else {
    glEvalPoint2(NumberToInt(v[0]), NumberToInt(v[1]));
  }
  return 0;
}

int GlEvalMesh(lua_State* L) {
  int top = lua_gettop(L);
  // Two numbers after the mode make a one-dimensional mesh, four a two-dimensional one. With
  // exactly four arguments the last is ignored.
  int numbers = top >= 5 ? 4 : 2;
  if (top < 3 || !lua_isstring(L, 1) || !AreGlNumbers(L, 2, 1 + numbers))
    return GlArgumentError(L, "EvalMesh");
  GLenum mode = ParseGlName(L, 1, "EvalMesh");
  int i1 = GlIntArg(L, 2);
  int i2 = GlIntArg(L, 3);
  int j1 = numbers == 4 ? GlIntArg(L, 4) : 0;
  int j2 = numbers == 4 ? GlIntArg(L, 5) : 0;
  // In the one-dimensional form j1 and j2 are both 0 and pass. A range of 0..256 takes 256 steps
  // and is allowed; 0..257 is refused.
  if (IsGlRangeBeyond(i1, i2, kMaxGlGridSteps) || IsGlRangeBeyond(j1, j2, kMaxGlGridSteps)) {
    return GlArgumentError(L, "EvalMesh");
  }
  if (numbers == 2) {
    glEvalMesh1(mode, i1, i2);
  } else {
    glEvalMesh2(mode, i1, i2, j1, j2);
  }
  return 0;
}

int GlMapGrid(lua_State* L) {
  double v[6];
  // Four or five arguments count as the three of the one-dimensional form. With fewer than three,
  // the missing ones fail the number check.
  int count = lua_gettop(L) >= 6 ? 6 : 3;
  if (!ReadNumberArgs(L, count, v)) return GlArgumentError(L, "MapGrid");
  int un = NumberToInt(v[0]);
  int vn = count == 6 ? NumberToInt(v[3]) : 0;
  // Only the upper limit is tested. Zero or negative segment counts reach OpenGL, which records
  // GL_INVALID_VALUE.
  if (un > kMaxGlGridSteps || vn > kMaxGlGridSteps) return GlArgumentError(L, "MapGrid");
  if (count == 3) {
    glMapGrid1d(un, v[1], v[2]);
  } else {
    glMapGrid2d(un, v[1], v[2], vn, v[4], v[5]);
  }
  return 0;
}

int GlMap(lua_State* L) {
  if (!lua_isstring(L, 1) || !AreGlNumbers(L, 2, 3)) return GlArgumentError(L, "Map");
  // The fourth argument picks the form: a table of points means a curve, while two numbers
  // followed by a table of rows mean a surface.
  bool one = lua_istable(L, 4);
  if (!one && !(AreGlNumbers(L, 4, 5) && IsGlRowTable(L, 6))) return GlArgumentError(L, "Map");
  GLenum target = ParseGlName(L, 1, "Map");
  int components = GlMapComponents(static_cast<int>(target));
  double u1 = GlDoubleArg(L, 2);
  double u2 = GlDoubleArg(L, 3);
  if (one) {
    size_t n = 0;
    double* points = ReadGlTable<double>(L, 4, 0, &n);
    if (points == nullptr) return GlArgumentError(L, "Map");
    // An unknown target gets order 0, which OpenGL refuses without reading.
    int order = components > 0 ? static_cast<int>(n / components) : 0;
    glMap1d(target, u1, u2, components, order, points);
    // glMap1d copies the control points, so the buffer can go at once.
    std::free(points);
    return 0;
  }
  size_t rows = 0;
  size_t columns = 0;
  double* points = ReadGlMatrix<double>(L, 6, 0, &rows, &columns);
  if (points == nullptr) return GlArgumentError(L, "Map");
  // Each row holds the points along u, and the rows follow one another along v. For
  // GL_MAP2_VERTEX_3, 4 rows of 12 numbers give a u order of 12 / 3 = 4, strides of 3 and 12, and
  // a v order of 4.
  int uorder = components > 0 ? static_cast<int>(columns / components) : 0;
  glMap2d(target, u1, u2, components, uorder, GlDoubleArg(L, 4), GlDoubleArg(L, 5), components * uorder,
          static_cast<int>(rows), points);
  std::free(points);
  return 0;
}

}  // namespace marl
