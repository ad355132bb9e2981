/*
 * Sets and restores the scissor box, converting inclusive top-down rows to OpenGL's bottom-up
 * ones.
 */
#include "marl/vesk/graphics/Scissor.h"

#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {

// In a window 100 pixels high, rows 10 to 19 give a box starting at 100 - 19 - 1 = 80, 10 high.
SavedScissor BeginScissor(int x1, int y1, int x2, int y2, int window_height) {
  FlushQuadBatch();
  SavedScissor saved;
  saved.was_enabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  if (saved.was_enabled) glGetIntegerv(GL_SCISSOR_BOX, saved.box);
  glEnable(GL_SCISSOR_TEST);
  // OpenGL counts rows from the bottom of the window.
  glScissor(x1, window_height - y2 - 1, x2 - x1 + 1, y2 - y1 + 1);
  return saved;
}

void EndScissor(const SavedScissor& saved) {
  FlushQuadBatch();
  if (saved.was_enabled) {
    glScissor(saved.box[0], saved.box[1], saved.box[2], saved.box[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

}  // namespace vesk
