// How many values OpenGL reads or writes in client memory for a call.
#pragma once

#include <cstddef>

namespace marl {

// Bytes of client memory OpenGL touches for an image of width × height × depth
// pixels of `components` values of `value_size` bytes each (value_size 0: one
// bit per pixel, as bitmaps and stipples), under the current pack (reads into
// client memory) or unpack (reads from it) pixel store state. SIZE_MAX when the
// extent is beyond any buffer the binding would allocate.
size_t GlPixelExtent(bool pack, int width, int height, int depth, int components, int value_size);

// Values per pixel: 3 for RGB and BGR_EXT, 4 for RGBA and BGRA_EXT, 2 for
// LUMINANCE_ALPHA, 1 for every other format.
int GlFormatComponents(int format);

// Elements of `element_size` bytes that hold `values` elements and cover
// `extent_bytes`; SIZE_MAX when the extent is SIZE_MAX.
size_t GlPixelBufferCount(size_t values, size_t extent_bytes, size_t element_size);

// Values per control point of an evaluator map target (MAP1_ and MAP2_ alike):
// 4 for COLOR_4, TEXTURE_COORD_4 and VERTEX_4, 3 for NORMAL, TEXTURE_COORD_3 and
// VERTEX_3, 2 for TEXTURE_COORD_2, 1 for INDEX and TEXTURE_COORD_1, 0 otherwise.
int GlMapComponents(int target);

// Values gl.Get, gl.GetArray and gl.GetConst return for a state name: 16 for the
// matrices, 4, 3 or 2 for the vector states, 1 for every other name.
int GlGetValueCount(int pname);

// Values to reserve for a glGet* of `pname`: OpenGL writes as many as the state
// has, which for a few list states is known only to OpenGL.
size_t GlGetStorageCount(int pname);

}  // namespace marl
