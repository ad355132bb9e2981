// What every image a loader returns must satisfy, checked by the image targets.
#pragma once

#include <cstddef>
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "marl/vesk/graphics/Image.h"

namespace fuzz {

inline void CheckRepeated(const uint8_t* edge, const uint8_t* copy, int bpp) {
  const int alpha = bpp == 16 ? 1 : bpp == 32 ? 3 : -1;
  if (alpha >= 0 && edge[alpha] == 0) {
    FUZZ_EXPECT(copy[alpha] == 0);
  } else {
    FUZZ_EXPECT(memcmp(edge, copy, static_cast<size_t>(bpp / 8)) == 0);
  }
}

// Returns a sum of every byte, so that the whole buffer is read (an undersized one
// shows up under AddressSanitizer) and the reads are not optimised away. The
// colour-keyed load changes the logical area after the padding was made, so it
// asks not to compare the padding with the edge.
inline unsigned CheckImage(const vesk::Image& image, bool edge_repeated = true) {
  const int bpp = image.GetBpp();
  FUZZ_EXPECT(bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32);
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  FUZZ_EXPECT(width >= 0 && height >= 0);
  FUZZ_EXPECT(image.GetInternalWidth() == vesk::Image::InternalSize(width));
  FUZZ_EXPECT(image.GetInternalHeight() == vesk::Image::InternalSize(height));
  const int64_t pixels = int64_t{image.GetInternalWidth()} * image.GetInternalHeight();
  FUZZ_EXPECT(pixels <= vesk::Image::kMaxLoadedPixels);

  // The first padding column and row repeat the edge. Where the edge is fully
  // transparent, the fill of transparent colours may since have given the copy and
  // the edge different colours.
  if (edge_repeated && width > 0 && height > 0) {
    if (width < image.GetInternalWidth()) {
      for (int y = 0; y < height; y++) CheckRepeated(image.Get(width - 1, y), image.Get(width, y), bpp);
    }
    if (height < image.GetInternalHeight()) {
      for (int x = 0; x < image.GetInternalWidth(); x++)
        CheckRepeated(image.Get(x, height - 1), image.Get(x, height), bpp);
    }
  }

  unsigned sum = 0;
  const uint8_t* p = image.GetPixels();
  for (size_t i = 0, n = static_cast<size_t>(pixels) * (bpp / 8); i < n; i++) sum += p[i];
  return sum;
}

}  // namespace fuzz
