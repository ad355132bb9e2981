/*
 * Collects quads in one vertex vector and draws them with a single glDrawArrays call. QueueQuad
 * appends while the state stays equal and flushes when it changes; Flush draws, restores the
 * texture settings and empties the vector. The first flush saves the client arrays and switches to
 * the batch's own, and they stay switched over later flushes until ReturnArrays puts them back.
 * All of this is global state without locking, and the OpenGL calls act on the current context.
 */
#include "marl/vesk/graphics/QuadBatch.h"

#include <vector>

namespace vesk {
namespace quad_batch_internal {
// True while gVertices holds quads that are not drawn yet; Flush relies on it, as it reads the
// last vertex.
bool gPending = false;
bool gArraysTaken = false;
}  // namespace quad_batch_internal

namespace {

using quad_batch_internal::gArraysTaken;
using quad_batch_internal::gPending;

// The pending run. Its capacity is kept, so the steady state allocates nothing.
std::vector<QuadVertex> gVertices;
// The state shared by every quad in gVertices; meaningful only while gPending is set.
QuadBatchState gState;

// The OpenGL 1.1 client arrays; the batch draws with the vertex, colour and texture
// coordinate arrays alone, so an array a script left enabled must not be read.
constexpr GLenum kClientArrays[] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY,        GL_COLOR_ARRAY,
                                    GL_INDEX_ARRAY,  GL_TEXTURE_COORD_ARRAY, GL_EDGE_FLAG_ARRAY};
constexpr int kClientArrayCount = sizeof(kClientArrays) / sizeof(kClientArrays[0]);

// The defaults equal OpenGL's own initial values for these arrays.
struct SavedPointer {
  GLint size = 4, type = GL_FLOAT, stride = 0;
  GLvoid* pointer = nullptr;
};

struct SavedArrays {
  bool enabled[kClientArrayCount] = {};
  SavedPointer vertex, color, tex_coord;
} gSaved;

bool IsBatchArray(GLenum array) {
  return array == GL_VERTEX_ARRAY || array == GL_COLOR_ARRAY || array == GL_TEXTURE_COORD_ARRAY;
}

void SetClientArray(GLenum array, bool enable) {
  if (enable) {
    glEnableClientState(array);
  } else {
    glDisableClientState(array);
  }
}

void SavePointer(GLenum size, GLenum type, GLenum stride, GLenum pointer, SavedPointer* saved) {
  glGetIntegerv(size, &saved->size);
  glGetIntegerv(type, &saved->type);
  glGetIntegerv(stride, &saved->stride);
  glGetPointerv(pointer, &saved->pointer);
}

void TakeArrays() {
  for (int i = 0; i < kClientArrayCount; ++i) gSaved.enabled[i] = glIsEnabled(kClientArrays[i]) == GL_TRUE;
  SavePointer(GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_POINTER,
              &gSaved.vertex);
  SavePointer(GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_POINTER,
              &gSaved.color);
  SavePointer(GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE, GL_TEXTURE_COORD_ARRAY_STRIDE,
              GL_TEXTURE_COORD_ARRAY_POINTER, &gSaved.tex_coord);
  // Switches only the arrays whose state differs from what the batch needs. A normal array the
  // script had enabled is turned off here and on again by ReturnArrays.
  for (int i = 0; i < kClientArrayCount; ++i) {
    bool wanted = IsBatchArray(kClientArrays[i]);
    if (gSaved.enabled[i] != wanted) SetClientArray(kClientArrays[i], wanted);
  }
  gArraysTaken = true;
}

void SetTextureWrap(GLint mode) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

}  // namespace

bool operator==(const QuadBatchState& a, const QuadBatchState& b) {
  return a.texture == b.texture && a.mag_filter == b.mag_filter && a.min_filter == b.min_filter &&
         a.own_min_filter == b.own_min_filter && a.wrap == b.wrap;
}

void QueueQuad(const QuadBatchState& state, const QuadVertex (&corners)[4]) {
  // Must come before gState is replaced, since the pending quads have to be drawn with their old
  // state.
  if (gPending && !(state == gState)) quad_batch_internal::Flush();
  gState = state;
  gVertices.insert(gVertices.end(), corners, corners + 4);
  gPending = true;
}

namespace quad_batch_internal {

void Flush() {
  gPending = false;
  // Must precede the pointer calls below, or the batch's own pointers would be saved as the
  // script's.
  if (!gArraysTaken) TakeArrays();
  // The pointers are set on every flush: the vector may have moved since the last.
  const QuadVertex* vertices = gVertices.data();
  // The three arrays are interleaved in QuadVertex, so they share its size as stride and differ
  // only in their starting field.
  glVertexPointer(2, GL_FLOAT, sizeof(QuadVertex), &vertices->x);
  glColorPointer(4, GL_FLOAT, sizeof(QuadVertex), &vertices->color.red);
  glTexCoordPointer(2, GL_FLOAT, sizeof(QuadVertex), &vertices->u);
  // glTexParameteri acts on the bound texture, so binding comes before the filter and wrap
  // settings.
  glBindTexture(GL_TEXTURE_2D, gState.texture);
  if (gState.mag_filter != 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gState.mag_filter);
  if (gState.min_filter != 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gState.min_filter);
  glEnable(GL_TEXTURE_2D);
  if (gState.wrap != GL_REPEAT) SetTextureWrap(gState.wrap);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(gVertices.size()));
  // Wrap and minification filter belong to the texture object and would outlast this draw, so they
  // are put back while it is still bound.
  if (gState.wrap != GL_REPEAT) SetTextureWrap(GL_REPEAT);
  if (gState.min_filter != 0) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gState.own_min_filter);
  glDisable(GL_TEXTURE_2D);
  // Immediate mode leaves the last vertex's colour and texture coordinates current;
  // after DrawArrays OpenGL leaves them undefined, and later drawing may rely on them.
  const QuadVertex& last = gVertices.back();
  glColor4f(last.color.red, last.color.green, last.color.blue, last.color.alpha);
  glTexCoord2f(last.u, last.v);
  // Comes after `last` is used, as that reference points into the vector. Clearing keeps the
  // capacity for the next run.
  gVertices.clear();
}

// Valid only after TakeArrays, with the quads already drawn, because the pointers stop referring
// to gVertices here.
void ReturnArrays() {
  glVertexPointer(gSaved.vertex.size, static_cast<GLenum>(gSaved.vertex.type), gSaved.vertex.stride,
                  gSaved.vertex.pointer);
  glColorPointer(gSaved.color.size, static_cast<GLenum>(gSaved.color.type), gSaved.color.stride,
                 gSaved.color.pointer);
  glTexCoordPointer(gSaved.tex_coord.size, static_cast<GLenum>(gSaved.tex_coord.type),
                    gSaved.tex_coord.stride, gSaved.tex_coord.pointer);
  for (int i = 0; i < kClientArrayCount; ++i) {
    // The arrays are now as the batch set them, so only those whose saved state differs need
    // switching.
    if (gSaved.enabled[i] != IsBatchArray(kClientArrays[i]))
      SetClientArray(kClientArrays[i], gSaved.enabled[i]);
  }
  gArraysTaken = false;
}

}  // namespace quad_batch_internal
}  // namespace vesk
