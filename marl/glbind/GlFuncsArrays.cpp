// The gl functions that hand OpenGL memory it keeps (client arrays, selection
// and feedback buffers), draw from the client arrays, and read them back.
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlClientArrays.h"
#include "marl/glbind/GlFunctions.h"
#include "marl/glbind/GlLimits.h"

namespace marl {
namespace {

// Registry fields holding the tables that SelectBuffer and FeedbackBuffer
// returned, refreshed from OpenGL's buffer when RenderMode leaves the mode.
constexpr char kSelectTableKey[] = "marl.gl.SelectBuffer";
constexpr char kFeedbackTableKey[] = "marl.gl.FeedbackBuffer";

using SizedPointer = void (*)(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
using TypedPointer = void (*)(GLenum type, GLsizei stride, const GLvoid* pointer);

// The table at argument 1 as doubles: rows (values per element = columns) or
// flat (values per element = `size`). Null when the memory cannot be had.
double* ReadArrayTable(lua_State* L, bool rows, int size, GlClientArray* array, int* per_element) {
  // Both forms end up as one run of doubles, with `n` counting the values of the whole table. On
  // failure `array->data` is null as well, and the caller raises the error.
  size_t n = 0;
  double* data;
  if (rows) {
    size_t r = 0;
    size_t c = 0;
    data = ReadGlMatrix<double>(L, 1, 0, &r, &c);
    n = r * c;
    *per_element = static_cast<int>(c);
  } else {
    data = ReadGlTable<double>(L, 1, 0, &n);
    *per_element = size;
  }
  array->data = data;
  array->values = n;
  array->type = GlValueType::kDouble;
  return data;
}

// Runs after the gl pointer call and records the memory OpenGL now refers to. The data is not
// freed by the callers, because OpenGL reads client arrays later, when something is drawn from
// them. The change is noted because the element limits used by the draw functions depend on these
// arrays.
void Keep(GlArrayKind kind, const GlClientArray& array) {
  KeepGlClientArray(kind, array);
  NoteGlClientStateChanged();
}

// ColorPointer, TexCoordPointer, VertexPointer: a table and a size, or rows.
int CallSizedPointer(lua_State* L, const char* function, GlArrayKind kind, SizedPointer f) {
  // A row table supplies the size by its column count, so argument 2 is needed only for a flat
  // table.
  bool rows = IsGlRowTable(L, 1);
  if (!lua_istable(L, 1) || !(rows || IsGlNumber(L, 2))) return GlArgumentError(L, function);
  GlClientArray array;
  int size = 0;
  if (ReadArrayTable(L, rows, rows ? 0 : GlIntArg(L, 2), &array, &size) == nullptr) {
    return GlArgumentError(L, function);
  }
  // Only whole elements count: 10 values of size 3 give 3 elements, and the last value is out of
  // reach for the range checks. A size of zero or less gives no elements, which also avoids
  // dividing by zero; OpenGL still receives that size and records its own error.
  array.elements = size > 0 ? array.values / size : 0;
  f(size, GL_DOUBLE, 0, array.data);
  Keep(kind, array);
  return 0;
}

// For arrays whose element size OpenGL fixes itself. The count uses `per_element`; `size` is there
// only because ReadArrayTable has to store one.
int CallTypedPointer(lua_State* L, const char* function, GlArrayKind kind, int per_element, TypedPointer f) {
  if (!lua_istable(L, 1)) return GlArgumentError(L, function);
  GlClientArray array;
  int size = 0;
  if (ReadArrayTable(L, IsGlRowTable(L, 1), 0, &array, &size) == nullptr) return GlArgumentError(L, function);
  array.elements = array.values / per_element;
  f(GL_DOUBLE, 0, array.data);
  Keep(kind, array);
  return 0;
}

// Raises the argument error for `function` when the indices [low, high] are not
// all inside every enabled client array.
void CheckArrayRange(lua_State* L, const char* function, int64_t low, int64_t high, size_t limit) {
  // SIZE_MAX means that no enabled array sets a bound, and high < low is an empty range, as a
  // DrawArrays count of 0 gives. Nothing is returned, so callers rely on GlArgumentError leaving
  // through a Lua error.
  if (limit == SIZE_MAX || high < low) return;
  // The sign is tested first, since a negative index cast to unsigned would no longer show as
  // negative. The limit is a count, so the highest valid index is limit - 1.
  if (low < 0 || static_cast<uint64_t>(high) >= limit) GlArgumentError(L, function);
}

// `data` carries no type of its own, so `array.type` must match what was stored there. The caller
// keeps `count` within `array.values`, as nothing here checks it.
void PushArrayValues(lua_State* L, const GlClientArray& array, size_t count) {
  switch (array.type) {
    case GlValueType::kDouble:
      PushGlNumberTable(L, static_cast<const double*>(array.data), count);
      break;
    case GlValueType::kByte:
      PushGlNumberTable(L, static_cast<const uint8_t*>(array.data), count);
      break;
    case GlValueType::kFloat:
      PushGlNumberTable(L, static_cast<const float*>(array.data), count);
      break;
    case GlValueType::kUnsigned:
      PushGlNumberTable(L, static_cast<const unsigned*>(array.data), count);
      break;
  }
}

// Hands OpenGL a selection or feedback buffer of `size` values; returns the
// script's table for it (refreshed later by RenderMode).
void KeepModeBuffer(lua_State* L, GlArrayKind kind, const char* key, int size, const GlClientArray& array) {
  size_t count = size > 0 ? static_cast<size_t>(size) : 0;
  // The registry entry is replaced only when OpenGL took the new buffer. Otherwise the earlier
  // table stays registered, still paired with the buffer OpenGL goes on writing to, and the script
  // gets an empty table that is not refreshed.
  if (KeepGlClientArray(kind, array)) {
    PushArrayValues(L, array, count);
    // The same table goes both to the script and into the registry, so a later refresh shows up in
    // the table the script already holds.
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, key);
  } else {
    // OpenGL kept its previous buffer (for example while in the mode).
    lua_createtable(L, static_cast<int>(count), 0);
  }
}

// A zeroed selection or feedback buffer of `size` values; its data is null when
// the memory cannot be had.
GlClientArray NewModeBuffer(int size, GlValueType type, size_t value_size) {
  GlClientArray array;
  // A negative size becomes 0 here, as the cast would otherwise ask for an enormous block. The gl
  // call still gets the original size and records the error.
  array.values = size > 0 ? static_cast<size_t>(size) : 0;
  array.elements = array.values;
  array.type = type;
  array.data = AllocGlArray(array.values, value_size);
  return array;
}

// Rewrites the registered table in place from the buffer OpenGL filled. The whole buffer is
// copied, not just the part in use. If no buffer was set up, the registry field is nil and the
// function only pops it.
void RefreshModeTable(lua_State* L, GlArrayKind kind, const char* key) {
  lua_getfield(L, LUA_REGISTRYINDEX, key);
  const GlClientArray& array = GetGlClientArray(kind);
  if (lua_istable(L, -1) && array.data != nullptr) {
    for (size_t i = 0; i < array.values; ++i) {
      lua_pushnumber(L, kind == GlArrayKind::kSelect ? static_cast<const unsigned*>(array.data)[i]
                                                     : static_cast<const float*>(array.data)[i]);
      lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
  }
  lua_pop(L, 1);
}

}  // namespace

int GlColorPointer(lua_State* L) {
  return CallSizedPointer(L, "ColorPointer", GlArrayKind::kColor, glColorPointer);
}
int GlTexCoordPointer(lua_State* L) {
  return CallSizedPointer(L, "TexCoordPointer", GlArrayKind::kTexCoord, glTexCoordPointer);
}
int GlVertexPointer(lua_State* L) {
  return CallSizedPointer(L, "VertexPointer", GlArrayKind::kVertex, glVertexPointer);
}
// A normal has three components by definition, so glNormalPointer takes no size and the count per
// element is fixed here.
int GlNormalPointer(lua_State* L) {
  return CallTypedPointer(L, "NormalPointer", GlArrayKind::kNormal, 3, glNormalPointer);
}

int GlIndexPointer(lua_State* L) {
  if (!lua_istable(L, 1)) return GlArgumentError(L, "IndexPointer");
  GlClientArray array;
  array.data = ReadGlTable<double>(L, 1, 0, &array.values);
  if (array.data == nullptr) return GlArgumentError(L, "IndexPointer");
  // A colour index is a single value, so elements and values are the same number.
  array.elements = array.values;
  glIndexPointer(GL_DOUBLE, 0, array.data);
  Keep(GlArrayKind::kIndex, array);
  return 0;
}

int GlEdgeFlagPointer(lua_State* L) {
  if (!lua_istable(L, 1)) return GlArgumentError(L, "EdgeFlagPointer");
  GlClientArray array;
  array.data = ReadGlBoolTable(L, 1, 0, &array.values);
  if (array.data == nullptr) return GlArgumentError(L, "EdgeFlagPointer");
  array.elements = array.values;
  // Flags are stored one byte each, the size of a GLboolean; PushArrayValues needs this type to
  // read them back at the right width.
  array.type = GlValueType::kByte;
  glEdgeFlagPointer(0, array.data);
  Keep(GlArrayKind::kEdgeFlag, array);
  return 0;
}

int GlArrayElement(lua_State* L) {
  if (!IsGlNumber(L, 1)) return GlArgumentError(L, "ArrayElement");
  int i = GlIntArg(L, 1);
  // Uses the limit noted at GlBegin rather than GlEnabledArrayLimit, because this call normally
  // comes between Begin and End, where OpenGL refuses queries.
  CheckArrayRange(L, "ArrayElement", i, i, GlArrayElementLimit());
  glArrayElement(i);
  return 0;
}

int GlDrawArrays(lua_State* L) {
  if (!lua_isstring(L, 1) || !AreGlNumbers(L, 2, 3)) return GlArgumentError(L, "DrawArrays");
  GLenum mode = ParseGlName(L, 1, "DrawArrays");
  int first = GlIntArg(L, 2);
  int count = GlIntArg(L, 3);
  size_t limit = GlEnabledArrayLimit();
  // With no enabled array to bound the indices, the count itself is capped; otherwise a script
  // could ask for billions of elements from no data.
  if (limit == SIZE_MAX && count > kMaxGlArraylessElements) return GlArgumentError(L, "DrawArrays");
  // The last index is worked out in 64 bits, since first 2147483647 with count 10 would overflow
  // an int. First 4 and count 3 cover 4 to 6, which passes with a limit of 7 and raises with a
  // limit of 6.
  CheckArrayRange(L, "DrawArrays", first, static_cast<int64_t>(first) + count - 1, limit);
  glDrawArrays(mode, first, count);
  return 0;
}

int GlDrawElements(lua_State* L) {
  if (!lua_isstring(L, 1) || !lua_istable(L, 2)) return GlArgumentError(L, "DrawElements");
  // The name is parsed before the indices are allocated, so an error raised for it has no memory
  // to release.
  GLenum mode = ParseGlName(L, 1, "DrawElements");
  size_t n = 0;
  unsigned* indices = ReadGlTable<unsigned>(L, 2, 0, &n);
  if (indices == nullptr) return GlArgumentError(L, "DrawElements");
  unsigned highest = 0;
  // One pass for the highest index is enough, because unsigned indices cannot fall below the
  // arrays.
  for (size_t i = 0; i < n; ++i) highest = indices[i] > highest ? indices[i] : highest;
  size_t limit = GlEnabledArrayLimit();
  // An empty table leaves `highest` at 0, so without the n > 0 test it would be refused when the
  // limit is 0.
  if (n > 0 && limit != SIZE_MAX && highest >= limit) {
    // Freed before the error is raised, since a Lua error skips whatever follows it.
    std::free(indices);
    return GlArgumentError(L, "DrawElements");
  }
  glDrawElements(mode, static_cast<GLsizei>(n), GL_UNSIGNED_INT, indices);
  // glDrawElements has read the indices by the time it returns, unlike the client arrays, which
  // must stay in memory.
  std::free(indices);
  return 0;
}

int GlSelectBuffer(lua_State* L) {
  if (!IsGlNumber(L, 1)) return GlArgumentError(L, "SelectBuffer");
  int size = GlIntArg(L, 1);
  if (size > kMaxGlModeBufferValues) return GlArgumentError(L, "SelectBuffer");
  GlClientArray array = NewModeBuffer(size, GlValueType::kUnsigned, sizeof(GLuint));
  if (array.data == nullptr) return GlArgumentError(L, "SelectBuffer");
  // OpenGL writes to this buffer after the call has returned, so it is handed on to KeepModeBuffer
  // instead of being freed here.
  glSelectBuffer(size, static_cast<GLuint*>(array.data));
  KeepModeBuffer(L, GlArrayKind::kSelect, kSelectTableKey, size, array);
  return 1;
}

int GlFeedbackBuffer(lua_State* L) {
  if (!IsGlNumber(L, 1) || !lua_isstring(L, 2)) return GlArgumentError(L, "FeedbackBuffer");
  // Parsed before the buffer is allocated, so a bad name leaves nothing behind.
  GLenum type = ParseGlName(L, 2, "FeedbackBuffer");
  int size = GlIntArg(L, 1);
  if (size > kMaxGlModeBufferValues) return GlArgumentError(L, "FeedbackBuffer");
  GlClientArray array = NewModeBuffer(size, GlValueType::kFloat, sizeof(GLfloat));
  if (array.data == nullptr) return GlArgumentError(L, "FeedbackBuffer");
  glFeedbackBuffer(size, type, static_cast<GLfloat*>(array.data));
  KeepModeBuffer(L, GlArrayKind::kFeedback, kFeedbackTableKey, size, array);
  return 1;
}

int GlRenderMode(lua_State* L) {
  if (!lua_isstring(L, 1)) return GlArgumentError(L, "RenderMode");
  GLenum mode = ParseGlName(L, 1, "RenderMode");
  GLint previous = GL_RENDER;
  // The old mode has to be read before glRenderMode replaces it, as it decides which table is
  // refreshed.
  glGetIntegerv(GL_RENDER_MODE, &previous);
  GLint result = glRenderMode(mode);
  // The buffer is complete only once glRenderMode has ended the pass, so the copy comes after it.
  // Going from GL_SELECT to GL_SELECT refreshes too, since each call closes the pass before it.
  if (previous == GL_SELECT) RefreshModeTable(L, GlArrayKind::kSelect, kSelectTableKey);
  if (previous == GL_FEEDBACK) RefreshModeTable(L, GlArrayKind::kFeedback, kFeedbackTableKey);
  // Passed on as OpenGL reports it: hit records after selection, values after feedback, or a
  // negative number when the buffer was too small.
  lua_pushnumber(L, result);
  return 1;
}

int GlGetPointer(lua_State* L) {
  if (!lua_isstring(L, 1) || !IsGlNumber(L, 2)) return GlArgumentError(L, "GetPointer");
  GLenum pname = ParseGlName(L, 1, "GetPointer");
  const GlClientArray* array = FindGlClientArray(pname);
  // Memory the binding did not hand over has no known size and is not read.
  if (array == nullptr) return 0;
  int n = GlIntArg(L, 2);
  size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  // The request is cut to what the array holds: asking for 100 of 12 values gives 12, and a
  // negative request gives an empty table.
  PushArrayValues(L, *array, count < array->values ? count : array->values);
  return 1;
}

}  // namespace marl
