/*
 * Turns Lua arguments into slots, then slots into the parameter types of an OpenGL function.
 * ReadGlSlots normally checks every type before it converts anything, so a wrong type is reported
 * ahead of an unrecognised constant name. Errors leave through lua_error, so when ReadGlSlots
 * returns, each slot is filled and GlSlotAs can read it by its kind.
 */
#include "marl/glbind/GlCall.h"

#include <cstring>

#include "marl/glbind/GlArgs.h"

namespace marl {
namespace {

bool HasKind(lua_State* L, int index, char kind) {
  switch (kind) {
    case 'e':
      return lua_isstring(L, index) != 0;
    case 'n':
      return IsGlNumber(L, index);
    case 'b':
      return lua_isboolean(L, index);
    case 'm':
      return IsGlMask(L, index);
  }
  return false;
}

// Does not return: both errors raise, so the callers go on only with a matching argument.
int TypeError(lua_State* L, const char* function, char kind, int flags) {
  if (kind == 'n' && (flags & kGlNumberStringError)) return GlStringArgumentError(L, function);
  return GlArgumentError(L, function);
}

void ConvertSlot(lua_State* L, const char* function, int index, GlSlot* slot) {
  slot->number = 0;
  slot->bits = 0;
  switch (slot->kind) {
    case 'e':
      slot->bits = ParseGlName(L, index, function);
      break;
    case 'n':
      slot->number = lua_tonumber(L, index);
      break;
    case 'b':
      slot->bits = lua_toboolean(L, index) ? 1 : 0;
      break;
    case 'm':
      slot->bits = GlMaskArg(L, index);
      break;
  }
}

}  // namespace

void ReadGlSlots(lua_State* L, const char* function, const char* kinds, int flags, GlSlot* slots) {
  int count = static_cast<int>(std::strlen(kinds));
  int first = 0;
  // An unrecognised name in argument 1 is therefore reported even when a later argument has the
  // wrong type.
  if (flags & kGlNameFirst) {
    slots[0].kind = kinds[0];
    if (!HasKind(L, 1, kinds[0])) TypeError(L, function, kinds[0], flags);
    ConvertSlot(L, function, 1, &slots[0]);
    first = 1;
  }
  for (int i = first; i < count; ++i) {
    slots[i].kind = kinds[i];
    if (!HasKind(L, i + 1, kinds[i])) TypeError(L, function, kinds[i], flags);
  }
  for (int i = first; i < count; ++i) ConvertSlot(L, function, i + 1, &slots[i]);
}

template <>
double GlSlotAs<double>(const GlSlot& slot) {
  return slot.kind == 'n' ? slot.number : static_cast<double>(slot.bits);
}

template <>
float GlSlotAs<float>(const GlSlot& slot) {
  return static_cast<float>(GlSlotAs<double>(slot));
}

template <>
int GlSlotAs<int>(const GlSlot& slot) {
  // A number saturates, while mask bits are reinterpreted: a text of 32 ones gives -1.
  return slot.kind == 'n' ? NumberToInt(slot.number) : static_cast<int>(slot.bits);
}

template <>
unsigned GlSlotAs<unsigned>(const GlSlot& slot) {
  return slot.kind == 'n' ? NumberToUnsigned(slot.number) : slot.bits;
}

template <>
unsigned short GlSlotAs<unsigned short>(const GlSlot& slot) {
  return static_cast<unsigned short>(GlSlotAs<unsigned>(slot));
}

template <>
unsigned char GlSlotAs<unsigned char>(const GlSlot& slot) {
  // Only the low 8 bits remain, so the number 256 gives 0 and -1 gives 255.
  return static_cast<unsigned char>(GlSlotAs<unsigned>(slot));
}

}  // namespace marl
