#include "marl/vesk/graphics/GlObject.h"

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
