#include "marl/vesk/graphics/GlObject.h"

#include "marl/vesk/base/GlContextHooks.h"
#include "marl/vesk/graphics/DisplayList.h"
#include "marl/vesk/graphics/Texture.h"

namespace vesk {
namespace {

// Constant-initialised and trivially destructible, so they are usable before any
// constructor runs and after every destructor at exit.
LiveList<Texture> gTextures;
LiveList<DisplayList> gDisplayLists;
LiveList<DisplayLists> gDisplayListBlocks;
bool gIsGlContextLive = false;

// The window releases and re-creates the registered objects around its context through
// these hooks. Installed while the program starts: this file is linked whenever any
// texture or display list can exist.
const bool gAreHooksInstalled = (SetGlContextHandlers(ReleaseAllGlData, UploadAllTextures), true);

}  // namespace

LiveList<Texture>& GetTextureRegistry() { return gTextures; }
LiveList<DisplayList>& GetDisplayListRegistry() { return gDisplayLists; }
LiveList<DisplayLists>& GetDisplayListsRegistry() { return gDisplayListBlocks; }

void ReleaseAllGlData() {
  gTextures.ForEach([](Texture* texture) { texture->GlShutDown(); });
  gDisplayLists.ForEach([](DisplayList* list) { list->GlShutDown(); });
  gDisplayListBlocks.ForEach([](DisplayLists* lists) { lists->GlShutDown(); });
  gIsGlContextLive = false;
}

void UploadAllTextures() {
  gIsGlContextLive = true;
  gTextures.ForEach([](Texture* texture) { texture->GlInit(); });
}

bool IsGlContextLive() { return gIsGlContextLive; }

}  // namespace vesk
