// Message pumping and input gathering. SDL is pumped on the main thread by Os::Think;
// the input samples it yields wait in each window's list until Os::GetInputEvents.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

// One wheel event can carry several notches; more than this are counted as this many.
constexpr int kMaxWheelNotchesPerEvent = 8;

// A pointer warp is not a motion of the mouse: the motion event that lands on the
// warp target carries no relative motion.
bool gIsWarpPending = false;
int gWarpX = 0, gWarpY = 0;

// The last sequence number given to a window-system event or a collection.
std::atomic<unsigned> gLastSequence{0};

OsInputRecord MakeRecord(int kind, const OsSampleStamp& stamp, int x, int y) {
  OsInputRecord record;
  record.kind = kind;
  record.sequence = stamp.sequence;
  record.timestamp = stamp.timestamp;
  record.x = x;
  record.y = y;
  return record;
}

// A stamp with the pointer as last seen in the window's events.
OsSampleStamp TrackedStamp(OsWindowData* window, int timestamp) {
  OsSampleStamp stamp;
  stamp.timestamp = timestamp;
  stamp.cursor_x = window->x + window->mouse_x;
  stamp.cursor_y = window->y + window->mouse_y;
  SDL_Keymod mod = SDL_GetModState();
  stamp.is_num_lock_set = (mod & KMOD_NUM) != 0;
  stamp.is_caps_lock_set = (mod & KMOD_CAPS) != 0;
  return stamp;
}

// A stamp taken now, with the pointer where it really is. Over the window, the
// window's own pointer events say where: SDL keeps the global pointer position cached
// until XInput2 reports raw motion, and pointer moves made through XTest (xdotool under
// Xvfb) report none, which left the position where the pointer had been before.
OsSampleStamp CurrentStamp(OsWindowData* window) {
  OsSampleStamp stamp = TrackedStamp(window, OsEventTimeNow());
  stamp.sequence = ++gLastSequence;
  if (window->window && SDL_GetMouseFocus() != window->window)
    SDL_GetGlobalMouseState(&stamp.cursor_x, &stamp.cursor_y);
  return stamp;
}

void SetPointer(OsWindowData* window, int x, int y, OsSampleStamp* stamp) {
  window->mouse_x = x;
  window->mouse_y = y;
  stamp->cursor_x = window->x + x;
  stamp->cursor_y = window->y + y;
}

void TranslateMotion(OsWindowData* window, const SDL_MouseMotionEvent& motion, OsSampleStamp stamp,
                     std::vector<OsKeyEvent>* events) {
  SetPointer(window, motion.x, motion.y, &stamp);
  window->records.push_back(MakeRecord(kOsRecordMotion, stamp, motion.x, motion.y));
  OsKeyEvent sample = OsMakeSample(kNoKey, 0, stamp);
  if (gIsWarpPending && stamp.cursor_x == gWarpX && stamp.cursor_y == gWarpY) {
    gIsWarpPending = false;
  } else {
    sample.mouse_dx = motion.xrel;
    sample.mouse_dy = motion.yrel;
  }
  events->push_back(sample);
}

void TranslateButton(OsWindowData* window, const SDL_MouseButtonEvent& button, OsSampleStamp stamp,
                     std::vector<OsKeyEvent>* events) {
  int number = OsMouseButtonFromSdl(button.button);
  if (number < 0) return;
  SetPointer(window, button.x, button.y, &stamp);
  bool is_down = button.state == SDL_PRESSED;
  if (is_down) {
    window->mouse_buttons |= 1u << number;
  } else {
    window->mouse_buttons &= ~(1u << number);
  }
  events->push_back(OsMakeSample(VeskKey::GetMouseButton(number), is_down ? 1.0f : 0.0f, stamp));
}

// Each notch is a positive sample; the zero sample after them starts the key's delayed
// release, as a device poll reporting the wheel at rest would.
void TranslateWheel(OsWindowData* window, const SDL_MouseWheelEvent& wheel, const OsSampleStamp& stamp,
                    std::vector<OsKeyEvent>* events) {
  int sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  if (wheel.x != 0 || wheel.y != 0)
    window->records.push_back(MakeRecord(kOsRecordWheel, stamp, sign * wheel.x, sign * wheel.y));
  int notches = sign * wheel.y;
  if (notches == 0) return;
  VeskKey key = notches > 0 ? kKeyMouseWheelUp : kKeyMouseWheelDown;
  notches = std::min(std::abs(notches), kMaxWheelNotchesPerEvent);
  for (int i = 0; i < notches; ++i) events->push_back(OsMakeSample(key, 1.0f, stamp));
  events->push_back(OsMakeSample(key, 0.0f, stamp));
}

void TranslateKey(const SDL_KeyboardEvent& key, OsSampleStamp stamp, std::vector<OsKeyEvent>* events) {
  // Auto-repeat is left to the key states.
  if (key.repeat) return;
  int index = OsKeyIndexFromScancode(key.keysym.scancode);
  if (index == kAnyKey.index) return;
  stamp.is_num_lock_set = (key.keysym.mod & KMOD_NUM) != 0;
  stamp.is_caps_lock_set = (key.keysym.mod & KMOD_CAPS) != 0;
  float amount = key.state == SDL_PRESSED ? 1.0f : 0.0f;
  events->push_back(OsMakeSample(VeskKey(index, kDeviceKeyboard), amount, stamp));
}

