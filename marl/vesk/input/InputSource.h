// The operating-system side of the input object: where its samples, the window
// geometry and focus come from, and where pointer changes go. The window's default
// (app/OsInputSource.h) forwards to the Os operations for its OS record; tests
// substitute a fake.
#pragma once

#include <vector>

#include "marl/vesk/input/InputSample.h"

namespace vesk {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Never empty: the last sample is a state event stamped now.
  virtual std::vector<OsKeyEvent> GetInputEvents() = 0;
  // What GetInputEvents returns, into `events` (its contents replaced); a source may
  // reuse the storage so that a quiet frame allocates nothing. The input object uses
  // it for its default source only.
  virtual void CollectInputEvents(std::vector<OsKeyEvent>* events) { *events = GetInputEvents(); }
  // The text, pointer and wheel records since the last call, into `records` (its
  // contents replaced). A source without them gives none.
  virtual void CollectInputRecords(std::vector<OsInputRecord>* records) { records->clear(); }
  virtual void GetWindowPosition(int* x, int* y) = 0;
  // Reading the focus state clears the focus-changed latch.
  virtual void GetWindowFocusState(bool* is_in_focus, bool* focus_changed) = 0;
  virtual void GetWindowSize(int* width, int* height) = 0;
  virtual void RefreshJoysticks() = 0;
  virtual int GetNumJoysticks() = 0;
  virtual void SetMousePosition(int x, int y) = 0;  // screen coordinates
  virtual void ShowMouseCursor(bool is_shown) = 0;
};

}  // namespace vesk
