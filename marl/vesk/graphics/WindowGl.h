// The window's OpenGL state around the frames it draws, in window pixels: the state a
// new context starts from, the viewport, the start and end of each frame's picture,
// reading the picture back, and the hand-back before a context goes. Each function
// first draws the quads pending in the quad batch (QuadBatch.h), so that nothing queued
// under the old state is drawn under the new one.
#pragma once

#include "marl/vesk/graphics/Image.h"

namespace vesk {

// The state every frame's drawing relies on (blending, culling of counter-clockwise
// faces on screen, no lighting or depth writes, repeating textures), with the viewport
// over the whole client area. Called once a new context is current.
void InitWindowGl(int width, int height);

// The viewport over a client area of the new size.
void SetWindowViewport(int width, int height);

// Clears the colour buffer (and the stencil buffer when the window has one) and sets
// one unit per pixel, origin at the client area's top-left corner, y downwards; the
// model-view is the identity and current.
void BeginWindowPicture(int width, int height, bool clear_stencil);
// Draws the last run of quads, before the caller swaps.
void EndWindowPicture();

// Copies the back buffer into the image, top row first; the image is 24 bits per
// pixel and as large as the client area.
void ReadWindowPicture(Image* image);

// Gives back the client array state the batch took over. Called before the context
// is destroyed, so that the next context's batch starts afresh.
void ReleaseWindowGl();

}  // namespace vesk
