// The fog the fonts draw their shadows with: linear fog toward black over depths 0..1
// turns a vertex depth d into the brightness 1 - d. A DepthFog sets it up for its
// lifetime and puts the previous fog settings back afterwards, even when fog was off,
// so that settings made for later use survive.
//
// Text is drawn hundreds of times a frame. While a FogMemory lives (the window pass
// holds one around its drawing), the previous settings are read from OpenGL once and
// remembered: inside the pass only the engine and the script's `gl` calls touch
// OpenGL, and every `gl` call runs ForgetFogState first.
#pragma once

#include <GL/gl.h>

namespace vesk {

class DepthFog {
 public:
  DepthFog();
  ~DepthFog();
  DepthFog(const DepthFog&) = delete;
  DepthFog& operator=(const DepthFog&) = delete;
};

class FogMemory {
 public:
  FogMemory();
  ~FogMemory();
  FogMemory(const FogMemory&) = delete;
  FogMemory& operator=(const FogMemory&) = delete;
};

// The fog settings may have changed without the engine: the next DepthFog reads them.
void ForgetFogState();

}  // namespace vesk
