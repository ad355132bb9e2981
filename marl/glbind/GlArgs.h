// Reading the arguments of the gl functions: type tests, constant names, masks,
// number conversions and the table readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>

namespace marl {

// The binding's two errors, naming the function as "gl.<function>". Both raise a
// Lua error and never return; the int result lets a function end with
// `return GlArgumentError(L, "Accum");`. Nothing with a destructor may be alive.
int GlArgumentError(lua_State* L, const char* function);
int GlStringArgumentError(lua_State* L, const char* function);

// Lua's number test (numeric strings pass too).
inline bool IsGlNumber(lua_State* L, int index) { return lua_isnumber(L, index) != 0; }
bool AreGlNumbers(lua_State* L, int first, int last);
// Lua's string test (numbers pass too).
bool AreGlStrings(lua_State* L, int first, int last);
// A mask: a number, or a string of '0' and '1' characters.
bool IsGlMask(lua_State* L, int index);

// The argument's text read as comma-separated constant names whose values are
// ORed; kGlUnknownName when no part is recognised (or only parts worth 0 are).
int ParseGlEnumArgument(lua_State* L, int index);
// ParseGlEnumArgument, raising the "incorrect string argument" error for
// `function` when nothing is recognised.
unsigned ParseGlName(lua_State* L, int index, const char* function);

// True for a non-empty text of '0' and '1' only.
bool IsBitString(const char* text, size_t length);
// "1010" gives 10: the first character is the most significant bit.
int BitStringToInt(const char* text);
// The low 16 bits of `value` as '0'/'1', most significant first, in a shared buffer.
const char* IntToBitString(int value);

// Conversions defined for every double: NaN gives 0, values out of range saturate
// (NumberToInt) or wrap as a 64-bit integer would (NumberToUnsigned).
int NumberToInt(double value);
unsigned NumberToUnsigned(double value);

inline double GlDoubleArg(lua_State* L, int index) { return lua_tonumber(L, index); }
inline float GlFloatArg(lua_State* L, int index) { return static_cast<float>(lua_tonumber(L, index)); }
inline int GlIntArg(lua_State* L, int index) { return NumberToInt(lua_tonumber(L, index)); }
inline unsigned GlUnsignedArg(lua_State* L, int index) { return NumberToUnsigned(lua_tonumber(L, index)); }
// A mask already accepted by IsGlMask.
unsigned GlMaskArg(lua_State* L, int index);

// Zeroed memory for `count` elements (at least one), or null when the request is
// too large to be sensible or cannot be had. Released with std::free.
void* AllocGlArray(size_t count, size_t element_size);

template <typename T>
T ConvertGlNumber(double value);
template <>
inline double ConvertGlNumber<double>(double value) {
  return value;
}
template <>
inline float ConvertGlNumber<float>(double value) {
  return static_cast<float>(value);
}
template <>
inline int ConvertGlNumber<int>(double value) {
  return NumberToInt(value);
}
template <>
inline unsigned ConvertGlNumber<unsigned>(double value) {
  return NumberToUnsigned(value);
}
template <>
inline uint8_t ConvertGlNumber<uint8_t>(double value) {
  return static_cast<uint8_t>(NumberToUnsigned(value));
}

// The table's length (Lua's length operator).
inline size_t GlTableLength(lua_State* L, int index) { return lua_objlen(L, index); }

// Elements 1..n of the table at `index` converted to T (non-numbers give 0), in an
// array of max(n, min_count) elements whose tail is zero. Null when the memory
// cannot be had. `*count` receives n.
template <typename T>
T* ReadGlTable(lua_State* L, int index, size_t min_count, size_t* count) {
  size_t n = GlTableLength(L, index);
  *count = n;
  T* values = static_cast<T*>(AllocGlArray(n > min_count ? n : min_count, sizeof(T)));
  if (values == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    lua_rawgeti(L, index, static_cast<int>(i + 1));
    values[i] = ConvertGlNumber<T>(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  return values;
}

// Like ReadGlTable for booleans: 1 for true, 0 for anything else.
uint8_t* ReadGlBoolTable(lua_State* L, int index, size_t min_count, size_t* count);

// True when the table's element 1 and every row 1..n are tables.
bool IsGlRowTable(lua_State* L, int index);

// The row count of a table of rows and the column count of its first row.
void GlMatrixShape(lua_State* L, int index, size_t* rows, size_t* columns);

// A table of rows (IsGlRowTable) as a row-major rows × columns array, the column
// count taken from the first row; missing row elements give 0. At least
// `min_count` elements, the tail zero. Null when the memory cannot be had.
template <typename T>
T* ReadGlMatrix(lua_State* L, int index, size_t min_count, size_t* rows, size_t* columns) {
  GlMatrixShape(L, index, rows, columns);
  size_t r = *rows;
  size_t c = *columns;
  if (c != 0 && r > SIZE_MAX / c) return nullptr;
  size_t total = r * c;
  T* values = static_cast<T*>(AllocGlArray(total > min_count ? total : min_count, sizeof(T)));
  if (values == nullptr) return nullptr;
  for (size_t i = 0; i < r; ++i) {
    lua_rawgeti(L, index, static_cast<int>(i + 1));
    for (size_t j = 0; j < c; ++j) {
      lua_rawgeti(L, -1, static_cast<int>(j + 1));
      values[i * c + j] = ConvertGlNumber<T>(lua_tonumber(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  return values;
}

// Stores values[0..n-1] at 1..n of the table on top of the stack. It runs no collector
// step, so no finaliser (which may raise) runs during it: a function holding a malloc'd
// buffer makes its result table before the buffer and fills it with this.
template <typename T>
void SetGlNumberTable(lua_State* L, const T* values, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    lua_pushnumber(L, static_cast<lua_Number>(values[i]));
    lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
}

// Pushes a new table holding values[0..n-1].
template <typename T>
void PushGlNumberTable(lua_State* L, const T* values, size_t n) {
  lua_createtable(L, static_cast<int>(n), 0);
  SetGlNumberTable(L, values, n);
}

// Pushes the constant's name, or nil when no constant has the value.
void PushGlConstantName(lua_State* L, int value);

}  // namespace marl