// The window an input event belongs to; joystick events go to every window.
uint32_t InputWindowId(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    default:
      return 0;
  }
}

bool IsJoystickEvent(const SDL_Event& event) {
  return event.type == SDL_JOYAXISMOTION || event.type == SDL_JOYHATMOTION ||
         event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP;
}

void GatherInput(OsWindowData* window, const SDL_Event& event, unsigned sequence) {
  OsSampleStamp stamp = TrackedStamp(window, OsEventTimeFromTicks(event.common.timestamp));
  stamp.sequence = sequence;
  window->mutex.Acquire();
  OsTranslateInputEvent(window, event, stamp, &window->events);
  window->mutex.Release();
}

void DispatchEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    OsRequestCloseOfAllWindows();
  } else if (event.type == SDL_WINDOWEVENT) {
    if (OsWindowData* window = OsFindWindow(event.window.windowID)) OsHandleWindowEvent(window, event.window);
  } else if (IsJoystickEvent(event)) {
    unsigned sequence = ++gLastSequence;
    for (OsWindowData* window : OsAllWindows()) GatherInput(window, event, sequence);
  } else if (uint32_t id = InputWindowId(event)) {
    if (OsWindowData* window = OsFindWindow(id)) GatherInput(window, event, ++gLastSequence);
  }
}

}  // namespace

OsKeyEvent OsMakeSample(VeskKey key, float amount, const OsSampleStamp& stamp) {
  OsKeyEvent sample;
  sample.key = key;
  sample.press_amount = amount;
  sample.timestamp = stamp.timestamp;
  sample.sequence = stamp.sequence;
  sample.cursor_x = stamp.cursor_x;
  sample.cursor_y = stamp.cursor_y;
  sample.is_num_lock_set = stamp.is_num_lock_set;
  sample.is_caps_lock_set = stamp.is_caps_lock_set;
  return sample;
}

void OsTranslateInputEvent(OsWindowData* window, const SDL_Event& event, const OsSampleStamp& stamp,
                           std::vector<OsKeyEvent>* events) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key, stamp, events);
      return;
    case SDL_MOUSEMOTION:
      TranslateMotion(window, event.motion, stamp, events);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(window, event.button, stamp, events);
      return;
    case SDL_MOUSEWHEEL:
      TranslateWheel(window, event.wheel, stamp, events);
      return;
    case SDL_TEXTINPUT: {
      OsInputRecord record = MakeRecord(kOsRecordText, stamp, 0, 0);
      // SDL's text is zero-terminated within a buffer of the same size.
      static_assert(sizeof(record.text) == sizeof(event.text.text), "text buffers differ");
      memcpy(record.text, event.text.text, sizeof(record.text));
      record.text[sizeof(record.text) - 1] = '\0';
      window->records.push_back(record);
      return;
    }
    case SDL_JOYAXISMOTION: {
      int device = OsJoystickDevice(window, event.jaxis.which);
      if (device >= 0)
        OsAppendJoystickAxis(device, event.jaxis.axis, OsScaleJoystickAxis(event.jaxis.value), stamp, events);
      return;
    }
    case SDL_JOYHATMOTION: {
      int device = OsJoystickDevice(window, event.jhat.which);
      if (device >= 0) OsAppendJoystickHat(device, event.jhat.hat, event.jhat.value, stamp, events);
      return;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      int device = OsJoystickDevice(window, event.jbutton.which);
      bool is_down = event.jbutton.state == SDL_PRESSED;
      if (device >= 0) OsAppendJoystickButton(device, event.jbutton.button, is_down, stamp, events);
      return;
    }
    default:
      return;
  }
}

void Os::Think() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  OsHandleStopRequest();
  SDL_Event event;
  while (SDL_PollEvent(&event)) DispatchEvent(event);
}

std::vector<OsKeyEvent> Os::GetInputEvents(OsWindowData* window) {
  std::vector<OsKeyEvent> events;
  GetInputEvents(window, &events);
  return events;
}

void Os::GetInputEvents(OsWindowData* window, std::vector<OsKeyEvent>* events) {
  OsSampleStamp stamp = CurrentStamp(window);
  window->mutex.Acquire();
  // Copied rather than swapped, so that both lists keep their storage.
  events->assign(window->events.begin(), window->events.end());
  window->events.clear();
  // Held buttons and deflected joystick controls are reported as sampled state, so
  // that they are seen again after the input has been reset.
  for (int button = 0; button < kOsNumMouseButtons; ++button) {
    if (window->mouse_buttons & (1u << button)) {
      events->push_back(OsMakeSample(VeskKey::GetMouseButton(button), 1.0f, stamp));
    }
  }
  OsAppendJoystickStates(window, stamp, events);
  window->mutex.Release();
  events->push_back(OsMakeSample(kNoKey, 0, stamp));
}

void Os::GetInputRecords(OsWindowData* window, std::vector<OsInputRecord>* records) {
  window->mutex.Acquire();
  records->assign(window->records.begin(), window->records.end());
  window->records.clear();
  window->mutex.Release();
}

void Os::SetMousePosition(int x, int y) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  gIsWarpPending = true;
  gWarpX = x;
  gWarpY = y;
  SDL_WarpMouseGlobal(x, y);
}

void Os::ShowMouseCursor(bool is_shown) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(is_shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace vesk
