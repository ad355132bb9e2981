// What a script's own OpenGL (the `gl` table, marl/glbind/) meets of the library's
// drawing. The script shares the context with the quad batch (QuadBatch.h), whose
// runs are drawn late and through client arrays; HandOverToScriptGl is the one point
// where the batch steps aside for the script. Nothing needs calling after the script:
// the batch takes the arrays again at its next draw. The texture and projection
// helpers are those scripts reach through the core functions; each first draws the
// pending quads, and each leaves the model-view matrix current.
#pragma once

#include "marl/vesk/graphics/Texture.h"

namespace vesk {

// Draws the pending quads and gives the client arrays back as the script left them.
// Called before every script `gl` call and before a script's render callback.
void HandOverToScriptGl();

// Multiplies the projection by a scale of `x` and `y`: the window pass's projection
// then takes units of that many pixels.
void ScaleProjection(float x, float y);

// Texturing on with the texture bound, magnified to nearest texels, and the texture
// matrix the identity, so that a script's texture coordinates address it directly.
void BindScriptTexture(const Texture& texture);
// Texturing off and the texture matrix the identity.
void UnbindScriptTexture();

}  // namespace vesk
