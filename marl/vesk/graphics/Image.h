// The in-memory raster every texture, glyph and icon is made from, and the image
// file loader (BMP, GIF, JPEG, TGA and PNG, told apart by their first bytes).
//
// Both dimensions are padded to powers of two (at least 4) so that the buffer can be
// uploaded as a texture as it is; the first padding column and row repeat the image's
// edge so that linear filtering does not pull in foreign colours.
#pragma once

#include <cstdint>

#include "marl/vesk/base/Color.h"
#include "marl/vesk/stream/InputStream.h"

namespace vesk {

class Image {
 public:
  // The largest side an image may have.
  static constexpr int kMaxSide = 65536;
  // Loaders refuse files whose padded raster would hold more pixels than this
  // (8192 x 8192), so that a few hostile header bytes cannot claim gigabytes.
  static constexpr int64_t kMaxLoadedPixels = int64_t{1} << 26;

  // All-zero image. `bpp` is 8 (alpha), 16 (luminance, alpha), 24 (RGB) or 32 (RGBA).
  Image(int width, int height, int bpp);
  // A padded copy of tightly packed rows of width * bpp/8 bytes, top row first.
  Image(const uint8_t* pixels, int width, int height, int bpp);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image();

  // A new image the caller owns, or null when the stream is invalid, the format is
  // unknown or the file is malformed.
  static Image* Load(const InputStream& stream);
  // Loads a 24-bit image and keys out the background: a new 32-bit image whose
  // pixels within `tolerance` (sum of channel differences) of the colour have alpha
  // 0. Null when the load fails or the file does not decode to 24 bits.
  static Image* Load(const InputStream& stream, const Color& background, int tolerance);

  // A new image of the given size and depth, resampled by nearest neighbour.
  Image* CreateResized(int width, int height, int bpp) const;

  // Gives every fully transparent pixel (16 and 32 bits only) the mean colour of its
  // 3 x 3 neighbourhood, wrapping at the padded size, so that filtering does not
  // darken the edges of keyed sprites.
  void FillTransparentColors();
  // After the logical area has been written in place, copies the last column into
  // the first padding column and the last row into the first padding row.
  void RepeatEdges();

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetInternalWidth() const { return internal_width_; }
  int GetInternalHeight() const { return internal_height_; }
  int GetBpp() const { return bpp_; }
  uint8_t* GetPixels() { return pixels_; }
  const uint8_t* GetPixels() const { return pixels_; }
  uint8_t* Get(int x, int y) { return pixels_ + Offset(x, y); }
  const uint8_t* Get(int x, int y) const { return pixels_ + Offset(x, y); }

  // The padded length for a side: the smallest power of two >= max(4, length).
  static int InternalSize(int length);

 private:
  size_t Offset(int x, int y) const {
    return (static_cast<size_t>(y) * internal_width_ + x) * static_cast<size_t>(bpp_ / 8);
  }

  uint8_t* pixels_ = nullptr;
  int width_;
  int height_;
  int internal_width_;
  int internal_height_;
  int bpp_;
};

}  // namespace vesk
