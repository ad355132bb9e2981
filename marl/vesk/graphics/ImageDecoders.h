// What the image file decoders share. Internal to the image loader.
#pragma once

#include <cstdint>

#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/stream/InputStream.h"

namespace vesk {

// Each decoder reads from the stream's position and returns a new image or null.
Image* LoadBmp(const InputStream& stream);
Image* LoadGif(const InputStream& stream);
Image* LoadJpeg(const InputStream& stream);
Image* LoadTga(const InputStream& stream);
Image* LoadPng(const InputStream& stream);
bool HasPngSignature(const uint8_t* bytes, int length);

// Whether a decoded image of this size may be allocated.
bool IsLoadableSize(int64_t width, int64_t height);
// Whether the stream still holds `bytes` bytes; true when its length is unknown.
bool HasBytesLeft(const InputStream& stream, int64_t bytes);
// An n-bit channel value (bits <= 32) scaled to 8 bits: shorter values repeat their
// bits (so the largest value becomes 255), longer ones keep their top 8; a channel
// of no bits is 0.
uint8_t WidenChannel(uint32_t value, int bits);

inline uint32_t ReadLe16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }
inline uint32_t ReadLe32(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Byte-at-a-time reads from a stream through a buffer, for run-length and LZW data.
class StreamByteReader {
 public:
  explicit StreamByteReader(const InputStream& stream) : stream_(stream) {}
  StreamByteReader(const StreamByteReader&) = delete;
  StreamByteReader& operator=(const StreamByteReader&) = delete;

  // False when the data has run out.
  bool Next(uint8_t* byte) {
    if (position_ == length_ && !Refill()) return false;
    *byte = buffer_[position_++];
    return true;
  }
  // Reads exactly `count` bytes or returns false.
  bool Read(uint8_t* dest, int count);

 private:
  bool Refill();

  const InputStream& stream_;
  uint8_t buffer_[4096];
  int position_ = 0;
  int length_ = 0;
};

}  // namespace vesk
