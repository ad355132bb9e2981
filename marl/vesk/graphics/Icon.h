// The picture a window icon is made from.
#pragma once

#include "marl/vesk/graphics/Image.h"

namespace vesk {

constexpr int kIconSize = 32;

// A new 32 x 32, 32-bit image the caller owns: the image resized by nearest neighbour
// (copied when it already is 32 x 32 at 32 bits), with every pixel opaque except where
// the image's alpha is 0, which become transparent black. Tightly packed: row r starts
// at Get(0, r), rows are kIconSize * 4 bytes apart.
Image* CreateIconImage(const Image& image);

}  // namespace vesk
