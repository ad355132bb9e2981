// The registry of every OpenGL object the library makes (textures, display lists and
// blocks of display lists). The objects outlive the window's OpenGL context: the
// window drops all their names before it destroys a context and has the textures
// uploaded again once a new context exists; display lists record themselves again on
// their next call.
#pragma once

#include "marl/vesk/graphics/LiveList.h"

namespace vesk {

class Texture;
class DisplayList;
class DisplayLists;

LiveList<Texture>& GetTextureRegistry();
LiveList<DisplayList>& GetDisplayListRegistry();
LiveList<DisplayLists>& GetDisplayListsRegistry();

// Deletes the OpenGL name of every registered object, leaving each un-uploaded
// (uncompiled). Called while the context that made the names is still current.
void ReleaseAllGlData();

// Uploads every registered texture; each must be un-uploaded. Called once a new
// context is current and its state is set.
void UploadAllTextures();

// True between UploadAllTextures and the next ReleaseAllGlData, that is while the
// window has a context; new textures upload at once then.
bool IsGlContextLive();

}  // namespace vesk
