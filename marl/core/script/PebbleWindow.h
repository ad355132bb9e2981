// The window and the clock, for scripts:
//   pebble.SetTitle(text)
//   pebble.GetWindowSize()      -> width, height in window pixels
//   pebble.SetFullscreen(bool)  the whole desktop, stretched; false when refused
//   pebble.GetTime()            -> seconds since the program started, sub-millisecond
//   pebble.GetFps()             -> frames per second, measured over the last frames
#pragma once

#include <lua.hpp>
#include <string>
#include <tuple>

namespace marl {
namespace pebble {

void SetTitle(const std::string& text);
std::tuple<int, int> GetWindowSize();
bool SetFullscreen(bool is_fullscreen);
double GetTime();
double GetFps();

}  // namespace pebble

void RegisterPebbleWindow(lua_State* L);
}  // namespace marl
