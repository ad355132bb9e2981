// The userdata of a bound object (Box) and the process-wide list of boxes still alive.
// A box holds a pointer to its object and the tag of its class; the interpreter owns
// it, and its __gc (Collect) deletes the object. ToObject runs on every method call
// and stays inline.
#pragma once

#include <lua.hpp>

namespace marl {
namespace binding {

// The registry key of a class's metatable and the tag of its boxes: one address per
// bound type, never read or written.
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

// The list's head (Objects.cpp); linked to itself when empty.
extern LiveObject gLiveObjects;

// Runs for every object a script makes.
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
void DeleteLiveObjects();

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
  return box;
}

// The __gc of class T's boxes.
template <typename T>
int Collect(lua_State* L) {
  // Scripts reach __gc through getmetatable and may pass it anything.
  Box<T>* box = ToBox<T>(L, 1);
  if (!box || box->live.next == &box->live) return 0;
  UnlinkLiveObject(&box->live);
  Box<T>::Destroy(&box->live);
  return 0;
}

}  // namespace binding
}  // namespace marl
