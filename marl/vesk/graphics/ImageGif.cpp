// GIF: the first image of the file, LZW-decoded, interlaced or not, with the
// transparent index of its graphic control extension.
#include <memory>

#include "marl/vesk/graphics/ImageDecoders.h"

namespace vesk {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;

// What the headers tell the decoder. Palette entries that no colour table supplies stay black, and
// a transparent value of -1 matches no index, so the image is opaque.
struct GifImage {
  uint8_t palette[256][3] = {};
  int transparent = -1;
  int width = 0;
  int height = 0;
  bool interlaced = false;
};

bool ReadColorTable(StreamByteReader* reader, uint8_t flags, uint8_t palette[256][3]) {
  if (!(flags & 0x80)) return true;
  // The low three flag bits give 2 to 256 entries, so even the largest table, 768 bytes, just fits
  // the palette.
  int entries = 1 << ((flags & 7) + 1);
  return reader->Read(&palette[0][0], entries * 3);
}

// Consumes length-prefixed blocks up to and including the zero-length one that ends the chain.
bool SkipSubBlocks(StreamByteReader* reader) {
  uint8_t data[255];
  for (;;) {
    uint8_t size;
    if (!reader->Next(&size)) return false;
    if (size == 0) return true;
    if (!reader->Read(data, size)) return false;
  }
}

// Reads up to and including the first image descriptor.
bool ReadHeaders(StreamByteReader* reader, GifImage* gif) {
  uint8_t header[13];
  if (!reader->Read(header, 13) || header[0] != 'G' || header[1] != 'I' || header[2] != 'F') return false;
  // The logical screen's background index is not transparency: viewers draw those
  // pixels in their colour, and so do we.
  if (!ReadColorTable(reader, header[10], gif->palette)) return false;
  for (;;) {
    uint8_t introducer;
    if (!reader->Next(&introducer)) return false;
    if (introducer == 0x21) {
      uint8_t label;
      if (!reader->Next(&label)) return false;
      if (label == 0xF9) {
        uint8_t size;
        uint8_t data[255];
        if (!reader->Next(&size)) return false;
        // A zero size is already the terminator; skipping sub-blocks now would eat the next
        // block's introducer.
        if (size == 0) continue;
        if (!reader->Read(data, size)) return false;
        if (size >= 4 && (data[0] & 1)) gif->transparent = data[3];
      }
      if (!SkipSubBlocks(reader)) return false;
    } else if (introducer == 0x2C) {
      uint8_t descriptor[9];
      if (!reader->Read(descriptor, 9)) return false;
      gif->width = static_cast<int>(ReadLe16(descriptor + 4));
      gif->height = static_cast<int>(ReadLe16(descriptor + 6));
      gif->interlaced = (descriptor[8] & 0x40) != 0;
      // A local table overwrites the global one from entry 0; without one the global colours stay
      // in force.
      return ReadColorTable(reader, descriptor[8], gif->palette);
    } else {
      return false;
    }
  }
}

// Bits from the image's data sub-blocks, least significant first.
class CodeReader {
 public:
  explicit CodeReader(StreamByteReader* reader) : reader_(reader) {}

  // Tops up the buffer a byte at a time, crossing sub-block borders, until it holds a whole code.
  // With codes of at most 13 bits it never holds more than 20, well within 32. Once the
  // terminating block has been seen, ended_ keeps later calls from reading past it.
  bool Read(int bits, int* code) {
    while (count_ < bits) {
      if (block_left_ == 0) {
        uint8_t size;
        if (ended_ || !reader_->Next(&size) || size == 0) {
          ended_ = true;
          return false;
        }
        block_left_ = size;
      }
      uint8_t byte;
      if (!reader_->Next(&byte)) return false;
      block_left_--;
      buffer_ |= uint32_t{byte} << count_;
      count_ += 8;
    }
    *code = static_cast<int>(buffer_ & ((uint32_t{1} << bits) - 1));
    buffer_ >>= bits;
    count_ -= bits;
    return true;
  }

 private:
  StreamByteReader* reader_;
  uint32_t buffer_ = 0;
  int count_ = 0;
  int block_left_ = 0;
  bool ended_ = false;
};

// Places decoded indices left to right, rows in file order or in the four
// interlace passes.
class PixelPlacer {
 public:
  PixelPlacer(const GifImage& gif, Image* image)
      : gif_(gif), image_(image), remaining_(int64_t{gif.width} * gif.height) {}

