#include "marl/core/script/PebbleWindow.h"

#include <chrono>

#include "marl/core/Binding.h"
#include "marl/core/Services.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"

namespace marl {
namespace pebble {

namespace {

// Taken when the program starts, not at each load: F12 keeps the clock running.
const std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();

}  // namespace

void SetTitle(const std::string& text) { window()->SetTitle(text); }

std::tuple<int, int> GetWindowSize() { return {window()->GetWidth(), window()->GetHeight()}; }

binding::Checked<void> SetWindowSize(int width, int height) {
  // A larger window costs the software renderer seconds a frame (its buffers alone
  // take 64 MB each at 4096 x 4096).
  const int kLargest = 4096;
  if (width < 1 || width > kLargest) return binding::Refuse<void>(1, "not a window width");
  if (height < 1 || height > kLargest) return binding::Refuse<void>(2, "not a window height");
  window()->Resize(width, height);
  return {};
}

bool SetFullscreen(bool is_fullscreen) { return window()->SetDesktopFullScreen(is_fullscreen); }

double GetTime() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count(); }

double GetFps() { return system()->GetFps(); }

}  // namespace pebble

void RegisterPebbleWindow(lua_State* L) {
  binding::RegisterFunction(L, "pebble.SetTitle", &pebble::SetTitle);
  binding::RegisterFunction(L, "pebble.GetWindowSize", &pebble::GetWindowSize);
  binding::RegisterFunction(L, "pebble.SetWindowSize", &pebble::SetWindowSize);
  binding::RegisterFunction(L, "pebble.SetFullscreen", &pebble::SetFullscreen);
  binding::RegisterFunction(L, "pebble.GetTime", &pebble::GetTime);
  binding::RegisterFunction(L, "pebble.GetFps", &pebble::GetFps);
}

}  // namespace marl
