// Helpers for the image tests: fixture files, loads from memory, byte builders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "marl/vesk/graphics/Image.h"
#include "tests/support/ChildProcess.h"

namespace imagetest {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadFixture(const std::string& name) {
  std::string text = testsupport::ReadFile(std::string(TEST_SOURCE_DIR) + "/vesk/graphics/data/" + name);
  return Bytes(text.begin(), text.end());
}

inline vesk::InputStream MemoryStream(const Bytes& bytes) {
  void* copy = malloc(bytes.size() + 1);
  if (!bytes.empty()) memcpy(copy, bytes.data(), bytes.size());
  return vesk::InputStream(new vesk::MemoryInputStreamController(copy, static_cast<int>(bytes.size()), true));
}

inline std::unique_ptr<vesk::Image> LoadBytes(const Bytes& bytes) {
  return std::unique_ptr<vesk::Image>(vesk::Image::Load(MemoryStream(bytes)));
}

inline void PutLe16(Bytes* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLe32(Bytes* out, uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

// A BMP with a 40-byte info header: `extra` (masks, palette, a gap) follows the
// header, the pixel data follows `extra`.
inline Bytes MakeBmp(int width, int height, int bit_count, uint32_t compression, const Bytes& extra,
                     const Bytes& pixels) {
  Bytes out = {'B', 'M'};
  PutLe32(&out, static_cast<uint32_t>(54 + extra.size() + pixels.size()));
  PutLe32(&out, 0);
  PutLe32(&out, static_cast<uint32_t>(54 + extra.size()));
  PutLe32(&out, 40);
  PutLe32(&out, static_cast<uint32_t>(width));
  PutLe32(&out, static_cast<uint32_t>(height));
  PutLe16(&out, 1);
  PutLe16(&out, static_cast<uint32_t>(bit_count));
  PutLe32(&out, compression);
  for (int i = 0; i < 5; i++) PutLe32(&out, 0);
  out.insert(out.end(), extra.begin(), extra.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// An uncompressed (type 2) or run-length (type 10) TGA header.
inline Bytes MakeTgaHeader(int type, int width, int height, int depth, uint8_t descriptor) {
  Bytes out = {0, 0, static_cast<uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutLe16(&out, static_cast<uint32_t>(width));
  PutLe16(&out, static_cast<uint32_t>(height));
  out.push_back(static_cast<uint8_t>(depth));
  out.push_back(descriptor);
  return out;
}

// A GIF89a of one image with a global table of 4 colours (min code size 2), an
// optional graphic control extension and LZW codes packed as given: each code is
// written with `bits` bits, the caller keeps to the decoder's widths.
struct GifCode {
  int code;
  int bits;
};

inline Bytes MakeGif(int width, int height, uint8_t background, int transparent,
                     const std::vector<GifCode>& codes, int min_code_size = 2, bool interlaced = false) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  PutLe16(&out, static_cast<uint32_t>(width));
  PutLe16(&out, static_cast<uint32_t>(height));
  out.push_back(0x81);  // global table of 4 entries
  out.push_back(background);
  out.push_back(0);
  const uint8_t palette[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220};
  out.insert(out.end(), palette, palette + 12);
  if (transparent >= 0) {
    out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(transparent), 0});
  }
  out.push_back(0x2C);
  PutLe32(&out, 0);
  PutLe16(&out, static_cast<uint32_t>(width));
  PutLe16(&out, static_cast<uint32_t>(height));
  out.push_back(interlaced ? 0x40 : 0);
  out.push_back(static_cast<uint8_t>(min_code_size));
  Bytes data;
  uint32_t buffer = 0;
  int count = 0;
  for (const GifCode& c : codes) {
    buffer |= static_cast<uint32_t>(c.code) << count;
    count += c.bits;
    while (count >= 8) {
      data.push_back(static_cast<uint8_t>(buffer));
      buffer >>= 8;
      count -= 8;
    }
  }
  if (count > 0) data.push_back(static_cast<uint8_t>(buffer));
  for (size_t i = 0; i < data.size(); i += 255) {
    size_t n = std::min<size_t>(255, data.size() - i);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
  }
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

// Pixel (x, y) as a vector of its bytes.
inline Bytes PixelOf(const vesk::Image& image, int x, int y) {
  const uint8_t* p = image.Get(x, y);
  return Bytes(p, p + image.GetBpp() / 8);
}

// The first padding column and row repeat the edge; the rest of the padding is zero.
// With `alpha_only`, only the alpha bytes are checked (after a transparent fill).
inline void ExpectEdgePadding(const vesk::Image& image, bool alpha_only = false) {
  int bytes = image.GetBpp() / 8;
  for (int y = 0; y < image.GetInternalHeight(); y++) {
    for (int x = 0; x < image.GetInternalWidth(); x++) {
      if (x < image.GetWidth() && y < image.GetHeight()) continue;
      Bytes expected(static_cast<size_t>(bytes), 0);
      int source_y = y == image.GetHeight() ? y - 1 : y;
      int source_x = x == image.GetWidth() ? x - 1 : x;
      if (source_x < image.GetWidth() && source_y < image.GetHeight()) {
        expected = PixelOf(image, source_x, source_y);
      }
      Bytes actual = PixelOf(image, x, y);
      if (alpha_only) {
        actual.erase(actual.begin(), actual.end() - 1);
        expected.erase(expected.begin(), expected.end() - 1);
      }
      ASSERT_EQ(actual, expected) << "padding pixel " << x << "," << y;
    }
  }
}

}  // namespace imagetest
