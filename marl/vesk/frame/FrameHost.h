// The window as the frame tree sees it: what frames and the widgets built on them
// need of the window that holds them (focus registration, the ping phase, top-level
// frames and focus layers for modal dialogs). The window (app/Window.h) implements
// it, so that nothing below the library's top includes the window itself.
#pragma once

#include "marl/vesk/frame/IdList.h"

namespace vesk {

class FocusFrame;
class VeskFrame;

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Focus rings: see VeskWindow for the meaning of each.
  virtual int RegisterFocusFrame(FocusFrame* frame) = 0;
  virtual void UnregisterFocusFrame(FocusFrame* frame) = 0;
  virtual void SetFocusFrame(FocusFrame* frame, bool gained_by_key_event) = 0;
  virtual FocusFrame* GetFocusFrame() const = 0;
  virtual FocusFrame* GetLayerFocusFrame(int layer) const = 0;
  virtual void PushFocus(const VeskFrame* owner = nullptr) = 0;
  virtual void PopFocus() = 0;

  // Pings raised now are handled at once.
  virtual bool IsInPingPhase() const = 0;

  // Top-level frames, as VeskWindow::AddFrame and RemoveFrameNoDelete.
  virtual ListId AddFrame(VeskFrame* frame, float x, float y, float horz_justify, float vert_justify,
                          int depth) = 0;
  virtual VeskFrame* RemoveFrameNoDelete(ListId id) = 0;

  // The operating-system window: whether it is open, and closing it (a frame may end
  // its own window).
  virtual bool IsCreated() const = 0;
  virtual void Destroy() = 0;
};

// The process-wide window as frames see it (null while there is none); the window's
// SetCurrentWindow keeps it in step with window().
FrameHost* CurrentFrameHost();
void SetCurrentFrameHost(FrameHost* host);

}  // namespace vesk
