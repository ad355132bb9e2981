/*
 * Saves OpenGL's fog settings, replaces them with the shadow fog and restores them when the
 * DepthFog ends. The saved copy in gFog is shared by all instances and reused while is_known
 * holds.
 */
#include "marl/vesk/graphics/DepthFog.h"

#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {
namespace {

struct FogState {
  int memories = 0;  // live FogMemory objects
  bool is_known = false;
  bool is_enabled = false;
  GLfloat color[4] = {};
  GLfloat start = 0, end = 1;
  GLint mode = GL_EXP;
} gFog;

}  // namespace

// Clears only the flag; the saved values stay, so a DepthFog still alive can restore them.
void ForgetFogState() { gFog.is_known = false; }

FogMemory::FogMemory() {
  ++gFog.memories;
  ForgetFogState();
}

FogMemory::~FogMemory() {
  --gFog.memories;
  ForgetFogState();
}

DepthFog::DepthFog() {
  // Pending quads are drawn in the state they were queued in (a no-op inside the flush).
  FlushQuadBatch();
  if (!gFog.is_known) {
    gFog.is_enabled = glIsEnabled(GL_FOG) == GL_TRUE;
    glGetFloatv(GL_FOG_COLOR, gFog.color);
    glGetFloatv(GL_FOG_START, &gFog.start);
    glGetFloatv(GL_FOG_END, &gFog.end);
    glGetIntegerv(GL_FOG_MODE, &gFog.mode);
    // Without a living FogMemory the flag stays false, so the next DepthFog queries OpenGL again.
    gFog.is_known = gFog.memories > 0;
  }
  if (!gFog.is_enabled) glEnable(GL_FOG);
  const GLfloat black[4] = {0, 0, 0, 1};
  glFogfv(GL_FOG_COLOR, black);
  glFogf(GL_FOG_START, 0);
  glFogf(GL_FOG_END, 1);
  glFogi(GL_FOG_MODE, GL_LINEAR);
}

DepthFog::~DepthFog() {
  glFogfv(GL_FOG_COLOR, gFog.color);
  glFogf(GL_FOG_START, gFog.start);
  glFogf(GL_FOG_END, gFog.end);
  glFogi(GL_FOG_MODE, gFog.mode);
  if (!gFog.is_enabled) glDisable(GL_FOG);
}

}  // namespace vesk
