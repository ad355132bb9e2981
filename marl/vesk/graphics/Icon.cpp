#include "marl/vesk/graphics/Icon.h"

namespace vesk {

Image* CreateIconImage(const Image& image) {
  Image* icon = image.CreateResized(kIconSize, kIconSize, 32);
  // Icons have a one-bit mask: a pixel is either shown or not.
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      uint8_t* pixel = icon->Get(x, y);
      if (pixel[3] == 0) {
        pixel[0] = pixel[1] = pixel[2] = 0;
      } else {
        pixel[3] = 255;
      }
    }
  }
  return icon;
}

}  // namespace vesk
