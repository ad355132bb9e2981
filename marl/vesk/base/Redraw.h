// Whether the next window pass has anything new to draw. A pass whose picture would be
// the one already on screen neither draws nor swaps (an idle game then costs next to
// nothing). Everything that changes the picture marks it: the frame tree's mutations
// (VeskFrame: shown, hidden, attached, detached, laid out anew, re-sized; TableauFrame:
// re-layered), the drawables' setters, texture uploads, the script's gl calls, window
// events, focus changes and key events. Frames that change by themselves (widgets that
// think, the fps frame) mark it each time they think. While a continuous drawer is held
// (a script's render layer draws whatever it likes each frame), every pass draws.
// A pass that draws always draws the whole picture: the back buffer is undefined after
// a swap, so nothing is ever drawn partially.
#pragma once

namespace vesk {

struct RedrawState {
  bool is_needed = true;        // something changed since the last drawn pass
  int continuous_holders = 0;   // render layers and the like
  bool is_every_frame = false;  // the --redraw_every_frame switch
};

extern RedrawState gRedraw;

// Something changed the picture: the next pass draws. Called on hot paths (every
// sprite:Move), so it is a single store.
inline void MarkRedraw() { gRedraw.is_needed = true; }

// The next pass must draw.
inline bool IsRedrawNeeded() {
  return gRedraw.is_needed || gRedraw.continuous_holders > 0 || gRedraw.is_every_frame;
}

// Stores a drawable's setting, marking the picture changed only when the value is new
// (scripts often re-send the same places and colours every frame).
template <typename T>
inline void StoreAndMark(T* field, const T& value) {
  if (!(*field == value)) MarkRedraw();
  *field = value;
}

// Called by the pass that is about to draw; marks made while it draws count for the next.
inline void ClearRedraw() { gRedraw.is_needed = false; }

// Something that draws something new every frame exists; balanced by a release.
void HoldContinuousRedraw();
void ReleaseContinuousRedraw();

// Draws every pass, as if every pass had a change (for benchmarks of drawing and for
// telling whether a fault comes from skipping).
void SetRedrawEveryFrame(bool is_every_frame);

}  // namespace vesk
