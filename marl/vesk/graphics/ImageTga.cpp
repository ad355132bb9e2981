// Truevision TGA: true-colour images (types 2 and 10), uncompressed or run-length,
// 15/16, 24 and 32 bits. Rows are taken top to bottom in file order; the
// descriptor's origin bit is not consulted.
#include <memory>
#include <vector>

#include "marl/vesk/graphics/ImageDecoders.h"

namespace vesk {
namespace {

constexpr int kTypeRunLength = 10;

// One file pixel (blue, green, red [, alpha], or 16-bit x1r5g5b5) into the image.
void StorePixel(const uint8_t* source, int pixel_bytes, uint8_t* dest) {
  if (pixel_bytes == 2) {
    uint32_t value = ReadLe16(source);
    dest[0] = WidenChannel((value >> 10) & 0x1F, 5);
    dest[1] = WidenChannel((value >> 5) & 0x1F, 5);
    dest[2] = WidenChannel(value & 0x1F, 5);
    return;
  }
  dest[0] = source[2];
  dest[1] = source[1];
  dest[2] = source[0];
  if (pixel_bytes == 4) dest[3] = source[3];
}

bool DecodeRaw(const InputStream& stream, int pixel_bytes, Image* image) {
  const int row_bytes = image->GetWidth() * pixel_bytes;
  if (!HasBytesLeft(stream, int64_t{row_bytes} * image->GetHeight())) return false;
  std::vector<uint8_t> row(static_cast<size_t>(row_bytes));
  for (int y = 0; y < image->GetHeight(); y++) {
    if (stream.ReadData(row_bytes, row.data()) != row_bytes) return false;
    for (int x = 0; x < image->GetWidth(); x++)
      StorePixel(row.data() + x * pixel_bytes, pixel_bytes, image->Get(x, y));
  }
  return true;
}

// Packets: a header with bit 7 set repeats the next pixel (header - 127) times,
// otherwise (header + 1) pixels follow. A packet that passes the last pixel is cut.
bool DecodeRunLength(const InputStream& stream, int pixel_bytes, Image* image) {
  const int width = image->GetWidth();
  const int64_t total = int64_t{width} * image->GetHeight();
  // A packet of at least two bytes makes at most 128 pixels.
  if (!HasBytesLeft(stream, (total + 127) / 128 * 2)) return false;
  StreamByteReader reader(stream);
  uint8_t pixel[4];
  for (int64_t index = 0; index < total;) {
    uint8_t header;
    if (!reader.Next(&header)) return false;
    bool repeat = (header & 0x80) != 0;
    int count = repeat ? header - 127 : header + 1;
    for (int i = 0; i < count && index < total; i++, index++) {
      if ((i == 0 || !repeat) && !reader.Read(pixel, pixel_bytes)) return false;
      StorePixel(pixel, pixel_bytes,
                 image->Get(static_cast<int>(index % width), static_cast<int>(index / width)));
    }
  }
  return true;
}

}  // namespace

Image* LoadTga(const InputStream& stream) {
  uint8_t header[18];
  if (stream.ReadData(18, header) != 18) return nullptr;
  const int id_length = header[0];
  const int type = header[2];
  const int width = static_cast<int>(ReadLe16(header + 12));
  const int height = static_cast<int>(ReadLe16(header + 14));
  const int depth = header[16];
  if (!stream.SkipBytes(id_length)) return nullptr;
  int pixel_bytes;
  switch (depth) {
    case 15:
    case 16:
      pixel_bytes = 2;
      break;
    case 24:
      pixel_bytes = 3;
      break;
    case 32:
      pixel_bytes = 4;
      break;
    default:
      return nullptr;
  }
  if (!IsLoadableSize(width, height)) return nullptr;
  std::unique_ptr<Image> image(new Image(width, height, depth == 32 ? 32 : 24));
  bool decoded = type == kTypeRunLength ? DecodeRunLength(stream, pixel_bytes, image.get())
                                        : DecodeRaw(stream, pixel_bytes, image.get());
  if (!decoded) return nullptr;
  image->RepeatEdges();
  return image.release();
}

}  // namespace vesk
