// The input object's default source: forwards to the Os operations.
#include "marl/vesk/app/OsInputSource.h"

#include "marl/vesk/app/Window.h"
#include "marl/vesk/os/Os.h"

namespace vesk {

// Asked afresh on each call and not stored, because the record exists only while the window has an
// OS window open; a null window counts as having none.
OsWindowData* OsInputSource::OsData() const { return window_ ? window_->GetOsData() : nullptr; }

std::vector<OsKeyEvent> OsInputSource::GetInputEvents() {
  std::vector<OsKeyEvent> events;
  // Goes through the collecting form, so both ways of reading events give the same result with or
  // without an OS record.
  CollectInputEvents(&events);
  return events;
}

void OsInputSource::CollectInputEvents(std::vector<OsKeyEvent>* events) {
  if (OsWindowData* data = OsData()) {
    Os::GetInputEvents(data, events);
  } else {
    // Replaces whatever the caller's vector still holds with one default event, so events from an
    // earlier frame are not seen twice.
    events->assign(1, OsKeyEvent());
  }
}

void OsInputSource::CollectInputRecords(std::vector<OsInputRecord>* records) {
  if (OsWindowData* data = OsData()) {
    Os::GetInputRecords(data, records);
  } else {
    records->clear();
  }
}

void OsInputSource::GetWindowPosition(int* x, int* y) {
  *x = *y = 0;
  // Without a record the zeros set above stand, so the caller gets defined values.
  if (OsWindowData* data = OsData()) Os::GetWindowPosition(data, x, y);
}

void OsInputSource::GetWindowFocusState(bool* is_in_focus, bool* focus_changed) {
  *is_in_focus = *focus_changed = false;
  if (OsWindowData* data = OsData()) Os::GetWindowFocusState(data, is_in_focus, focus_changed);
}

void OsInputSource::GetWindowSize(int* width, int* height) {
  *width = *height = 0;
  if (OsWindowData* data = OsData()) Os::GetWindowSize(data, width, height);
}

void OsInputSource::RefreshJoysticks() {
  if (OsWindowData* data = OsData()) Os::RefreshJoysticks(data);
}

int OsInputSource::GetNumJoysticks() {
  OsWindowData* data = OsData();
  return data ? Os::GetNumJoysticks(data) : 0;
}

// Needs no OS record, so it is forwarded even while the window has none.
void OsInputSource::SetMousePosition(int x, int y) { Os::SetMousePosition(x, y); }

void OsInputSource::ShowMouseCursor(bool is_shown) { Os::ShowMouseCursor(is_shown); }

}  // namespace vesk
