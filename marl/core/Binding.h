// A small binding of C++ functions and classes to Lua: free functions as globals or
// as fields of a global table ("pebble.GetTime"), classes constructed by calling their
// name, methods with the colon syntax, objects owned by the interpreter (deleted by
// __gc). Arguments are int, float, double, bool and strings (std::string, or
// std::string_view for no copy); trailing std::optional arguments may be left out or
// nil. A function returns nothing, one value, a std::tuple of values or an
// std::optional (nil when empty). A wrong count or type is a Lua error naming the
// function, and so is a value the function refuses (it returns Checked<R>). Lua
// functions and tables may be passed as arguments (LuaFunction, LuaTable); an object
// that derives from FunctionHolder keeps functions for its life (callbacks).
#pragma once

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace marl {
namespace binding {

// Filled before raising, so that lua_error unwinds no C++ object with a destructor.
struct CallError {
  char text[512];
};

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

// The errors are formatted and raised out of line, so that the trampolines, run on
// every call, keep no message buffer in their frames.
template <typename... Args>
[[gnu::noinline, gnu::cold]] int RaiseArgsMismatch(lua_State* L, int first, int name_index) {
  CallError error;
  DescribeArgsMismatch<Args...>(L, first, name_index, &error);
  return luaL_error(L, "%s", error.text);
}

[[gnu::noinline, gnu::cold]] inline int RaiseNoObject(lua_State* L, int name_index) {
  CallError error;
  snprintf(error.text, sizeof(error.text), "%s: called without its object (use the colon syntax)",
           lua_tostring(L, name_index));
  return luaL_error(L, "%s", error.text);
}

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
inline void QuoteText(const char* text, size_t length, char* out, size_t size) {
  size_t used = 0;
  for (size_t i = 0; text && i < length && used + 5 < size; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '\'') {
      out[used++] = '\\';
      out[used++] = static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out[used++] = static_cast<char>(c);
    } else {
      used += static_cast<size_t>(snprintf(out + used, size - used, "\\%03u", c));
    }
  }
  out[used] = '\0';
}

// The string at `index` quoted as QuoteText does.
inline void QuoteArgument(lua_State* L, int index, char* out, size_t size) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  QuoteText(text, length, out, size);
}

[[gnu::noinline, gnu::cold]] inline int RaiseRefusal(lua_State* L, int first, int name_index, int argument,
                                                     const char* reason, const char* detail = nullptr) {
  CallError error;
  char quoted[128];
  const int index = first + argument - 1;
  // A table or function argument has no text of its own to quote.
  const bool has_text =
      detail != nullptr || lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER;
  if (detail)
    QuoteText(detail, strlen(detail), quoted, sizeof(quoted));
  else
    QuoteArgument(L, index, quoted, sizeof(quoted));
  // The reason with each "<value>" replaced; copied by hand, never used as a format.
  char said[160];
  const char kToken[] = "<value>";
  size_t used = 0;
  for (const char* p = reason; *p && used + 1 < sizeof(said);) {
    if (strncmp(p, kToken, sizeof(kToken) - 1) == 0) {
      for (const char* q = quoted; *q && used + 1 < sizeof(said);) said[used++] = *q++;
      p += sizeof(kToken) - 1;
    } else {
      said[used++] = *p++;
    }
  }
  said[used] = '\0';
  if (has_text)
    snprintf(error.text, sizeof(error.text), "%s: bad argument #%d (%s '%s')", lua_tostring(L, name_index),
             argument, said, quoted);
  else
    snprintf(error.text, sizeof(error.text), "%s: bad argument #%d (%s)", lua_tostring(L, name_index),
             argument, said);
  return luaL_error(L, "%s", error.text);
}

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

// Pops the value on top into `name`: a global, or for "table.field" a field of the
// global table, which is made when it does not exist yet.
inline void SetNamed(lua_State* L, const char* name) {
  const char* dot = strchr(name, '.');
  if (!dot) {
    lua_setglobal(L, name);
    return;
  }
  lua_pushlstring(L, name, static_cast<size_t>(dot - name));
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlstring(L, name, static_cast<size_t>(dot - name));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
  }
  lua_insert(L, -2);
  lua_setfield(L, -2, dot + 1);
  lua_pop(L, 1);
}

template <typename Fn>
void PushClosure(lua_State* L, lua_CFunction trampoline, const char* name, Fn fn) {
  void* slot = lua_newuserdata(L, sizeof(Fn));
  memcpy(slot, &fn, sizeof(Fn));
  lua_pushstring(L, name);
  lua_pushcclosure(L, trampoline, 2);
}

