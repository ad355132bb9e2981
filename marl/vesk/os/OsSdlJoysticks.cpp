// Joysticks: enumeration and their axes, hats and buttons as analog and key samples.
#include <algorithm>

#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

// Adds to the vector without clearing it, and leaves it unchanged when the subsystem cannot start.
// Whoever holds the vector must close the handles with CloseAll. A handle's place in it becomes
// the device number, so a skipped device moves the later ones down: if index 0 fails to open,
// SDL's index 1 becomes device 0.
void OpenAllJoysticks(std::vector<SDL_Joystick*>* joysticks) {
  if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
  SDL_JoystickUpdate();
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    // A device that cannot be opened is skipped.
    if (SDL_Joystick* joystick = SDL_JoystickOpen(i)) joysticks->push_back(joystick);
  }
}

void CloseAll(std::vector<SDL_Joystick*>* joysticks) {
  for (SDL_Joystick* joystick : *joysticks) SDL_JoystickClose(joystick);
  joysticks->clear();
}

// Opposite directions held together cancel to 0.
int Sign(bool positive, bool negative) { return (positive ? 1 : 0) - (negative ? 1 : 0); }

}  // namespace

// Sint16 reaches -32768, which divided by 32767 is just below -1, so the lower end is cut to -1;
// 32767 gives exactly 1.
float OsScaleJoystickAxis(Sint16 value) { return std::max(-1.0f, value / 32767.0f); }

void OsAppendJoystickAxis(int device, int axis, float value, const OsSampleStamp& stamp,
                          std::vector<OsKeyEvent>* events) {
  if (axis < 0 || axis >= kOsNumJoystickAxes) return;
  // The stick's second axis grows downwards; its positive key is "up".
  float positive = axis == 1 ? -value : value;
  // Each axis feeds two keys with opposite signs. Axis 1 at -0.5 gives its positive key 0.5 and
  // its negative key -0.5.
  events->push_back(OsMakeSample(VeskKey::GetJoystickAxisPos(axis, device), positive, stamp));
  events->push_back(OsMakeSample(VeskKey::GetJoystickAxisNeg(axis, device), -positive, stamp));
}

void OsAppendJoystickHat(int device, int hat, int sdl_hat_value, const OsSampleStamp& stamp,
                         std::vector<OsKeyEvent>* events) {
  if (hat < 0 || hat >= kOsNumJoystickHats) return;
  // The hat value is a bit mask, so a diagonal sets two directions: right and up together give 1
  // for those two keys and -1 for down and left.
  float up = static_cast<float>(Sign(sdl_hat_value & SDL_HAT_UP, sdl_hat_value & SDL_HAT_DOWN));
  float right = static_cast<float>(Sign(sdl_hat_value & SDL_HAT_RIGHT, sdl_hat_value & SDL_HAT_LEFT));
  events->push_back(OsMakeSample(VeskKey::GetJoystickHatUp(hat, device), up, stamp));
  events->push_back(OsMakeSample(VeskKey::GetJoystickHatRight(hat, device), right, stamp));
  events->push_back(OsMakeSample(VeskKey::GetJoystickHatDown(hat, device), -up, stamp));
  events->push_back(OsMakeSample(VeskKey::GetJoystickHatLeft(hat, device), -right, stamp));
}

void OsAppendJoystickButton(int device, int button, bool is_down, const OsSampleStamp& stamp,
                            std::vector<OsKeyEvent>* events) {
  if (button < 0 || button >= kOsNumJoystickButtons) return;
  events->push_back(OsMakeSample(VeskKey::GetJoystickButton(button, device), is_down ? 1.0f : 0.0f, stamp));
}

// Appends only what is away from rest; a centred axis or hat and a released button leave no
// sample.
void OsAppendJoystickStates(OsWindowData* window, const OsSampleStamp& stamp,
                            std::vector<OsKeyEvent>* events) {
  for (int device = 0; device < static_cast<int>(window->joysticks.size()); ++device) {
    SDL_Joystick* joystick = window->joysticks[device];
    // SDL returns a negative count on failure, which makes the loop run zero times.
    int axes = std::min(SDL_JoystickNumAxes(joystick), kOsNumJoystickAxes);
    for (int axis = 0; axis < axes; ++axis) {
      Sint16 value = SDL_JoystickGetAxis(joystick, axis);
      if (value != 0) OsAppendJoystickAxis(device, axis, OsScaleJoystickAxis(value), stamp, events);
    }
    int hats = std::min(SDL_JoystickNumHats(joystick), kOsNumJoystickHats);
    for (int hat = 0; hat < hats; ++hat) {
      Uint8 value = SDL_JoystickGetHat(joystick, hat);
      if (value != SDL_HAT_CENTERED) OsAppendJoystickHat(device, hat, value, stamp, events);
    }
    int buttons = std::min(SDL_JoystickNumButtons(joystick), kOsNumJoystickButtons);
    for (int button = 0; button < buttons; ++button) {
      if (SDL_JoystickGetButton(joystick, button))
        OsAppendJoystickButton(device, button, true, stamp, events);
    }
  }
}

// Turns SDL's instance id into the position in window->joysticks that the keys use as device
// number. The answer holds only until RefreshJoysticks replaces the list; -1 means this window has
// not opened that device.
int OsJoystickDevice(OsWindowData* window, SDL_JoystickID instance) {
  for (int device = 0; device < static_cast<int>(window->joysticks.size()); ++device) {
    if (SDL_JoystickInstanceID(window->joysticks[device]) == instance) return device;
  }
  return -1;
}

void OsCloseJoysticks(OsWindowData* window) {
  window->mutex.Acquire();
  CloseAll(&window->joysticks);
  window->mutex.Release();
}

void Os::RefreshJoysticks(OsWindowData* window) {
  window->mutex.Acquire();
  std::vector<SDL_Joystick*> found;
  OpenAllJoysticks(&found);
  // With an unchanged count the devices in use stay.
  if (found.size() == window->joysticks.size()) {
    // SDL counts the opens of each device, so this undoes only the opens just made and the
    // window's own handles stay valid.
    CloseAll(&found);
  } else {
    // The new handles are already open here, so a device present in both lists is never fully
    // closed in between.
    CloseAll(&window->joysticks);
    window->joysticks = found;
  }
  window->mutex.Release();
}

int Os::GetNumJoysticks(OsWindowData* window) {
  window->mutex.Acquire();
  int count = static_cast<int>(window->joysticks.size());
  window->mutex.Release();
  return count;
}

}  // namespace vesk
