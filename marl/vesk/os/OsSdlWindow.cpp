// Windows with an OpenGL compatibility context, their geometry and focus latch.
#include <algorithm>
#include <memory>

#include "marl/vesk/graphics/Icon.h"
#include "marl/vesk/util/Utf8.h"
#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

std::vector<OsWindowData*> gWindows;
void (*gCloseRequestHandler)(OsWindowData*) = nullptr;

void SetPixelFormat(int stencil_bits) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, std::max(stencil_bits, 0));
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// Switches the window's full-screen mode to exactly width x height; false when the
// display offers no such mode.
bool SetFullScreenMode(SDL_Window* window, int width, int height) {
  for (const std::pair<int, int>& size : Os::GetFullScreenModes()) {
    if (size.first != width || size.second != height) continue;
    SDL_DisplayMode wanted = {0, width, height, 0, nullptr};
    SDL_DisplayMode closest;
    if (!SDL_GetClosestDisplayMode(0, &wanted, &closest)) return false;
    return SDL_SetWindowDisplayMode(window, &closest) == 0;
  }
  return false;
}

void RequestClose(OsWindowData* window) {
  if (gCloseRequestHandler) gCloseRequestHandler(window);
}

}  // namespace

OsWindowData* OsFindWindow(uint32_t window_id) {
  for (OsWindowData* window : gWindows) {
    if (window->window_id == window_id) return window;
  }
  return nullptr;
}

std::vector<OsWindowData*> OsAllWindows() { return gWindows; }

void Os::SetCloseRequestHandler(void (*handler)(OsWindowData*)) { gCloseRequestHandler = handler; }

OsWindowData* Os::CreateWindow(const std::string& title, int x, int y, int width, int height,
                               bool is_full_screen, int stencil_bits, const Image* icon, bool is_resizable) {
  if (width <= 0 || height <= 0 || !OsEnsureVideo()) return nullptr;
  SetPixelFormat(stencil_bits);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  int position_x = x, position_y = y;
  if (x == -1 && y == -1) {
    position_x = position_y = SDL_WINDOWPOS_UNDEFINED;
  } else if (is_full_screen) {
    position_x = position_y = 0;
  }
  if (is_full_screen) {
    flags |= SDL_WINDOW_FULLSCREEN;
  } else if (is_resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }

  OsWindowData* data = new OsWindowData;
  data->window =
      SDL_CreateWindow(ToValidUtf8(title).c_str(), position_x, position_y, width, height, flags);
  if (!data->window) {
    DestroyWindow(data);
    return nullptr;
  }
  data->window_id = SDL_GetWindowID(data->window);
  gWindows.push_back(data);
  if (icon) SetIcon(data, icon);
  if (is_full_screen) {
    if (!SetFullScreenMode(data->window, width, height)) {
      DestroyWindow(data);
      return nullptr;
    }
    data->is_full_screen = true;
  }
  data->gl_context = SDL_GL_CreateContext(data->window);
  if (!data->gl_context || SDL_GL_MakeCurrent(data->window, data->gl_context) != 0) {
    DestroyWindow(data);
    return nullptr;
  }
  SDL_ShowWindow(data->window);
  SDL_RaiseWindow(data->window);
  SDL_SetWindowInputFocus(data->window);
  SDL_GetWindowPosition(data->window, &data->x, &data->y);
  data->width = width;
  data->height = height;
  // Showing the window activated it.
  data->is_in_focus = true;
  data->focus_changed = true;
  RefreshJoysticks(data);
  return data;
}

void Os::DestroyWindow(OsWindowData* window) {
  if (!window) return;
  gWindows.erase(std::remove(gWindows.begin(), gWindows.end(), window), gWindows.end());
  OsCloseJoysticks(window);
  if (window->gl_context) SDL_GL_DeleteContext(window->gl_context);
  // SDL puts the desktop mode back when a full-screen window goes.
  if (window->window) SDL_DestroyWindow(window->window);
  delete window;
}

void Os::WindowThink(OsWindowData*) {}

bool Os::IsWindowMinimized(OsWindowData* window) { return window->is_minimized; }

void Os::GetWindowFocusState(OsWindowData* window, bool* is_in_focus, bool* focus_changed) {
  *is_in_focus = window->is_in_focus;
  *focus_changed = window->focus_changed;
  window->focus_changed = false;
}

bool Os::TakeWindowRedrawRequest(OsWindowData* window) {
  bool needs_redraw = window->needs_redraw;
  window->needs_redraw = false;
  return needs_redraw;
}

void Os::GetWindowPosition(OsWindowData* window, int* x, int* y) {
  *x = window->x;
  *y = window->y;
}

void Os::GetWindowSize(OsWindowData* window, int* width, int* height) {
  *width = window->width;
  *height = window->height;
}

void Os::SetWindowSize(OsWindowData* window, int width, int height) {
  if (window->window) SDL_SetWindowSize(window->window, width, height);
  window->width = width;
  window->height = height;
}

void Os::SetTitle(OsWindowData* window, const std::string& title) {
  // X11 takes the title as UTF-8; other bytes make libX11 misbehave.
  if (window->window) SDL_SetWindowTitle(window->window, ToValidUtf8(title).c_str());
}

bool Os::SetDesktopFullScreen(OsWindowData* window, bool is_full_screen) {
  if (!window->window) return false;
  if (SDL_SetWindowFullscreen(window->window, is_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    return false;
  SDL_GetWindowSize(window->window, &window->width, &window->height);
  return true;
}

// SDL copies the icon, so the picture goes at once. SDL2 cannot take an icon away
// again: a null image leaves the current one.
void Os::SetIcon(OsWindowData* window, const Image* icon) {
  if (!window->window || !icon) return;
  std::unique_ptr<Image> picture(CreateIconImage(*icon));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture->GetPixels(), kIconSize, kIconSize, 32,
                                                            kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window->window, surface);
  SDL_FreeSurface(surface);
}

void Os::SwapBuffers(OsWindowData* window) {
  if (window->window) SDL_GL_SwapWindow(window->window);
}

void Os::EnableSwapSync(bool is_enabled) {
  // Not every driver can pace swaps (Mesa under Xvfb cannot); that is no error.
  SDL_GL_SetSwapInterval(is_enabled ? 1 : 0);
}

// Window-system notifications of one window. Geometry and focus change only here and
// in SetWindowSize.
void OsHandleWindowEvent(OsWindowData* window, const SDL_WindowEvent& event) {
  // Exposure above all: the X server may have thrown the shown picture away.
  window->needs_redraw = true;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      RequestClose(window);  // may destroy the window
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // SDL minimises a full-screen window that loses focus and restores the desktop mode.
      window->is_in_focus = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      window->focus_changed = true;
      return;
    case SDL_WINDOWEVENT_MOVED:
      window->x = event.data1;
      window->y = event.data2;
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!window->is_minimized) {
        window->width = event.data1;
        window->height = event.data2;
      }
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      window->is_minimized = true;
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      window->is_minimized = false;
      if (window->window) SDL_GetWindowSize(window->window, &window->width, &window->height);
      return;
    default:
      return;
  }
}

void OsRequestCloseOfAllWindows() {
  // A handler may destroy any window, so each is looked up again before its turn.
  std::vector<uint32_t> ids;
  for (OsWindowData* window : gWindows) ids.push_back(window->window_id);
  for (uint32_t id : ids) {
    if (OsWindowData* window = OsFindWindow(id)) RequestClose(window);
  }
}

}  // namespace vesk
