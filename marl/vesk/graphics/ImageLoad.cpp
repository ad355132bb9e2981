// Format detection, the colour-keyed load and what the decoders share.
#include <cstdlib>

#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/ImageDecoders.h"

namespace vesk {

bool IsLoadableSize(int64_t width, int64_t height) {
  if (width < 0 || height < 0 || width > Image::kMaxSide || height > Image::kMaxSide) return false;
  // The sides are checked first, so the casts to int keep their values. The product is formed in
  // 64 bits and counts the internal sizes, not the width and height passed in.
  int64_t pixels =
      int64_t{Image::InternalSize(static_cast<int>(width))} * Image::InternalSize(static_cast<int>(height));
  return pixels <= Image::kMaxLoadedPixels;
}

// A negative length means the size is unknown and gives true, so a caller must still check each
// read.
bool HasBytesLeft(const InputStream& stream, int64_t bytes) {
  int length = stream.GetLength();
  return length < 0 || int64_t{length} - stream.GetPosition() >= bytes;
}

uint8_t WidenChannel(uint32_t value, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
  uint32_t result = 0;
  // Repeats the bit pattern downwards until the byte is full, so that the largest input reaches
  // 255. For 5 bits and value 22 the shifts are 3 and -2: 176 | 5 = 181; value 31 gives 248 | 7 =
  // 255. The value must fit in `bits`.
  for (int shift = 8 - bits; shift > -bits; shift -= bits) {
    result |= shift >= 0 ? value << shift : value >> -shift;
  }
  return static_cast<uint8_t>(result);
}

// Takes up to a bufferful at a time, so the stream's position can lie beyond the bytes handed out
// so far.
bool StreamByteReader::Refill() {
  length_ = stream_.ReadData(static_cast<int>(sizeof(buffer_)), buffer_);
  position_ = 0;
  return length_ > 0;
}

bool StreamByteReader::Read(uint8_t* dest, int count) {
  for (int i = 0; i < count; i++) {
    if (!Next(dest + i)) return false;
  }
  return true;
}

Image* Image::Load(const InputStream& stream) {
  if (!stream.IsValid()) return nullptr;
  uint8_t head[8] = {};
  int length = stream.ReadDataAt(0, 8, head);
  if (length >= 2 && head[0] == 'B' && head[1] == 'M') return LoadBmp(stream);
  if (length >= 6 && head[0] == 'G' && head[1] == 'I' && head[2] == 'F' && head[3] == '8' &&
      (head[4] == '7' || head[4] == '9') && head[5] == 'a') {
    return LoadGif(stream);
  }
  if (length >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return LoadJpeg(stream);
  // This format is told by two header bytes alone. The other formats tested here have a non-zero
  // second byte, so they cannot match.
  if (length >= 3 && head[1] == 0 && (head[2] == 2 || head[2] == 10)) return LoadTga(stream);
  if (HasPngSignature(head, length)) return LoadPng(stream);
  return nullptr;
}

namespace {

// A colour channel as a byte value, truncated; values far outside 0..1 are not
// colours and key nothing in particular.
int KeyChannel(float value) {
  // Written as a negated range test so that NaN also gives 0; the bounds keep the conversion to
  // int defined.
  if (!(value > -1000.0f && value < 1000.0f)) return 0;
  return static_cast<int>(value * 255.0f);
}

}  // namespace

Image* Image::Load(const InputStream& stream, const Color& background, int tolerance) {
  Image* loaded = Load(stream);
  if (!loaded) return nullptr;
  if (loaded->GetBpp() != 24) {
    delete loaded;
    return nullptr;
  }
  Image* result = loaded->CreateResized(loaded->GetWidth(), loaded->GetHeight(), 32);
  delete loaded;
  int key_red = KeyChannel(background.red);
  int key_green = KeyChannel(background.green);
  int key_blue = KeyChannel(background.blue);
  for (int y = 0; y < result->GetHeight(); y++) {
    for (int x = 0; x < result->GetWidth(); x++) {
      uint8_t* p = result->Get(x, y);
      // The three channel differences are summed: with key (255, 0, 255), pixel (250, 4, 255) is 9
      // away, transparent at tolerance 9 and opaque at 8.
      int distance = abs(p[0] - key_red) + abs(p[1] - key_green) + abs(p[2] - key_blue);
      p[3] = distance <= tolerance ? 0 : 255;
    }
  }
  result->FillTransparentColors();
  return result;
}

}  // namespace vesk
