/*
 * Brackets calls into the game by saving the matrix state and putting it back. The guard's
 * constructor fills entry_ and its destructor passes it to the restore, which first closes an open
 * Begin, then an open list, then leaves selection or feedback mode, and only then touches the
 * matrices.
 */
#include "marl/glbind/GlRenderEntry.h"

#include <GL/gl.h>

#include "marl/glbind/GlClientArrays.h"
#include "marl/glbind/GlLists.h"
#include "marl/vesk/graphics/GlObject.h"

namespace marl {
namespace {

struct MatrixStack {
  GLenum mode;
  GLenum depth;
  GLenum matrix;
};

// The order must match the arrays in GlRenderEntry, as one index k serves both.
constexpr MatrixStack kStacks[3] = {
    {GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH, GL_MODELVIEW_MATRIX},
    {GL_PROJECTION, GL_PROJECTION_STACK_DEPTH, GL_PROJECTION_MATRIX},
    {GL_TEXTURE, GL_TEXTURE_STACK_DEPTH, GL_TEXTURE_MATRIX},
};

}  // namespace

void SaveGlRenderEntry(GlRenderEntry* entry) {
  glGetIntegerv(GL_MATRIX_MODE, &entry->matrix_mode);
  for (int k = 0; k < 3; ++k) {
    glGetIntegerv(kStacks[k].depth, &entry->depths[k]);
    glGetDoublev(kStacks[k].matrix, entry->matrices[k]);
  }
}

void RestoreGlRenderEntry(const GlRenderEntry& entry) {
  // First, since OpenGL refuses the queries below between Begin and End. A Begin
  // compiled into a list only gets its End compiled there too.
  if (IsGlInsideBegin()) {
    glEnd();
    NoteGlEnd();
  }
  GLint list = 0;
  glGetIntegerv(GL_LIST_INDEX, &list);
  // Must come before the matrix calls below, which an open list would record.
  if (list != 0) glEndList();
  NoteGlEndList();
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  if (mode != GL_RENDER) glRenderMode(GL_RENDER);
  for (int k = 0; k < 3; ++k) {
    glMatrixMode(kStacks[k].mode);
    // Starting from the saved depth makes both loops idle if the query is refused.
    GLint depth = entry.depths[k];
    glGetIntegerv(kStacks[k].depth, &depth);
    for (; depth > entry.depths[k]; --depth) glPopMatrix();
    for (; depth < entry.depths[k]; ++depth) glPushMatrix();
    glLoadMatrixd(entry.matrices[k]);
  }
  glMatrixMode(static_cast<GLenum>(entry.matrix_mode));
}

GlGameCallGuard::GlGameCallGuard() : live_(vesk::IsGlContextLive()) {
  if (live_) SaveGlRenderEntry(&entry_);
}

GlGameCallGuard::~GlGameCallGuard() {
  // Checked again because the context may have gone during the call.
  if (live_ && vesk::IsGlContextLive()) RestoreGlRenderEntry(entry_);
}

}  // namespace marl
