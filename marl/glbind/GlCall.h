// Calling an OpenGL function whose arguments map one to one onto the Lua
// arguments, described by a string of kinds: 'e' constant name(s), 'n' number,
// 'b' boolean, 'm' mask (number or '0'/'1' text).
#pragma once

#include <cstddef>
#include <lua.hpp>
#include <utility>

namespace marl {

// One converted argument.
struct GlSlot {
  char kind;
  double number;  // 'n'
  unsigned bits;  // 'e' (the parsed value), 'm', 'b' (0 or 1)
};

enum GlCallFlags {
  // Argument 1 is converted before the types of the others are checked.
  kGlNameFirst = 1,
  // A non-number raises the "incorrect string argument" form.
  kGlNumberStringError = 2,
};

// Checks the types of arguments 1..strlen(kinds), then converts them; raises the
// binding's errors for `function`. `slots` has room for every kind.
void ReadGlSlots(lua_State* L, const char* function, const char* kinds, int flags, GlSlot* slots);

template <typename T>
T GlSlotAs(const GlSlot& slot);
template <>
double GlSlotAs<double>(const GlSlot& slot);
template <>
float GlSlotAs<float>(const GlSlot& slot);
template <>
int GlSlotAs<int>(const GlSlot& slot);
template <>
unsigned GlSlotAs<unsigned>(const GlSlot& slot);
template <>
unsigned short GlSlotAs<unsigned short>(const GlSlot& slot);
template <>
unsigned char GlSlotAs<unsigned char>(const GlSlot& slot);

template <typename... A, size_t... I>
void InvokeGl(void (*f)(A...), const GlSlot* slots, std::index_sequence<I...>) {
  f(GlSlotAs<A>(slots[I])...);
  (void)slots;
}

// Reads the arguments as `kinds` says and calls f with them; no Lua results.
template <typename... A>
int CallGl(lua_State* L, const char* function, const char* kinds, void (*f)(A...), int flags = 0) {
  GlSlot slots[sizeof...(A) + 1];
  ReadGlSlots(L, function, kinds, flags, slots);
  InvokeGl(f, slots, std::index_sequence_for<A...>{});
  return 0;
}

}  // namespace marl

// Defines gl.<name> as a direct call of gl<name> with arguments of the given kinds.
#define MARL_GL_DIRECT(name, kinds, ...) \
  int Gl##name(lua_State* L) { return CallGl(L, #name, kinds, gl##name, ##__VA_ARGS__); }