template <typename Fn>
Fn UpvalueFunction(lua_State* L) {
  Fn fn;
  memcpy(&fn, lua_touserdata(L, lua_upvalueindex(1)), sizeof(Fn));
  return fn;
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

// The registry key of a class's metatable: one address per bound type.
template <typename T>
struct ClassKey {
  static char key;
};
template <typename T>
char ClassKey<T>::key;

// Every box a class made and its collector has not yet taken, in a list that runs
// through the boxes themselves (no allocation). DeleteLiveObjects empties it without
// running Lua, for an interpreter that can no longer be closed. One interpreter at a
// time holds boxes.
struct LiveObject {
  LiveObject* prev;
  LiveObject* next;
  void (*destroy)(LiveObject*);
};

inline LiveObject gLiveObjects = {&gLiveObjects, &gLiveObjects, nullptr};

inline void LinkLiveObject(LiveObject* live, void (*destroy)(LiveObject*)) {
  live->destroy = destroy;
  live->prev = &gLiveObjects;
  live->next = gLiveObjects.next;
  gLiveObjects.next->prev = live;
  gLiveObjects.next = live;
}

inline void UnlinkLiveObject(LiveObject* live) {
  live->prev->next = live->next;
  live->next->prev = live->prev;
  live->prev = live->next = live;
}

// Deletes the object of every box still alive and leaves the boxes empty.
inline void DeleteLiveObjects() {
  while (gLiveObjects.next != &gLiveObjects) {
    LiveObject* live = gLiveObjects.next;
    UnlinkLiveObject(live);
    live->destroy(live);
  }
}

// The userdata of a bound object. The tag says which class it holds; a script cannot
// write the bytes of a userdata, so only PushEmptyBox makes a box with a class's tag.
template <typename T>
struct Box {
  LiveObject live;  // first, so that a LiveObject* is the box's address
  const char* tag;
  T* object;

  static void Destroy(LiveObject* live) {
    Box* box = reinterpret_cast<Box*>(live);
    T* object = box->object;
    box->object = nullptr;
    delete object;
  }
};

// The box of class T at `index`, or null. Checking the box's size and tag takes fewer
// calls into Lua than comparing metatables: this runs on every method call. A light
// userdata has length 0, so it never passes for a box.
template <typename T>
Box<T>* ToBox(lua_State* L, int index) {
  Box<T>* box = static_cast<Box<T>*>(lua_touserdata(L, index));
  if (box == nullptr || lua_objlen(L, index) != sizeof(Box<T>)) return nullptr;
  return box->tag == &ClassKey<T>::key ? box : nullptr;
}

// The object behind a userdata of class T at `index`, or null.
template <typename T>
T* ToObject(lua_State* L, int index) {
  const Box<T>* box = ToBox<T>(L, index);
  return box ? box->object : nullptr;
}

template <typename T>
int Collect(lua_State* L) {
  // Scripts reach __gc through getmetatable and may pass it anything.
  Box<T>* box = ToBox<T>(L, 1);
  if (!box || box->live.next == &box->live) return 0;
  UnlinkLiveObject(&box->live);
  Box<T>::Destroy(&box->live);
  return 0;
}

// The registry keys of the holders' tables.
struct HolderKeys {
  static inline char by_serial;  // serial -> userdata, weak values
  static inline char anchored;   // serial -> userdata, kept alive
};

// The box a holder is being built into, taken by FunctionHolder's constructor.
struct PendingHolder {
  lua_State* L = nullptr;
  unsigned serial = 0;
};
inline PendingHolder& PendingHolderBox() {
  static PendingHolder pending;
  return pending;
}

// Pushes the registry table under `key`, made on first use (weak values when asked).
inline void PushHolderTable(lua_State* L, char* key, bool is_weak) {
  lua_pushlightuserdata(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  if (is_weak) {
    lua_newtable(L);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
  }
  lua_pushlightuserdata(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// An object that keeps Lua functions for its life. They live in the environment table
// of the object's userdata, so they are collected with it even when they refer back to
// the object (a registry reference would keep such a pair alive for ever). The object
// finds its userdata again by a serial number, through a weak table: once the userdata
// is collected, or the interpreter closed, the serial finds nothing. Objects built
// outside a box (serial 0) hold nothing.
class FunctionHolder {
 public:
  FunctionHolder() {
    PendingHolder& pending = PendingHolderBox();
    L_ = pending.L;
    serial_ = pending.serial;
    pending = PendingHolder();
  }
  virtual ~FunctionHolder() = default;
  FunctionHolder(const FunctionHolder&) = delete;
  FunctionHolder& operator=(const FunctionHolder&) = delete;

  unsigned GetHolderSerial() const { return serial_; }

  // Keeps the function under `slot`, replacing the one there.
  void Hold(const char* slot, const LuaFunction& function) {
    if (serial_ == 0 || function.L != L_ || !PushOwnBox()) return;
    lua_getfenv(L_, -1);
    lua_pushvalue(L_, function.index);
    lua_setfield(L_, -2, slot);
    lua_pop(L_, 2);
  }

  // While anchored the object lives on even when no script holds it (a dialog that
  // waits for its answer). The interpreter's closing collects it all the same.
  void SetAnchored(bool is_anchored) {
    if (serial_ == 0) return;
    PushHolderTable(L_, &HolderKeys::anchored, false);
    lua_pushnumber(L_, serial_);
    if (!is_anchored || !PushOwnBox()) lua_pushnil(L_);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
  }

 private:
  // Pushes the object's userdata and returns true, or pushes nothing.
  bool PushOwnBox() {
    PushHolderTable(L_, &HolderKeys::by_serial, true);
    lua_pushnumber(L_, serial_);
    lua_rawget(L_, -2);
    lua_remove(L_, -2);
    if (lua_isuserdata(L_, -1)) return true;
    lua_pop(L_, 1);
    return false;
  }

  lua_State* L_ = nullptr;
  unsigned serial_ = 0;
};

// Pushes the function held under `slot` by the object with that serial and returns
// true; pushes nothing and returns false when the object is gone or holds none there.
inline bool PushHeldFunction(lua_State* L, unsigned serial, const char* slot) {
  PushHolderTable(L, &HolderKeys::by_serial, true);
  lua_pushnumber(L, serial);
  lua_rawget(L, -2);
  lua_remove(L, -2);
  if (!lua_isuserdata(L, -1)) {
    lua_pop(L, 1);
    return false;
  }
  lua_getfenv(L, -1);
  lua_getfield(L, -1, slot);
  lua_remove(L, -2);
  lua_remove(L, -2);
  if (lua_isfunction(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

// Gives the box on top of the stack an environment table for the functions and a
// serial, which the holder about to be built takes.
inline void PrepareHolderBox(lua_State* L) {
  static unsigned next_serial = 0;
  const unsigned serial = ++next_serial;
  lua_newtable(L);
  lua_setfenv(L, -2);
  PushHolderTable(L, &HolderKeys::by_serial, true);
  lua_pushnumber(L, serial);
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  PendingHolderBox() = PendingHolder{L, serial};
}

// Pushes an empty box of class T, for the object to be built into.
template <typename T>
Box<T>* PushEmptyBox(lua_State* L) {
  Box<T>* box = static_cast<Box<T>*>(lua_newuserdata(L, sizeof(Box<T>)));
  box->tag = &ClassKey<T>::key;
  box->object = nullptr;
  lua_pushlightuserdata(L, &ClassKey<T>::key);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_setmetatable(L, -2);
  LinkLiveObject(&box->live, &Box<T>::Destroy);
  if constexpr (std::is_base_of_v<FunctionHolder, T>) PrepareHolderBox(L);
  return box;
}

template <typename T, typename... Args, size_t... I>
T* Construct([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
  return new T(ValueOf<Args>::Get(L, static_cast<int>(I) + 1)...);
}

// The handle comes first and the object is built into it: allocating the handle may
// run the collector and a finaliser that raises, and nothing may be built by then
// that no handle owns (the scene objects place themselves in the scene).
template <typename T, typename... Args>
int ConstructorTrampoline(lua_State* L) {
  if (!ArgsMatch<Args...>(L, 1)) return RaiseArgsMismatch<Args...>(L, 1, lua_upvalueindex(1));
  // Optional arguments left out become nils, so that the handle pushed next is not
  // read as one of them.
  lua_settop(L, static_cast<int>(sizeof...(Args)));
  Box<T>* box = PushEmptyBox<T>(L);
  box->object = Construct<T, Args...>(L, std::index_sequence_for<Args...>{});
  PendingHolderBox() = PendingHolder();
  return 1;
}

template <typename T, typename... Args, size_t... I>
Checked<T*> CallFactory([[maybe_unused]] lua_State* L, Checked<T*> (*make)(Args...),
                        std::index_sequence<I...>) {
  return make(ValueOf<Args>::Get(L, static_cast<int>(I) + 1)...);
}

// Like the constructor, for objects whose making may refuse an argument (a file that
// does not exist, say): the refusal is raised after the call and leaves the handle empty.
template <typename T, typename... Args>
int FactoryTrampoline(lua_State* L) {
  if (!ArgsMatch<Args...>(L, 1)) return RaiseArgsMismatch<Args...>(L, 1, lua_upvalueindex(2));
  lua_settop(L, static_cast<int>(sizeof...(Args)));  // as in ConstructorTrampoline
  Box<T>* box = PushEmptyBox<T>(L);
  const Checked<T*> made =
      CallFactory<T>(L, UpvalueFunction<Checked<T*> (*)(Args...)>(L), std::index_sequence_for<Args...>{});
  // A refusing factory built no holder to take the box's serial.
  PendingHolderBox() = PendingHolder();
  if (made.reason)
    return RaiseRefusal(L, 1, lua_upvalueindex(2), made.refused_argument, made.reason, made.detail);
  box->object = made.value;
  return 1;
}

template <typename T, typename Member, typename R, typename... Args, size_t... I>
int CallMember([[maybe_unused]] lua_State* L, T* object, Member fn, std::index_sequence<I...>) {
  return PushResult<R>(L, 2,
                       [&] { return (object->*fn)(ValueOf<Args>::Get(L, static_cast<int>(I) + 2)...); });
}

// Checks the object and the arguments, then calls fn. The closure's second upvalue is
// the "Class:Method" name.
template <typename T, typename Member, typename R, typename... Args>
int CallMethod(lua_State* L, Member fn) {
  T* object = ToObject<T>(L, 1);
  if (!object) return RaiseNoObject(L, lua_upvalueindex(2));
  if (!ArgsMatch<Args...>(L, 2)) return RaiseArgsMismatch<Args...>(L, 2, lua_upvalueindex(2));
  return CallMember<T, Member, R, Args...>(L, object, fn, std::index_sequence_for<Args...>{});
}

// The member function is the closure's first upvalue.
template <typename T, typename Member, typename R, typename... Args>
int MethodTrampoline(lua_State* L) {
  return CallMethod<T, Member, R, Args...>(L, UpvalueFunction<Member>(L));
}

// The member function is a template argument, which spares a lookup on every call.
template <typename T, auto Fn, typename R, typename... Args>
int FixedMethodTrampoline(lua_State* L) {
  return CallMethod<T, decltype(Fn), R, Args...>(L, Fn);
}

// Binds class T under `name`, a global or "table.Name":
// Class<T>(L, "Name").Constructor<...>().Method(...). Methods are named "Name:Method".
template <typename T>
class Class {
 public:
  Class(lua_State* L, const char* name) : L_(L), name_(name) {
    lua_pushlightuserdata(L_, &ClassKey<T>::key);
    lua_newtable(L_);
    lua_pushcfunction(L_, &Collect<T>);
    lua_setfield(L_, -2, "__gc");
    lua_newtable(L_);
    lua_setfield(L_, -2, "__index");
    lua_rawset(L_, LUA_REGISTRYINDEX);
  }

  template <typename... Args>
  Class& Constructor() {
    lua_pushstring(L_, name_.c_str());
    lua_pushcclosure(L_, &ConstructorTrampoline<T, Args...>, 1);
    SetNamed(L_, name_.c_str());
    return *this;
  }

  // Objects made by `make`, which may refuse an argument instead.
  template <typename... Args>
  Class& Factory(Checked<T*> (*make)(Args...)) {
    PushClosure(L_, &FactoryTrampoline<T, Args...>, name_.c_str(), make);
    SetNamed(L_, name_.c_str());
    return *this;
  }

  template <typename R, typename C, typename... Args>
  Class& Method(const char* name, R (C::*fn)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base");
    return AddMethod(name, &MethodTrampoline<T, R (C::*)(Args...), R, Args...>, fn);
  }

  template <typename R, typename C, typename... Args>
  Class& Method(const char* name, R (C::*fn)(Args...) const) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base");
    return AddMethod(name, &MethodTrampoline<T, R (C::*)(Args...) const, R, Args...>, fn);
  }

  // The same for a method named at compile time, for methods called every frame:
  // .Method<&Sprite::Move>("Move").
  template <auto Fn>
  Class& Method(const char* name) {
    return FixedMethod<Fn>(name, Fn);
  }

 private:
  template <auto Fn, typename R, typename C, typename... Args>
  Class& FixedMethod(const char* name, R (C::*)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base");
    return AddMethod(name, &FixedMethodTrampoline<T, Fn, R, Args...>, Fn);
  }

  template <auto Fn, typename R, typename C, typename... Args>
  Class& FixedMethod(const char* name, R (C::*)(Args...) const) {
    static_assert(std::is_base_of_v<C, T>, "the method must belong to the class or a base");
    return AddMethod(name, &FixedMethodTrampoline<T, Fn, R, Args...>, Fn);
  }

  template <typename Member>
  Class& AddMethod(const char* name, lua_CFunction trampoline, Member fn) {
    lua_pushlightuserdata(L_, &ClassKey<T>::key);
    lua_rawget(L_, LUA_REGISTRYINDEX);
    lua_getfield(L_, -1, "__index");
    std::string full = name_ + ":" + name;
    PushClosure(L_, trampoline, full.c_str(), fn);
    lua_setfield(L_, -2, name);
    lua_pop(L_, 2);
    return *this;
  }

  lua_State* L_;
  std::string name_;
};

}  // namespace binding
}  // namespace marl
