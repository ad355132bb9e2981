// What the binding knows of the display lists scripts compile, so that no list call
// runs away: for each list compiled through gl.NewList .. gl.EndList, the lists it
// calls, how many list executions one call of it makes (itself and all it calls, to
// the bottom) and how deep its calls nest. A call that would close a cycle, or make
// any list exceed kMaxGlListExecutions or kMaxGlListDepth (GlLimits.h), is refused
// before OpenGL sees it. Lists the binding did not see compiled (the library's glyph
// lists) call no list. The binding resolves CallLists names itself (base + offset)
// and never uses glCallLists, so OpenGL's own list base changes nothing it counted.
#pragma once

#include <cstddef>

namespace marl {

// After glNewList: records the calls that follow when OpenGL now compiles `list`.
void NoteGlNewList(unsigned list);

// After glEndList (the script's, or the host's closing of a list left open): the
// recorded calls become the list's when OpenGL has closed it.
void NoteGlEndList();

// Whether calling the `count` lists `names` now stays within the limits. While a list
// is being compiled they are recorded as its calls when admitted; nothing is recorded
// when refused.
bool AdmitGlListCalls(const unsigned* names, size_t count);

// The base gl.CallLists adds to its offsets: the last gl.ListBase, 0 at first.
void SetGlListBase(unsigned base);
unsigned GetGlListBase();

}  // namespace marl