  bool Done() const { return remaining_ == 0; }

  // Must not be called once Done() is true, as the position has then left the image.
  void Put(int index) {
    uint8_t* p = image_->Get(x_, y_);
    p[0] = gif_.palette[index][0];
    p[1] = gif_.palette[index][1];
    p[2] = gif_.palette[index][2];
    p[3] = index == gif_.transparent ? 0 : 255;
    remaining_--;
    if (++x_ < gif_.width) return;
    x_ = 0;
    if (!gif_.interlaced) {
      y_++;
      return;
    }
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    // A pass that runs off the bottom moves on to the next, and short images skip passes that have
    // no rows. Height 5 gives rows 0, 4, 2, 1, 3; height 2 goes from row 0 straight to the last
    // pass and row 1.
    y_ += kStep[pass_];
    while (y_ >= gif_.height && pass_ < 3) y_ = kStart[++pass_];
  }

 private:
  const GifImage& gif_;
  Image* image_;
  int64_t remaining_;
  int x_ = 0;
  int y_ = 0;
  int pass_ = 0;
};

// Succeeds as soon as every pixel is placed, without waiting for the end code; an end code or
// exhausted data before that fails. Each table entry is a prefix code plus one last byte, so a
// string is recovered by walking back to its literal.
bool DecodeLzw(StreamByteReader* reader, int min_code_size, PixelPlacer* placer) {
  const int clear = 1 << min_code_size;
  const int end = clear + 1;
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes];
  uint8_t stack[kMaxCodes + 1];
  CodeReader codes(reader);
  int bits = min_code_size + 1;
  int next = clear + 2;
  int previous = -1;
  uint8_t previous_first = 0;
  while (!placer->Done()) {
    int code;
    if (!codes.Read(bits, &code)) return false;
    if (code == clear) {
      bits = min_code_size + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) return false;
    // Literals are palette indices; larger ones are table entries below `next`.
    bool is_literal = code < clear;
    // Possible only when min_code_size exceeds 8; the palette and the byte-sized stack hold no
    // such index.
    if (is_literal && code > 255) return false;
    // The first code after a clear must be a literal. Later ones may reach `next` at most, which
    // keeps the walk below inside entries already written.
    if (!is_literal && (previous < 0 || code > next || code >= kMaxCodes)) return false;
    // The entry being defined is the previous string plus its own first byte.
    int length = 0;
    int walk = code;
    // The code names the entry this very step will define. With min_code_size 2, the codes 1, 6
    // after a clear hit this: 6 equals `next`, so the string is 1 followed by 1, and both are
    // stored as entry 6.
    if (code == next) {
      stack[length++] = previous_first;
      walk = previous;
    }
    // Prefixes always have lower codes than their entry, so the walk ends. It yields the string
    // last byte first, which is why the stack is emptied from the top.
    while (walk >= clear) {
      stack[length++] = suffix[walk];
      walk = prefix[walk];
    }
    stack[length++] = static_cast<uint8_t>(walk);
    uint8_t first = stack[length - 1];
    // The first code after a clear defines nothing, and a full table is left as it is until the
    // next clear.
    if (previous >= 0 && next < kMaxCodes) {
      prefix[next] = static_cast<uint16_t>(previous);
      suffix[next] = first;
      next++;
      // Codes widen once `next` no longer fits: with 3-bit codes, when it reaches 8. At 12 bits
      // the width stays put.
      if (next >= (1 << bits) && bits < kMaxCodeBits) bits++;
    }
    previous = code;
    previous_first = first;
    while (length > 0 && !placer->Done()) placer->Put(stack[--length]);
  }
  return true;
}

}  // namespace

Image* LoadGif(const InputStream& stream) {
  StreamByteReader reader(stream);
  GifImage gif;
  if (!ReadHeaders(&reader, &gif)) return nullptr;
  uint8_t min_code_size;
  if (!reader.Next(&min_code_size) || min_code_size > kMaxCodeBits) return nullptr;
  if (!IsLoadableSize(gif.width, gif.height)) return nullptr;
  std::unique_ptr<Image> image(new Image(gif.width, gif.height, 32));
  PixelPlacer placer(gif, image.get());
  if (!DecodeLzw(&reader, min_code_size, &placer)) return nullptr;
  image->RepeatEdges();
  // Runs after RepeatEdges so that the repeated column and row are there to be averaged and filled
  // as well.
  image->FillTransparentColors();
  return image.release();
}

}  // namespace vesk
