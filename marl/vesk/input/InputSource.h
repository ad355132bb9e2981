// The operating-system side of the input object: where its samples, the window
// geometry and focus come from, and where pointer changes go. The default forwards to
// the Os operations for the window's OS record; tests substitute a fake.
#pragma once

#include <vector>

#include "marl/vesk/os/Os.h"

namespace vesk {

class VeskWindow;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Never empty: the last sample is a state event stamped now.
  virtual std::vector<OsKeyEvent> GetInputEvents() = 0;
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

// Forwards to the Os operations for the window's current OS record. While the window
// has none, it reports a window out of focus and a single state event.
class OsInputSource : public InputSource {
 public:
  explicit OsInputSource(VeskWindow* window) : window_(window) {}
  std::vector<OsKeyEvent> GetInputEvents() override;
  // What this class's GetInputEvents returns, into `events` (its contents replaced),
  // reusing its storage: a quiet frame allocates nothing.
  void CollectInputEvents(std::vector<OsKeyEvent>* events);
  void CollectInputRecords(std::vector<OsInputRecord>* records) override;
  void GetWindowPosition(int* x, int* y) override;
  void GetWindowFocusState(bool* is_in_focus, bool* focus_changed) override;
  void GetWindowSize(int* width, int* height) override;
  void RefreshJoysticks() override;
  int GetNumJoysticks() override;
  void SetMousePosition(int x, int y) override;
  void ShowMouseCursor(bool is_shown) override;

 private:
  OsWindowData* OsData() const;

  VeskWindow* window_;
};

}  // namespace vesk
