#include "marl/glbind/GlArgs.h"

#include <cmath>
#include <cstring>

#include "marl/glbind/GlConstants.h"
#include "marl/glbind/GlErrorNote.h"

namespace marl {
namespace {

// More elements than any sensible OpenGL call takes; refusing keeps a script from
// asking for gigabytes through a shared row table or a huge pixel-store skip.
constexpr size_t kMaxGlArrayElements = size_t{1} << 26;

char gBitStringBuffer[17];

int RaiseGlError(lua_State* L, const char* form, const char* function) {
  const int argument_count = lua_gettop(L);
  lua_pushfstring(L, form, function);
  NoteGlError(L, lua_tostring(L, -1), argument_count);
  return lua_error(L);
}

}  // namespace

int GlArgumentError(lua_State* L, const char* function) {
  return RaiseGlError(L, "incorrect argument to function 'gl.%s'", function);
}

int GlStringArgumentError(lua_State* L, const char* function) {
  return RaiseGlError(L, "incorrect string argument to function 'gl.%s'", function);
}

bool AreGlNumbers(lua_State* L, int first, int last) {
  for (int i = first; i <= last; ++i) {
    if (!IsGlNumber(L, i)) return false;
  }
  return true;
}

bool AreGlStrings(lua_State* L, int first, int last) {
  for (int i = first; i <= last; ++i) {
    if (!lua_isstring(L, i)) return false;
  }
  return true;
}

bool IsGlMask(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNUMBER) return true;
  if (lua_type(L, index) != LUA_TSTRING) return false;
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return IsBitString(text, length);
}

unsigned GlMaskArg(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return static_cast<unsigned>(BitStringToInt(lua_tostring(L, index)));
  return GlUnsignedArg(L, index);
}

namespace {

int ParseGlEnumText(lua_State* L, int index) {
  size_t length = 0;
  const char* part = lua_tolstring(L, index, &length);
  if (part == nullptr) return kGlUnknownName;
  int bits = 0;
  size_t i = 0;
  while (i < length) {
    if (part[i] == ',') {
      int value = LookupGlConstant(part, i);
      if (value != kGlUnknownName) bits |= value;
      part += i + 1;
      length -= i + 1;
      // The first character of the new part is not looked at as a comma.
      i = 1;
    } else {
      ++i;
    }
  }
  int value = LookupGlConstant(part, length);
  if (value != kGlUnknownName) return bits | value;
  return bits != 0 ? bits : kGlUnknownName;
}

}  // namespace

int ParseGlEnumArgument(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TNUMBER) return ParseGlEnumText(L, index);
  // A number is read through a copy: converting it in place would turn the argument
  // into text, and an error would then report 12345 as '12345'.
  lua_pushvalue(L, index);
  int value = ParseGlEnumText(L, -1);
  lua_pop(L, 1);
  return value;
}

unsigned ParseGlName(lua_State* L, int index, const char* function) {
  int value = ParseGlEnumArgument(L, index);
  if (value == kGlUnknownName) GlStringArgumentError(L, function);
  return static_cast<unsigned>(value);
}

bool IsBitString(const char* text, size_t length) {
  if (text == nullptr || length == 0) return false;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != '0' && text[i] != '1') return false;
  }
  return true;
}

int BitStringToInt(const char* text) {
  size_t length = std::strlen(text);
  uint32_t bits = 0;
  for (size_t k = 0; k < length; ++k) {
    size_t bit = length - 1 - k;
    // Digits beyond the 32 bits of the result are dropped.
    if (text[k] == '1' && bit < 32) bits |= uint32_t{1} << bit;
  }
  return static_cast<int>(bits);
}

const char* IntToBitString(int value) {
  for (int k = 0; k < 16; ++k) gBitStringBuffer[k] = (value >> (15 - k)) & 1 ? '1' : '0';
  gBitStringBuffer[16] = '\0';
  return gBitStringBuffer;
}

int NumberToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

unsigned NumberToUnsigned(double value) {
  if (std::isnan(value)) return 0;
  // Within the 64-bit range the low 32 bits are kept, so -1 gives all ones.
  if (value >= 9223372036854775807.0 || value <= -9223372036854775808.0) return 0;
  return static_cast<unsigned>(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

void* AllocGlArray(size_t count, size_t element_size) {
  if (count > kMaxGlArrayElements) return nullptr;
  return std::calloc(count == 0 ? 1 : count, element_size);
}

uint8_t* ReadGlBoolTable(lua_State* L, int index, size_t min_count, size_t* count) {
  size_t n = GlTableLength(L, index);
  *count = n;
  uint8_t* values = static_cast<uint8_t*>(AllocGlArray(n > min_count ? n : min_count, 1));
  if (values == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    lua_rawgeti(L, index, static_cast<int>(i + 1));
    values[i] = lua_isboolean(L, -1) && lua_toboolean(L, -1) ? 1 : 0;
    lua_pop(L, 1);
  }
  return values;
}

bool IsGlRowTable(lua_State* L, int index) {
  if (!lua_istable(L, index)) return false;
  size_t rows = GlTableLength(L, index);
  // An empty table has no element 1 and so is no table of rows.
  if (rows == 0) return false;
  for (size_t i = 1; i <= rows; ++i) {
    lua_rawgeti(L, index, static_cast<int>(i));
    bool row = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!row) return false;
  }
  return true;
}

void GlMatrixShape(lua_State* L, int index, size_t* rows, size_t* columns) {
  *rows = GlTableLength(L, index);
  lua_rawgeti(L, index, 1);
  *columns = lua_istable(L, -1) ? GlTableLength(L, -1) : 0;
  lua_pop(L, 1);
}

void PushGlConstantName(lua_State* L, int value) {
  const char* name = GlConstantName(value);
  if (name == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushstring(L, name);
  }
}

}  // namespace marl
