// Display lists that record their drawing on first use and again after the window
// has re-created its context.
#pragma once

#include <GL/gl.h>

#include "marl/vesk/graphics/LiveList.h"

namespace vesk {

class DisplayList {
 public:
  DisplayList();
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;
  virtual ~DisplayList();

  // Executes the list, recording it first (while executing) if it has no name.
  void Call();
  // Deletes the list; the next Call records it again.
  void GlShutDown();
  GLuint GetGlId() const { return gl_id_; }

 protected:
  // Issues the drawing commands to record.
  virtual void Render() = 0;

 private:
  GLuint gl_id_ = 0;
  LiveList<DisplayList>::Entry registry_entry_;
};

// A block of `count` consecutive lists, called by offsets into the block.
class DisplayLists {
 public:
  explicit DisplayLists(int count);
  DisplayLists(const DisplayLists&) = delete;
  DisplayLists& operator=(const DisplayLists&) = delete;
  virtual ~DisplayLists();

  // Records every list of the block if it is not recorded, then makes the block's
  // first name the list base and calls the `n` lists named by the offsets in `lists`,
  // whose elements are of `type` (as glCallLists takes them).
  void Call(int n, GLenum type, const void* lists);
  void GlShutDown();
  int GetCount() const { return count_; }
  GLuint GetBase() const { return base_; }

 protected:
  // Issues the drawing commands of list `index` (0 .. count - 1).
  virtual void Render(int index) = 0;

 private:
  int count_;
  GLuint base_ = 0;
  LiveList<DisplayLists>::Entry registry_entry_;
};

}  // namespace vesk
