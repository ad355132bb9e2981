/*
 * Sets the OpenGL state that the window's frames draw under and brackets each picture.
 * InitWindowGl comes first on a new context, then BeginWindowPicture and EndWindowPicture surround
 * the drawing, and ReadWindowPicture copies the result.
 */
#include "marl/vesk/graphics/WindowGl.h"

#include <GL/gl.h>

#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {

void InitWindowGl(int width, int height) {
  FlushQuadBatch();
  glEnable(GL_CULL_FACE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glClearDepth(1);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  const GLfloat ambient[] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glHint(GL_FOG_HINT, GL_FASTEST);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glFrontFace(GL_CW);
  glViewport(0, 0, width, height);
}

void SetWindowViewport(int width, int height) {
  FlushQuadBatch();
  glViewport(0, 0, width, height);
}

void BeginWindowPicture(int width, int height, bool clear_stencil) {
  FlushQuadBatch();
  glClear(GL_COLOR_BUFFER_BIT | (clear_stencil ? GL_STENCIL_BUFFER_BIT : 0));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glTranslatef(-1, 1, -1);
  // The scale applies to a vertex before the translation. At 800 by 600, x = 0 maps to -1 and x =
  // 800 to 1, while y = 0 maps to 1 and y = 600 to -1.
  glScalef(2.0f / width, -2.0f / height, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void EndWindowPicture() { FlushQuadBatch(); }

void ReadWindowPicture(Image* image) {
  FlushQuadBatch();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // OpenGL's rows run bottom-up.
  const int height = image->GetHeight();
  // Reading row by row turns the picture over: with height 600, image row 0 comes from OpenGL row
  // 599.
  for (int y = 0; y < height; ++y)
    glReadPixels(0, height - 1 - y, image->GetWidth(), 1, GL_RGB, GL_UNSIGNED_BYTE, image->Get(0, y));
}

void ReleaseWindowGl() { ReturnQuadBatchArrays(); }

}  // namespace vesk
