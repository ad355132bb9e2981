// Internals shared by the SDL2 implementation of the Os operations. Nothing outside
// the os folder (and its tests) includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "marl/vesk/os/Os.h"
#include "marl/vesk/os/Thread.h"

namespace vesk {

constexpr int kOsNumMouseButtons = 8;
constexpr int kOsNumJoystickAxes = 6;
constexpr int kOsNumJoystickHats = 4;
constexpr int kOsNumJoystickButtons = 32;

struct OsWindowData {
  SDL_Window* window = nullptr;
  SDL_GLContext gl_context = nullptr;
  uint32_t window_id = 0;

  // Guards `events`, `records` and `joysticks`.
  Mutex mutex;
  std::vector<OsKeyEvent> events;        // gathered since the last collection
  std::vector<OsInputRecord> records;    // gathered since the last collection of records
  std::vector<SDL_Joystick*> joysticks;  // device numbers are the positions

  bool is_full_screen = false;
  int x = 0, y = 0;           // client-area top-left in screen coordinates
  int width = 0, height = 0;  // client-area size
  bool is_in_focus = false;
  bool focus_changed = false;  // one-shot latch
  bool needs_redraw = true;    // one-shot latch: a window event may have spoiled the picture
  bool is_minimized = false;

  // Pointer as last seen in this window's events, in client coordinates, and the
  // mouse buttons held (bit b for button b).
  int mouse_x = 0, mouse_y = 0;
  unsigned mouse_buttons = 0;
};

// What every sample taken at one moment carries.
struct OsSampleStamp {
  int timestamp = 0;
  unsigned sequence = 0;
  int cursor_x = 0, cursor_y = 0;
  bool is_num_lock_set = false;
  bool is_caps_lock_set = false;
};

// One key or analog sample carrying the stamp.
OsKeyEvent OsMakeSample(VeskKey key, float amount, const OsSampleStamp& stamp);

// Keyboard-device key index for an SDL scancode; -1 (the index of kAnyKey) when the
// scancode maps to no key.
int OsKeyIndexFromScancode(int scancode);

// Mouse button number (0 left, 1 right, 2 middle, 3.. extra) for an SDL button; -1 when
// out of range.
int OsMouseButtonFromSdl(int sdl_button);

// Appends to `events` the samples one SDL input event of `window` yields (keyboard,
// mouse motion, buttons, wheel, joystick axes, hats and buttons), appends the input
// record it makes (text, motion, wheel) to the window's `records` and updates the
// window's pointer tracking. Window events and others are ignored.
void OsTranslateInputEvent(OsWindowData* window, const SDL_Event& event, const OsSampleStamp& stamp,
                           std::vector<OsKeyEvent>* events);

// An SDL axis reading on -1..1.
float OsScaleJoystickAxis(Sint16 value);
// Samples of one joystick control; axis values are already scaled to -1..1.
void OsAppendJoystickAxis(int device, int axis, float value, const OsSampleStamp& stamp,
                          std::vector<OsKeyEvent>* events);
void OsAppendJoystickHat(int device, int hat, int sdl_hat_value, const OsSampleStamp& stamp,
                         std::vector<OsKeyEvent>* events);
void OsAppendJoystickButton(int device, int button, bool is_down, const OsSampleStamp& stamp,
                            std::vector<OsKeyEvent>* events);
// The whole current state of every open joystick of the window.
void OsAppendJoystickStates(OsWindowData* window, const OsSampleStamp& stamp,
                            std::vector<OsKeyEvent>* events);
// Device number of an SDL joystick instance within the window's list, or -1.
int OsJoystickDevice(OsWindowData* window, SDL_JoystickID instance);
void OsCloseJoysticks(OsWindowData* window);

// System-clock milliseconds now, and of an SDL event timestamp.
int OsEventTimeNow();
int OsEventTimeFromTicks(uint32_t ticks);

// Brings up SDL's video subsystem once; false when no display can be opened.
bool OsEnsureVideo();
// Replaces SDL's handling of SIGTERM and SIGINT (OsSignals.cpp).
void OsInstallStopSignals();
// At each pump: the first stop signal closes every window.
void OsHandleStopRequest();
// On X11: a lost display connection ends the process at once with a message.
void OsWatchDisplayConnection();

// The live windows, for routing SDL events by window id.
OsWindowData* OsFindWindow(uint32_t window_id);
std::vector<OsWindowData*> OsAllWindows();

// Window-system notifications; a close request goes to the close-request handler,
// which may destroy the window.
void OsHandleWindowEvent(OsWindowData* window, const SDL_WindowEvent& event);
void OsRequestCloseOfAllWindows();

}  // namespace vesk
