// The gl binding's constant names: LookupGlConstant over raw bytes and
// ParseGlEnumArgument over the same bytes pushed as a Lua string, with the
// comma-separated form checked against a split done here.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <lua.hpp>

#include "fuzz/FuzzSupport.h"
#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlConstants.h"

namespace {

lua_State* gLua = nullptr;

void CloseLua() { lua_close(gLua); }

// What ParseGlEnumArgument must give: the parts split at commas (a part after the
// first never starts with a comma: that one belongs to the part) are looked up and the values of
// the recognised ones ORed. A recognised last part decides; otherwise an OR of 0
// means nothing was recognised.
int ExpectedEnum(const char* text, size_t length) {
  int bits = 0;
  size_t start = 0;
  for (size_t i = 0; i < length; i++) {
    if (text[i] != ',' || (start > 0 && i == start)) continue;
    int value = marl::LookupGlConstant(text + start, i - start);
    if (value != marl::kGlUnknownName) bits |= value;
    start = i + 1;
  }
  int last = marl::LookupGlConstant(text + start, length - start);
  if (last != marl::kGlUnknownName) return bits | last;
  return bits != 0 ? bits : marl::kGlUnknownName;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  gLua = luaL_newstate();
  if (gLua == nullptr) abort();
  atexit(CloseLua);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const int value = marl::LookupGlConstant(text, size);
  if (value != marl::kGlUnknownName) {
    const char* name = marl::GlConstantName(value);
    FUZZ_EXPECT(name != nullptr);
    FUZZ_EXPECT(marl::LookupGlConstant(name, strlen(name)) == value);
  }

  lua_pushlstring(gLua, text, size);
  const int parsed = marl::ParseGlEnumArgument(gLua, -1);
  lua_pop(gLua, 1);
  FUZZ_EXPECT(parsed == ExpectedEnum(text, size));
  FUZZ_EXPECT(lua_gettop(gLua) == 0);
  return 0;
}
