/*
 * Records OpenGL display lists on the first Call and replays them by name afterwards. A name of 0
 * means not recorded, the state GlShutDown returns to, and registry entries track the living
 * objects.
 */
#include "marl/vesk/graphics/DisplayList.h"

#include "marl/vesk/graphics/GlObject.h"
#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {

DisplayList::DisplayList() { GetDisplayListRegistry().Add(&registry_entry_, this); }

DisplayList::~DisplayList() {
  GlShutDown();
  GetDisplayListRegistry().Remove(&registry_entry_);
}

void DisplayList::Call() {
  // Quads still queued are drawn first, which keeps the drawing order and keeps them out of a list
  // being recorded.
  FlushQuadBatch();
  if (gl_id_ != 0) {
    glCallList(gl_id_);
    return;
  }
  gl_id_ = glGenLists(1);
  glNewList(gl_id_, GL_COMPILE_AND_EXECUTE);
  Render();
  glEndList();
}

void DisplayList::GlShutDown() {
  FlushQuadBatch();
  if (gl_id_ != 0) glDeleteLists(gl_id_, 1);
  gl_id_ = 0;
}

DisplayLists::DisplayLists(int count) : count_(count) {
  GetDisplayListsRegistry().Add(&registry_entry_, this);
}

DisplayLists::~DisplayLists() {
  GlShutDown();
  GetDisplayListsRegistry().Remove(&registry_entry_);
}

void DisplayLists::Call(int n, GLenum type, const void* lists) {
  FlushQuadBatch();
  if (base_ == 0) {
    base_ = glGenLists(count_);
    // Without names (no context), offsets from 0 would reach other objects' lists.
    if (base_ == 0) return;
    // GL_COMPILE records without drawing, so the first call also draws through glCallLists below;
    // with base_ 40, offset 3 runs list 43.
    for (int i = 0; i < count_; ++i) {
      glNewList(base_ + i, GL_COMPILE);
      Render(i);
      glEndList();
    }
  }
  glListBase(base_);
  glCallLists(n, type, lists);
}

void DisplayLists::GlShutDown() {
  FlushQuadBatch();
  if (base_ != 0) glDeleteLists(base_, count_);
  base_ = 0;
}

}  // namespace vesk
