// Free functions bound as globals or table fields (RegisterFunction), and how every
// bound call pushes its results: nothing, one value, each value of a std::tuple, or a
// Checked<R> whose refusal is raised after the call has returned. The trampolines run
// on every call from a script and stay inline.
#pragma once

#include <lua.hpp>
#include <tuple>
#include <type_traits>
#include <utility>

#include "marl/core/binding/Errors.h"
#include "marl/core/binding/Names.h"
#include "marl/core/binding/Values.h"

namespace marl {
namespace binding {

template <typename T>
struct IsTuple : std::false_type {};
template <typename... T>
struct IsTuple<std::tuple<T...>> : std::true_type {};

// Pushes one result, or each value of a tuple in order; returns how many.
template <typename R>
int PushValues(lua_State* L, const R& result) {
  if constexpr (IsTuple<R>::value) {
    std::apply([L](const auto&... values) { (ValueOf<decltype(values)>::Push(L, values), ...); }, result);
    return static_cast<int>(std::tuple_size_v<R>);
  } else {
    ValueOf<R>::Push(L, result);
    return 1;
  }
}

// Pushes what `call` returns. `first` is the stack index of the first argument and the
// closure's second upvalue the function's name, for refusals.
template <typename R, typename Call>
int PushResult(lua_State* L, int first, Call&& call) {
  if constexpr (std::is_void_v<R>) {
    call();
    return 0;
  } else if constexpr (IsChecked<R>::value) {
    const R result = call();
    if (result.reason)
      return RaiseRefusal(L, first, lua_upvalueindex(2), result.refused_argument, result.reason,
                          result.detail);
    if constexpr (std::is_same_v<R, Checked<void>>)
      return 0;
    else
      return PushValues(L, result.value);
  } else {
    return PushValues(L, call());
  }
}

template <typename R, typename... Args, size_t... I>
int CallFree([[maybe_unused]] lua_State* L, R (*fn)(Args...), std::index_sequence<I...>) {
  return PushResult<R>(L, 1, [&] { return fn(ValueOf<Args>::Get(L, static_cast<int>(I) + 1)...); });
}

template <typename R, typename... Args>
int FreeTrampoline(lua_State* L) {
  if (!ArgsMatch<Args...>(L, 1)) return RaiseArgsMismatch<Args...>(L, 1, lua_upvalueindex(2));
  return CallFree(L, UpvalueFunction<R (*)(Args...)>(L), std::index_sequence_for<Args...>{});
}

// Registers `fn` as the global `name`, or as a field of a global table when the name
// is written "table.field"; errors name it as written.
template <typename R, typename... Args>
void RegisterFunction(lua_State* L, const char* name, R (*fn)(Args...)) {
  PushClosure(L, &FreeTrampoline<R, Args...>, name, fn);
  SetNamed(L, name);
}

}  // namespace binding
}  // namespace marl
