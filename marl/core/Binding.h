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
//
// The one include for all of it; the parts live in marl/core/binding/ by concern:
//   Values.h     argument and result values, argument checks
//   Errors.h     wrong arguments, calls without their object, refusals (Checked<R>)
//   Names.h      globals and "table.field" names, the closures trampolines run in
//   Functions.h  free functions and the results of every call
//   Objects.h    boxes (the objects' userdata) and the list of those alive
//   Callbacks.h  Lua functions held by objects (FunctionHolder, HolderBox)
//   Class.h      Class<>: constructors, factories, methods
#pragma once

#include "marl/core/binding/Callbacks.h"
#include "marl/core/binding/Class.h"
#include "marl/core/binding/Errors.h"
#include "marl/core/binding/Functions.h"
#include "marl/core/binding/Names.h"
#include "marl/core/binding/Objects.h"
#include "marl/core/binding/Values.h"
