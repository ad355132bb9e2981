// The window and the clock, for scripts:
//   pebble.SetTitle(text)
//   pebble.GetWindowSize()      -> width, height in window pixels
//   pebble.SetWindowSize(w, h)  kept to the window's 4:3 shape
//   pebble.SetFullscreen(bool)  the whole desktop, stretched; false when refused
//   pebble.GetTime()            -> seconds since the program started, sub-millisecond
//   pebble.GetFps()             -> frames per second, measured over the last frames
#pragma once

#include <lua.hpp>
#include <string>
#include <tuple>

#include "marl/core/Binding.h"

namespace marl {
namespace pebble {

void SetTitle(const std::string& text);
std::tuple<int, int> GetWindowSize();
binding::Checked<void> SetWindowSize(int width, int height);
bool SetFullscreen(bool is_fullscreen);
double GetTime();
double GetFps();

}  // namespace pebble

void RegisterPebbleWindow(lua_State* L);
}  // namespace marl
