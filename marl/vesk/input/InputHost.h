// What the input object needs of the window it belongs to: the window hears every key
// event first, and whether it is open ends a wait for a key. The window
// (app/Window.h) implements it.
#pragma once

#include "marl/vesk/input/KeyEvent.h"

namespace vesk {

class InputHost {
 public:
  virtual ~InputHost() = default;
  // Routes the event to the focused frames; the pointer in client coordinates.
  virtual void OnKeyEvent(const KeyEvent& event, int mouse_x, int mouse_y) = 0;
  // The operating-system window is open.
  virtual bool IsCreated() const = 0;
};

}  // namespace vesk
