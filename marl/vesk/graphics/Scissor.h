// Clipping to a rectangle of window pixels ((0, 0) the top-left pixel, both corners
// included) with OpenGL's scissor test. Clips nest: EndScissor puts back the clip (or
// the lack of one) that BeginScissor found. Both first draw the quads pending in the
// quad batch (QuadBatch.h), so that each quad is clipped by the clip it was queued
// under.
#pragma once

#include <GL/gl.h>

namespace vesk {

// The scissor state BeginScissor replaced.
struct SavedScissor {
  bool was_enabled = false;
  GLint box[4] = {0, 0, 0, 0};
};

// Clips to the rectangle (x1 <= x2, y1 <= y2) of a window `window_height` pixels high.
SavedScissor BeginScissor(int x1, int y1, int x2, int y2, int window_height);
void EndScissor(const SavedScissor& saved);

}  // namespace vesk
