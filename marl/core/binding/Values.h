// The values a bound function takes and returns: int, float, double, bool, strings
// (std::string, or std::string_view for no copy), Lua functions and tables by their
// place on the stack, and std::optional of any of these (an argument that may be left
// out or nil; a result that is nil when empty). ArgsMatch checks a call's arguments.
#pragma once

#include <climits>
#include <cmath>
#include <lua.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace marl {
namespace binding {

template <typename T>
struct Value;

template <>
struct Value<int> {
  static constexpr const char* kName = "number";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
  static int Get(lua_State* L, int i) {
    double d = lua_tonumber(L, i);
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(d);
  }
  static void Push(lua_State* L, int v) { lua_pushinteger(L, v); }
};

template <>
struct Value<double> {
  static constexpr const char* kName = "number";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
  static double Get(lua_State* L, int i) { return lua_tonumber(L, i); }
  static void Push(lua_State* L, double v) { lua_pushnumber(L, v); }
};

template <>
struct Value<float> {
  static constexpr const char* kName = "number";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
  static float Get(lua_State* L, int i) { return static_cast<float>(lua_tonumber(L, i)); }
  static void Push(lua_State* L, float v) { lua_pushnumber(L, v); }
};

template <>
struct Value<bool> {
  static constexpr const char* kName = "boolean";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
  static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <>
struct Value<std::string> {
  static constexpr const char* kName = "string";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
  static std::string Get(lua_State* L, int i) {
    size_t length = 0;
    const char* text = lua_tolstring(L, i, &length);
    return std::string(text, length);
  }
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

// The characters of the Lua string itself, without a copy: valid for the call, during
// which the string stays on the stack.
template <>
struct Value<std::string_view> {
  static constexpr const char* kName = "string";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
  static std::string_view Get(lua_State* L, int i) {
    size_t length = 0;
    const char* text = lua_tolstring(L, i, &length);
    return std::string_view(text, length);
  }
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

// A Lua function given as an argument: its place on the stack, valid during the call.
// FunctionHolder::Hold keeps it beyond.
struct LuaFunction {
  lua_State* L;
  int index;
};

template <>
struct Value<LuaFunction> {
  static constexpr const char* kName = "function";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TFUNCTION; }
  static LuaFunction Get(lua_State* L, int i) { return LuaFunction{L, i}; }
};

// A Lua table given as an argument (a constructor's named fields): its place on the
// stack, valid during the call. The function reads its fields itself.
struct LuaTable {
  lua_State* L;
  int index;
};

template <>
struct Value<LuaTable> {
  static constexpr const char* kName = "table";
  static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
  static LuaTable Get(lua_State* L, int i) { return LuaTable{L, i}; }
};

// An argument that may be left out or given as nil; as a result, nil when empty.
template <typename T>
struct Value<std::optional<T>> {
  static constexpr const char* kName = Value<T>::kName;
  static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Value<T>::Is(L, i); }
  static std::optional<T> Get(lua_State* L, int i) {
    if (lua_isnoneornil(L, i)) return std::nullopt;
    return Value<T>::Get(L, i);
  }
  static void Push(lua_State* L, const std::optional<T>& v) {
    if (v)
      Value<T>::Push(L, *v);
    else
      lua_pushnil(L);
  }
};

template <typename T>
using ValueOf = Value<std::remove_cv_t<std::remove_reference_t<T>>>;

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// How many arguments a call must give: all up to the last one that is not optional.
template <typename... Args>
constexpr int RequiredCount() {
  constexpr bool optional[] = {IsOptional<std::remove_cv_t<std::remove_reference_t<Args>>>::value..., false};
  int required = 0;
  for (int i = 0; i < static_cast<int>(sizeof...(Args)); ++i) {
    if (!optional[i]) required = i + 1;
  }
  return required;
}

// True when the stack from `first` on holds the arguments Args (optional ones at the
// end may be missing).
template <typename... Args>
bool ArgsMatch(lua_State* L, int first) {
  const int given = lua_gettop(L) - first + 1;
  if (given < RequiredCount<Args...>() || given > static_cast<int>(sizeof...(Args))) return false;
  int index = first;
  bool ok = true;
  ((ok = ok && ValueOf<Args>::Is(L, index++)), ...);
  return ok;
}

}  // namespace binding
}  // namespace marl
