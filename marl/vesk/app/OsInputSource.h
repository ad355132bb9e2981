// The input object's default source: the Os operations for the window's current OS
// record. Beside the window because it reads the window's OS record; the input object
// itself knows only InputSource.
#pragma once

#include <vector>

#include "marl/vesk/input/InputSource.h"

namespace vesk {

class VeskWindow;
struct OsWindowData;

// Forwards to the Os operations for the window's current OS record. While the window
// has none, it reports a window out of focus and a single state event.
class OsInputSource : public InputSource {
 public:
  explicit OsInputSource(VeskWindow* window) : window_(window) {}
  std::vector<OsKeyEvent> GetInputEvents() override;
  // Reuses the storage: a quiet frame allocates nothing.
  void CollectInputEvents(std::vector<OsKeyEvent>* events) override;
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

  const VeskWindow* window_;
};

}  // namespace vesk
