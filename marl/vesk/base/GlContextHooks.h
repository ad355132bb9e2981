// OpenGL objects do not survive the window's context: the texture and display-list
// registry installs here how to release all of them before the context goes and how
// to re-create them once a new context is current. Without handlers both do nothing.
#pragma once

namespace vesk {

void SetGlContextHandlers(void (*release_all)(), void (*recreate_all)());
void ReleaseAllGlObjects();
void RecreateAllGlObjects();

}  // namespace vesk
