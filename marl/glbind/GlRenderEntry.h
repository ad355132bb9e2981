// The OpenGL state a script's render callback finds on entry, saved by the host
// before the callback and put back after it, and likewise around every other call
// into the game (docs/gl-binding.md, "Render layers").
// What a script leaves open would otherwise break the drawing after it: a Begin or
// a display list swallows the host's drawing, selection and feedback mode draw
// nothing, and moved matrices misplace every later frame and layer.
#pragma once

namespace marl {

struct GlRenderEntry {
  int matrix_mode = 0;
  // Model-view, projection and texture, in that order.
  int depths[3] = {};
  double matrices[3][16] = {};
};

// Reads the matrix mode and the three matrix stacks' depths and top matrices.
// Valid outside Begin/End only.
void SaveGlRenderEntry(GlRenderEntry* entry);

// Ends an open Begin, closes an open display list (keeping what it compiled),
// returns to RENDER mode (OpenGL keeps the selection or feedback buffer), pops or
// pushes each matrix stack back to its saved depth and loads its saved top
// matrix, then selects the saved matrix mode. Entries a script popped below the
// saved depth cannot be brought back: their place gets the saved top matrix.
void RestoreGlRenderEntry(const GlRenderEntry& entry);

// Saves the entry state when made and puts it back when gone, around every call into
// the game (loop, callbacks, render layers): a display list left open in `loop` would
// otherwise record the runtime's own drawing from then on, and a Begin swallow it.
// Does nothing while no OpenGL context is live.
class GlGameCallGuard {
 public:
  GlGameCallGuard();
  ~GlGameCallGuard();
  GlGameCallGuard(const GlGameCallGuard&) = delete;
  GlGameCallGuard& operator=(const GlGameCallGuard&) = delete;

 private:
  GlRenderEntry entry_;
  bool live_;
};

}  // namespace marl
