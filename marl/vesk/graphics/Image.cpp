/*
 * Allocates the padded raster and keeps its padding in step with the picture. The copying
 * constructor and CreateResized both build on the zero-filled constructor, write the logical area
 * and then call RepeatEdges, because writing through Get leaves the padding untouched. Conversions
 * between depths pass through Rgba, one pixel at a time. FillTransparentColors works on the whole
 * padded raster, so it belongs after RepeatEdges.
 */
#include "marl/vesk/graphics/Image.h"

#include <cstdlib>
#include <cstring>

#include "marl/vesk/base/Log.h"

namespace vesk {

int Image::InternalSize(int length) {
  int size = 4;
  while (size < length) size *= 2;
  return size;
}

Image::Image(int width, int height, int bpp)
    : width_(width),
      height_(height),
      internal_width_(InternalSize(width)),
      internal_height_(InternalSize(height)),
      bpp_(bpp) {
  // clang-format off
  VESK_ASSERT(bpp_ > 0 && bpp_ <= 32 && bpp%8 == 0);
  // clang-format on
  VESK_ASSERT(width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide);
  // Widened before multiplying, since 65536 x 65536 pixels would overflow an int.
  size_t bytes = static_cast<size_t>(internal_width_) * internal_height_ * (bpp_ / 8);
  pixels_ = static_cast<uint8_t*>(calloc(bytes, 1));
  VESK_ASSERT(pixels_ != nullptr);
}

Image::Image(const uint8_t* pixels, int width, int height, int bpp) : Image(width, height, bpp) {
  size_t row_bytes = static_cast<size_t>(width_) * (bpp_ / 8);
  // Without padding columns the rows are contiguous in both buffers, so one copy does; otherwise
  // each row starts at its own padded offset.
  if (width_ == internal_width_) {
    memcpy(pixels_, pixels, row_bytes * height_);
  } else {
    for (int y = 0; y < height_; y++) memcpy(Get(0, y), pixels + row_bytes * y, row_bytes);
  }
  RepeatEdges();
}

Image::~Image() { free(pixels_); }

void Image::RepeatEdges() {
  // An empty image has no edge to repeat; its padding stays zero.
  if (width_ == 0 || height_ == 0) return;
  int bytes = bpp_ / 8;
  if (width_ < internal_width_) {
    for (int y = 0; y < height_; y++) memcpy(Get(width_, y), Get(width_ - 1, y), bytes);
  }
  // Runs after the column step and copies the full padded width, so the corner pixel is carried
  // along too.
  if (height_ < internal_height_) {
    memcpy(Get(0, height_), Get(0, height_ - 1), static_cast<size_t>(internal_width_) * bytes);
  }
}

namespace {

struct Rgba {
  int red, green, blue, alpha;
};

// Fills in what a depth lacks: alpha-only pixels read as white, 24-bit ones as opaque.
Rgba ReadPixel(const uint8_t* p, int bpp) {
  switch (bpp) {
    case 8:
      return {255, 255, 255, p[0]};
    case 16:
      return {p[0], p[0], p[0], p[1]};
    case 24:
      return {p[0], p[1], p[2], 255};
    default:
      return {p[0], p[1], p[2], p[3]};
  }
}

void WritePixel(const Rgba& c, uint8_t* p, int bpp) {
  switch (bpp) {
    case 8:
      p[0] = static_cast<uint8_t>(c.alpha);
      break;
    case 16:
      // Luminance is the plain mean: 10, 20, 40 gives 23.
      p[0] = static_cast<uint8_t>((c.red + c.green + c.blue) / 3);
      p[1] = static_cast<uint8_t>(c.alpha);
      break;
    default:
      p[0] = static_cast<uint8_t>(c.red);
      p[1] = static_cast<uint8_t>(c.green);
      p[2] = static_cast<uint8_t>(c.blue);
      if (bpp == 32) p[3] = static_cast<uint8_t>(c.alpha);
      break;
  }
}

}  // namespace

Image* Image::CreateResized(int width, int height, int bpp) const {
  Image* result = new Image(width, height, bpp);
  for (int i = 0; i < height; i++) {
    // Rounds down, so it stays below height_: 100 rows shrunk to 32 take row 96 for i = 31. The
    // product needs 64 bits for large sides.
    int source_y = static_cast<int>(int64_t{i} * height_ / height);
    for (int j = 0; j < width; j++) {
      int source_x = static_cast<int>(int64_t{j} * width_ / width);
      WritePixel(ReadPixel(Get(source_x, source_y), bpp_), result->Get(j, i), bpp);
    }
  }
  result->RepeatEdges();
  return result;
}

void Image::FillTransparentColors() {
  VESK_ASSERT(bpp_ == 16 || bpp_ == 32);
  const int bytes = bpp_ / 8;
  // Alpha is the last byte, so the channels below it are the colour, and alpha itself stays 0.
  const int alpha = bytes - 1;
  const int w = internal_width_, h = internal_height_;
  // Neighbours wrap around the edges; the wrapped rows and columns are worked out once
  // per pixel rather than once per channel and neighbour. Pixels already filled count
  // with their new colour, as the fill runs in place.
  for (int y = 0; y < h; y++) {
    // Adding h - 1 rather than subtracting 1 keeps the remainder non-negative at row 0.
    const uint8_t* rows[3] = {Get(0, (y + h - 1) % h), Get(0, y), Get(0, (y + 1) % h)};
    for (int x = 0; x < w; x++) {
      uint8_t* pixel = Get(x, y);
      if (pixel[alpha] != 0) continue;
      const size_t columns[3] = {static_cast<size_t>((x + w - 1) % w) * bytes, static_cast<size_t>(x) * bytes,
                                 static_cast<size_t>((x + 1) % w) * bytes};
      for (int channel = 0; channel < alpha; channel++) {
        int sum = 0;
        for (const uint8_t* row : rows) {
          for (size_t column : columns) sum += row[column + channel];
        }
        // The nine samples include the pixel itself and transparent neighbours: a single 255 among
        // zeros gives 28.
        pixel[channel] = static_cast<uint8_t>(sum / 9);
      }
    }
  }
}

}  // namespace vesk
