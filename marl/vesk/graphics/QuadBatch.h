// Runs of textured quads sent to OpenGL as one vertex-array draw. Consecutive quads
// that share a texture and its drawing state (filter, wrap) are queued here
// instead of drawn one by one; every other function of this folder that makes an
// OpenGL call flushes the queue first (FlushQuadBatch), so the drawing order, and the
// picture, stay as if each quad had been drawn at once. On llvmpipe every draw has a
// large fixed cost, which is what a run of sprites saves. Coordinates are window
// pixels, as in Draw2d. Each corner carries its own colour and position, so tinted
// and turned quads of one texture share a run with plain ones.
//
// This folder is the one drawing door: only its own files (and their tests) include
// this header, and code elsewhere draws and sets OpenGL state through their functions
// (Draw2d.h, Scissor.h, WindowGl.h, ScriptGl.h, ...), which keep the batch in order,
// so no caller has a flush to remember (tests/marl/hygiene/drawing_door_test.cpp).
//
// A flush makes the state changes of one Draw2d RenderTexture call and leaves the same
// state behind: texturing off, the texture bound (with the given magnification filter
// and repeating wrap), the current colour and texture coordinates those of the run's
// last vertex. It draws through client arrays, which scripts' `gl` calls use too: the
// first flush takes over the client array state (enables and the vertex, colour and
// texture coordinate pointers) and ReturnQuadBatchArrays puts the script's back. The
// hand-over to a script (ScriptGl.h) runs it before every script `gl` call, so a
// script never sees the batch's arrays.
#pragma once

#include <GL/gl.h>

#include "marl/vesk/base/Color.h"

namespace vesk {

struct QuadBatchState {
  GLuint texture = 0;
  // Set on the texture before drawing; 0 leaves the texture's own.
  GLint mag_filter = 0;
  // The minification filter while drawing, and the texture's own again after; 0 leaves
  // it. A run drawn only magnified never minifies, so giving it the magnification
  // filter changes no pixel, and spares llvmpipe the level of detail of every pixel.
  GLint min_filter = 0;
  GLint own_min_filter = 0;
  // The wrap mode while drawing (GL_CLAMP or GL_CLAMP_TO_EDGE), repeating again after;
  // GL_REPEAT leaves it.
  GLint wrap = GL_REPEAT;
};

bool operator==(const QuadBatchState& a, const QuadBatchState& b);

// One corner: texture coordinates, the window position (pixel edges, so a whole
// number is a pixel's top-left corner) and the colour the texture is multiplied by.
struct QuadVertex {
  GLfloat u, v;
  GLfloat x, y;
  Color color;
};

// Queues a quad (its four corners in drawing order) after the pending ones, flushing
// them first when their state differs. Allocates only when the run outgrows every
// earlier one.
void QueueQuad(const QuadBatchState& state, const QuadVertex (&corners)[4]);

namespace quad_batch_internal {
extern bool gPending;
extern bool gArraysTaken;
void Flush();
void ReturnArrays();
}  // namespace quad_batch_internal

// Draws the pending quads, if any. Called by this folder's functions before every
// other OpenGL call that draws or changes state; cheap when nothing is pending.
inline void FlushQuadBatch() {
  if (quad_batch_internal::gPending) quad_batch_internal::Flush();
}

// Flushes, then gives the client array state back as it was before the batch took it.
// Called by the hand-over to a script's `gl` calls and before the context goes away
// (ScriptGl.h, WindowGl.h).
inline void ReturnQuadBatchArrays() {
  FlushQuadBatch();
  if (quad_batch_internal::gArraysTaken) quad_batch_internal::ReturnArrays();
}

}  // namespace vesk
