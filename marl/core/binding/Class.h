// Classes bound to Lua: Class<T>(L, "Name").Constructor<...>().Method(...). An object is
// made by calling the class's name (a constructor, or a factory that may refuse an
// argument) and lives in a Box the interpreter owns; methods are called with the colon
// syntax and named "Name:Method" in errors. The method trampolines run on every call
// from a script and stay inline; the compile-time form Method<&T::Fn> spares a lookup.
#pragma once

#include <lua.hpp>
#include <string>
#include <type_traits>
#include <utility>

#include "marl/core/binding/Callbacks.h"
#include "marl/core/binding/Errors.h"
#include "marl/core/binding/Functions.h"
#include "marl/core/binding/Names.h"
#include "marl/core/binding/Objects.h"
#include "marl/core/binding/Values.h"

namespace marl {
namespace binding {

template <typename T>
constexpr bool kIsHolder = std::is_base_of_v<FunctionHolder, T>;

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
  if constexpr (kIsHolder<T>) {
    const HolderBox holder = PrepareHolderBox(L);
    T* object = Construct<T, Args...>(L, std::index_sequence_for<Args...>{});
    object->AttachBox(holder);
    box->object = object;
  } else {
    box->object = Construct<T, Args...>(L, std::index_sequence_for<Args...>{});
  }
  return 1;
}

// Calls the factory in the closure with the script's arguments, after the box when the
// factory makes a holder.
template <typename T, bool kTakesBox, typename... Args, size_t... I>
Checked<T*> CallFactory([[maybe_unused]] lua_State* L, [[maybe_unused]] const HolderBox& holder,
                        std::index_sequence<I...>) {
  if constexpr (kTakesBox) {
    const auto make = UpvalueFunction<Checked<T*> (*)(const HolderBox&, Args...)>(L);
    return make(holder, ValueOf<Args>::Get(L, static_cast<int>(I) + 1)...);
  } else {
    const auto make = UpvalueFunction<Checked<T*> (*)(Args...)>(L);
    return make(ValueOf<Args>::Get(L, static_cast<int>(I) + 1)...);
  }
}

// Like the constructor, for objects whose making may refuse an argument (a file that
// does not exist, say): the refusal is raised after the call and leaves the handle empty.
template <typename T, bool kTakesBox, typename... Args>
int FactoryTrampoline(lua_State* L) {
  if (!ArgsMatch<Args...>(L, 1)) return RaiseArgsMismatch<Args...>(L, 1, lua_upvalueindex(2));
  lua_settop(L, static_cast<int>(sizeof...(Args)));  // as in ConstructorTrampoline
  Box<T>* box = PushEmptyBox<T>(L);
  HolderBox holder;
  if constexpr (kTakesBox) holder = PrepareHolderBox(L);
  const Checked<T*> made = CallFactory<T, kTakesBox, Args...>(L, holder, std::index_sequence_for<Args...>{});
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
    static_assert(!kIsHolder<T>, "a holder's factory takes the HolderBox first, for the object it makes");
    PushClosure(L_, &FactoryTrampoline<T, false, Args...>, name_.c_str(), make);
    SetNamed(L_, name_.c_str());
    return *this;
  }

  // The same for a holder: `make` builds the object into the box it is given.
  template <typename... Args>
  Class& Factory(Checked<T*> (*make)(const HolderBox&, Args...)) {
    static_assert(kIsHolder<T>, "only a holder's factory takes a HolderBox");
    PushClosure(L_, &FactoryTrampoline<T, true, Args...>, name_.c_str(), make);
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
