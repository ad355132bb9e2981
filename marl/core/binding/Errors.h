// Errors of bound calls: a wrong argument count or type, a method called without its
// object, and a value the function refuses (it returns Checked<R>). Every message
// starts with the function's name as the script writes it. Messages are formatted into
// a fixed buffer by cold, out-of-line functions and raised from there, so lua_error
// unwinds no C++ object with a destructor and the trampolines keep no buffer.
#pragma once

#include <cstddef>
#include <cstdio>
#include <lua.hpp>
#include <type_traits>

#include "marl/core/binding/Values.h"

namespace marl {
namespace binding {

// Filled before raising, so that lua_error unwinds no C++ object with a destructor.
struct CallError {
  char text[512];
};

// Describes why the stack from `first` on does not hold the arguments Args. The
// function's name is the string at `name_index`.
template <typename... Args>
void DescribeArgsMismatch(lua_State* L, int first, int name_index, CallError* error) {
  const int given = lua_gettop(L) - first + 1;
  constexpr int kTotal = static_cast<int>(sizeof...(Args));
  constexpr int kRequired = RequiredCount<Args...>();
  if (given < kRequired || given > kTotal) {
    char expected[32];
    if (kRequired == kTotal)
      snprintf(expected, sizeof(expected), "%d", kTotal);
    else
      snprintf(expected, sizeof(expected), "%d to %d", kRequired, kTotal);
    snprintf(error->text, sizeof(error->text), "%s: expected %s argument%s, got %d",
             lua_tostring(L, name_index), expected, kTotal == 1 ? "" : "s", given < 0 ? 0 : given);
    return;
  }
  int index = first;
  bool ok = true;
  auto check = [&](bool is, const char* expected) {
    if (ok && !is) {
      snprintf(error->text, sizeof(error->text), "%s: bad argument #%d (%s expected, got %s)",
               lua_tostring(L, name_index), index - first + 1, expected, luaL_typename(L, index));
      ok = false;
    }
    ++index;
  };
  (check(ValueOf<Args>::Is(L, index), ValueOf<Args>::kName), ...);
  (void)check;
}

template <typename... Args>
[[gnu::noinline, gnu::cold]] int RaiseArgsMismatch(lua_State* L, int first, int name_index) {
  CallError error;
  DescribeArgsMismatch<Args...>(L, first, name_index, &error);
  return luaL_error(L, "%s", error.text);
}

// "<name>: called without its object (use the colon syntax)".
[[gnu::noinline, gnu::cold]] int RaiseNoObject(lua_State* L, int name_index);

// What a bound function returns when it may refuse an argument's value (an unknown
// name, say): the result, or the argument refused and why. The trampoline raises the
// refusal after the call has returned, as
// "<name>: bad argument #<n> (<reason> '<the argument as the script wrote it>')".
template <typename R>
struct Checked {
  static_assert(std::is_trivially_destructible_v<R>, "a refusal is raised over the result's frame");
  Checked(R result) : value(result) {}  // implicit: a plain return accepts
  R value;
  int refused_argument = 0;  // 1-based; 0 when accepted
  // A string literal; "<value>" in it stands for the argument as the script wrote it
  // ("no file data/<value>.png").
  const char* reason = nullptr;
  // When set, quoted instead of the argument: a value found inside it (a table's
  // field). It must outlive the call's return, as a string the argument holds does.
  const char* detail = nullptr;
};

// For a function with no result: `return {};` accepts.
template <>
struct Checked<void> {
  int refused_argument = 0;
  const char* reason = nullptr;
  const char* detail = nullptr;
};

template <typename R>
Checked<R> Refuse(int argument, const char* reason, const char* detail = nullptr) {
  Checked<R> refusal = [] {
    if constexpr (std::is_void_v<R>)
      return Checked<void>{};
    else
      return Checked<R>{R()};
  }();
  refusal.refused_argument = argument;
  refusal.reason = reason;
  refusal.detail = detail;
  return refusal;
}

template <typename R>
struct IsChecked : std::false_type {};
template <typename R>
struct IsChecked<Checked<R>> : std::true_type {};

// Writes `length` bytes as they would be written between single quotes in a script:
// printable ASCII as it is, every other byte as a three-digit escape.
void QuoteText(const char* text, size_t length, char* out, size_t size);

// The string at `index` quoted as QuoteText does.
void QuoteArgument(lua_State* L, int index, char* out, size_t size);

// Raises the refusal of argument `argument` (1-based from `first`) under the name at
// `name_index`, quoting `detail` when given, else the argument itself.
[[gnu::noinline, gnu::cold]] int RaiseRefusal(lua_State* L, int first, int name_index, int argument,
                                              const char* reason, const char* detail = nullptr);

}  // namespace binding
}  // namespace marl
