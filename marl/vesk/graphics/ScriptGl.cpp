/*
 * Brackets script drawing with the batch flush and with matrix changes that end in model-view
 * mode.
 */
#include "marl/vesk/graphics/ScriptGl.h"

#include <GL/gl.h>

#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {
namespace {

void ResetTextureMatrix() {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void HandOverToScriptGl() { ReturnQuadBatchArrays(); }

void ScaleProjection(float x, float y) {
  // Quads already queued must be drawn under the old projection.
  FlushQuadBatch();
  glMatrixMode(GL_PROJECTION);
  glScalef(x, y, 1);
  glMatrixMode(GL_MODELVIEW);
}

void BindScriptTexture(const Texture& texture) {
  BindTexture(texture);
  // Applies to the bound texture, so it follows BindTexture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  ResetTextureMatrix();
}

void UnbindScriptTexture() {
  UnbindTexture();
  ResetTextureMatrix();
}

}  // namespace vesk
