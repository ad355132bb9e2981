// The script position and the arguments of the last gl argument error. The error
// value itself keeps the binding's compatible wording ("incorrect argument to function
// 'gl.Begin'"), which scripts may compare; the host adds the note when it reports the
// error, so that the log and the error screen say where and with what.
#pragma once

#include <lua.hpp>
#include <string>

namespace marl {

// Notes where the running gl function was called from and the values it was called
// with (stack slots 1..argument_count) as `message` is raised.
void NoteGlError(lua_State* L, const char* message, int argument_count);

// `text` (a script error as the host reports it) with the note worked in when it holds
// the noted message: the position before the message and the arguments after it,
// "main.lua:30: incorrect string argument to function 'gl.Begin' (called with 12345)".
// Any other text is returned as it is.
std::string AddGlErrorNote(const std::string& text);

// Forgets the note, when its interpreter closes.
void ForgetGlErrorNote();

// The values at 1..count as a script writes them: numbers, quoted strings, booleans and
// nil, other values by their type; "no arguments" when there are none.
std::string DescribeGlArguments(lua_State* L, int count);

}  // namespace marl
