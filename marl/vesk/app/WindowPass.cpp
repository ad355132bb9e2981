// The window's operating-system half: creating and destroying the OS window with its
// OpenGL context, and the per-frame pass.
#include <algorithm>
#include <cmath>

#include "marl/vesk/base/GlContextHooks.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/WindowGl.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/os/Os.h"

namespace vesk {
namespace {

// The engine clock when the system object exists (it always does in the program).
int EngineTime() { return system() ? system()->GetTime() : Os::GetTime(); }

}  // namespace

// Returns true when the window now has the requested parameters, including when it already had
// them and nothing was done. A differing request destroys the open window first. If the new one
// cannot be made, the previous window is brought back and the result is false, although a usable
// window exists.
bool VeskWindow::Create(int new_width, int new_height, bool new_fullscreen,
                        const VeskWindowSettings& new_settings) {
  ChooseValidSize(&new_width, &new_height);
  if (is_created && new_width == width && new_height == height && new_fullscreen == is_fullscreen &&
      new_settings == settings) {
    return true;
  }
  bool was_open = is_created;
  is_new_window = true;
  Destroy();
  is_desktop_fullscreen = false;
  os_data_ = Os::CreateWindow(title, windowed_x, windowed_y, new_width, new_height, new_fullscreen,
                              new_settings.stencil_bits, icon, new_settings.is_resizable);
  bool is_new = os_data_ != nullptr;
  if (!is_new) {
    if (!was_open) return false;
    // The new parameters failed: bring the previous window back.
    os_data_ = Os::CreateWindow(title, windowed_x, windowed_y, width, height, is_fullscreen,
                                settings.stencil_bits, icon, settings.is_resizable);
    VESK_ASSERT(os_data_ != 0);
  } else {
    width = new_width;
    height = new_height;
  }
  // Runs for a restored window too: Destroy released every object with the old context, so both
  // kinds of window start from a fresh one.
  InitGlState();
  RecreateAllGlObjects();
  is_created = true;
  MarkRedraw();
  // Only a window made with the new parameters takes them over; a restored one keeps the old mode
  // and settings.
  if (is_new) {
    is_in_focus = true;
    is_minimized = false;
    is_fullscreen = new_fullscreen;
    settings = new_settings;
  }
  return is_new;
}

void VeskWindow::InitGlState() const { InitWindowGl(width, height); }

void VeskWindow::Destroy() {
  if (!is_created) return;
  MarkRedraw();
  // Both releases need the OpenGL context, so they come before the OS window is destroyed.
  ReleaseWindowGl();
  ReleaseAllGlObjects();
  Os::DestroyWindow(os_data_);
  os_data_ = nullptr;
  is_created = false;
}

void VeskWindow::SetTitle(const std::string& new_title) {
  if (new_title != title && is_created) Os::SetTitle(os_data_, new_title);
  title = new_title;
}

bool VeskWindow::SetDesktopFullScreen(bool is_full_screen) {
  if (!is_created || is_fullscreen) return false;
  if (is_full_screen == is_desktop_fullscreen) return true;
  if (is_full_screen) {
    // Saved before the switch, because Think later overwrites width and height with the desktop's
    // size.
    windowed_width = width;
    windowed_height = height;
  }
  if (!Os::SetDesktopFullScreen(os_data_, is_full_screen)) return false;
  is_desktop_fullscreen = is_full_screen;
  // Not every window manager (nor the lack of one) gives the old size back.
  if (!is_full_screen) Os::SetWindowSize(os_data_, windowed_width, windowed_height);
  return true;
}

// Only asks the operating system. The width and height fields are left alone here; Think compares
// them with the real client size on its next pass.
void VeskWindow::Resize(int new_width, int new_height) {
  if (!is_created || is_fullscreen || is_desktop_fullscreen) return;
  ChooseValidSize(&new_width, &new_height);
  Os::SetWindowSize(os_data_, new_width, new_height);
}

void VeskWindow::RequestScreenshot(std::function<void(const Image&)> done) { screenshot_done_ = std::move(done); }

// The request is emptied before the callback runs, so a callback that asks for another screenshot
// does not lose it.
void VeskWindow::TakeScreenshot() {
  std::function<void(const Image&)> done = std::move(screenshot_done_);
  screenshot_done_ = nullptr;
  Image image(width, height, 24);
  ReadWindowPicture(&image);
  done(image);
}

void VeskWindow::SetIcon(const Image* new_icon) {
  if (new_icon != icon && is_created) Os::SetIcon(os_data_, new_icon);
  icon = new_icon;
}

// Only records the wish; Think applies it once, on its next pass with an open window.
void VeskWindow::SetVSync(bool is_enabled) {
  if (is_enabled == is_vsync_requested) return;
  is_vsync_requested = is_enabled;
  is_vsync_applied = false;
}

// Clamps the shape first, then finds a size of that shape with about the requested area. With the
// default settings, 1000 x 100 has ratio 10, which is cut to 1 / 0.225 = 4.44. The height is
// raised to 128, and the area of 128000 then gives 754 x 170.
void VeskWindow::ChooseValidSize(int* w, int* h) const {
  // A degenerate request keeps a square shape rather than dividing by zero.
  float ratio = *w > 0 && *h > 0 ? static_cast<float>(*w) / static_cast<float>(*h) : 1.0f;
  if (settings.min_aspect_ratio > ratio) ratio = settings.min_aspect_ratio;
  if (settings.min_inverse_aspect_ratio > 1 / ratio) ratio = 1 / settings.min_inverse_aspect_ratio;
  *w = std::max(*w, settings.min_width);
  *h = std::max(*h, settings.min_height);
  // With s the root of the ratio, the sides are e * s and e / s: their quotient is the ratio and
  // their product is e squared. The value m is the smallest e at which both sides reach their
  // minimums.
  float s = std::sqrt(ratio);
  float m = std::max(settings.min_width / s, settings.min_height * s);
  float e = std::max(m, std::sqrt(static_cast<float>(*w) * static_cast<float>(*h)));
  *w = static_cast<int>(e * s + 0.5f);
  *h = static_cast<int>(e / s + 0.5f);
}

// Runs one pass: OS events, size and focus, then frames, input, layout and pings, and finally
// drawing. Returns the time spent in SwapBuffers, or 0 when the pass swaps nothing.
int VeskWindow::Think(int dt) {
  if (!is_created) return 0;
  if (!is_vsync_applied) {
    Os::EnableSwapSync(is_vsync_requested);
    is_vsync_applied = true;
  }
  Os::WindowThink(os_data_);
  if (Os::TakeWindowRedrawRequest(os_data_)) MarkRedraw();

  int os_width = 0, os_height = 0;
  Os::GetWindowSize(os_data_, &os_width, &os_height);
  if (os_width != width || os_height != height) {
    int valid_width = os_width, valid_height = os_height;
    // The desktop's shape is not ours to choose.
    if (!is_desktop_fullscreen) ChooseValidSize(&valid_width, &valid_height);
    // The corrected size is requested from the OS, while the viewport and client size take it at
    // once without waiting for the answer.
    if (valid_width != os_width || valid_height != os_height)
      Os::SetWindowSize(os_data_, valid_width, valid_height);
    SetWindowViewport(valid_width, valid_height);
    SetClientSize(valid_width, valid_height);
  }

  bool is_active = false, activation_changed = false;
  Os::GetWindowFocusState(os_data_, &is_active, &activation_changed);
  SetActivation(is_active, activation_changed);
  is_minimized = Os::IsWindowMinimized(os_data_);
  // Remembered so that a window created again opens at the same place.
  if (!is_fullscreen) Os::GetWindowPosition(os_data_, &windowed_x, &windowed_y);

  ThinkFrames(dt);
  // A frame may have closed the window while thinking; the rest of the pass then runs
  // without the OS window.
  if (is_created) input_->Think(is_new_window || !is_in_focus || activation_changed, dt);
  is_new_window = false;
  LayOutFrames();
  HandlePings();
  is_pass_drawn_ = false;
  // Returning before ClearRedraw keeps a pending mark, so a minimized window is drawn once it is
  // restored.
  if (is_minimized || !is_created) return 0;
  // The picture on screen is this one already: neither draw nor swap.
  if (!IsRedrawNeeded() && !screenshot_done_) return 0;

  ClearRedraw();
  Render();
  if (!is_created) return 0;
  // Must come before the swap, which leaves the back buffer undefined.
  if (screenshot_done_) TakeScreenshot();
  int t0 = EngineTime();
  Os::SwapBuffers(os_data_);
  is_pass_drawn_ = true;
  return EngineTime() - t0;
}

void VeskWindow::Render() const {
  BeginWindowPicture(width, height, settings.stencil_bits > 0);
  RenderFrames();
  EndWindowPicture();
}

}  // namespace vesk
