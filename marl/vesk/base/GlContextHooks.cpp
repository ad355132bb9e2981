/*
 * Keeps one pair of handlers in two globals; installing again replaces both, and a null handler
 * turns its call into nothing.
 */
#include "marl/vesk/base/GlContextHooks.h"

namespace vesk {
namespace {

void (*gReleaseAll)() = nullptr;
void (*gRecreateAll)() = nullptr;

}  // namespace

void SetGlContextHandlers(void (*release_all)(), void (*recreate_all)()) {
  gReleaseAll = release_all;
  gRecreateAll = recreate_all;
}

void ReleaseAllGlObjects() {
  if (gReleaseAll) gReleaseAll();
}

void RecreateAllGlObjects() {
  if (gRecreateAll) gRecreateAll();
}

}  // namespace vesk
