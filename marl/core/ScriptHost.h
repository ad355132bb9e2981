// The single Lua interpreter of the program: its libraries, the script API, the
// wrapper and main scripts, and the calls into the game.
#pragma once

#include <lua.hpp>
#include <string>

namespace marl {

extern lua_State* gLuaState;

// Creates the interpreter (lua/Interpreter.h) and runs the wrapper and "main.lua"; any
// failure ends the program through the host error path, or pauses the game on the
// error screen in development mode.
void LuaInit();
// Closes the interpreter (destroying every script object) and deletes the render layers.
void LuaShutdown();

// Every call into the game below runs under the stuck-script guard (dev/StuckGuard.h):
// a call stuck past its limit in interpreted code is a script error like any other. A
// call stuck in a loop LuaJIT compiled never returns: in development mode the program
// restarts itself (same process, arguments and folder), and LuaInit then loads no game
// but shows that error on the error screen until a save or F12 reloads; outside it the
// program ends through the host error path.

// generic_wrap(loop, dt) in protected mode; a script error ends the program (or, in
// development mode, pauses the game on the error screen).
void CallLoop(int dt);
// A script error is on top of the stack: ends the program through the host error path,
// or in development mode shows it on the error screen and pops it.
void ScriptFailed(lua_State* L);
// The error value on top of the stack as the host reports it: its text (errors need
// not be strings), with the position and arguments of a gl argument error worked in.
std::string ScriptErrorText(lua_State* L);
// Logs that text as "script error: ...", ahead of the crash handler's lines.
void LogScriptError(lua_State* L);
// generic_wrap(render, layer) in protected mode; false with the error on the stack.
// Nothing is called while the game is paused on the error screen.
bool CallRender(int layer);
// When the game defines the global function `name`: calls it with the `num_args`
// values on top of the stack, through generic_wrap as loop is called, in protected
// mode; a script error ends the program as one in loop does. The values are popped.
void CallHandler(const char* name, int num_args);
// Calls the function under the `num_args` values on top of the stack as CallHandler
// calls a handler (a callback a script object holds; `name` says which, for the
// stuck-script guard). Function and values are popped.
void CallScriptFunction(const char* name, int num_args);

void LoadScriptThroughWrapper(lua_State* L, const char* file_name);
// The scripts' print: its arguments through tostring, tab-separated, as one log line.
int HostPrint(lua_State* L);
// Logs the stack, one piece per value; a debugging aid.
void StackDump(lua_State* L);

}  // namespace marl
