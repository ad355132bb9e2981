// Windows bitmaps: core and info headers; 1, 4, 8, 15, 16, 24 and 32 bits; channel
// masks; palettes; RLE8 and RLE4.
#include <climits>
#include <memory>
#include <vector>

#include "marl/vesk/graphics/ImageDecoders.h"

namespace vesk {
namespace {

constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;

struct BmpHeader {
  int64_t start = 0;  // stream position of the "BM"
  uint32_t data_offset = 0;
  uint32_t header_size = 0;
  int64_t width = 0;
  int64_t height = 0;
  int bit_count = 0;
  uint32_t compression = kCompressionNone;
};

struct Rgb {
  uint8_t red, green, blue;
};

// One channel of a packed pixel: its mask moved down to bit 0, and its width.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t bits_mask = 0) {
    if (bits_mask == 0) return;
    while (!(bits_mask & (uint32_t{1} << shift))) shift++;
    mask = bits_mask >> shift;
    for (uint32_t rest = mask; rest; rest >>= 1) bits++;
  }
  uint8_t Extract(uint32_t value) const { return WidenChannel((value >> shift) & mask, bits); }
};

struct Channels {
  Channel red, green, blue, alpha;
};

bool ReadHeader(const InputStream& stream, BmpHeader* header) {
  header->start = stream.GetPosition();
  uint8_t file_header[18];
  if (stream.ReadData(18, file_header) != 18 || file_header[0] != 'B' || file_header[1] != 'M') {
    return false;
  }
  header->data_offset = ReadLe32(file_header + 10);
  header->header_size = ReadLe32(file_header + 14);
  if (header->header_size == 12) {
    uint8_t core[8];
    if (stream.ReadData(8, core) != 8) return false;
    header->width = ReadLe16(core);
    header->height = ReadLe16(core + 2);
    header->bit_count = static_cast<int>(ReadLe16(core + 6));
    header->compression = kCompressionNone;
  } else {
    uint8_t info[36];
    if (stream.ReadData(36, info) != 36) return false;
    header->width = static_cast<int32_t>(ReadLe32(info));
    header->height = static_cast<int32_t>(ReadLe32(info + 4));
    header->bit_count = static_cast<int>(ReadLe16(info + 10));
    header->compression = ReadLe32(info + 12);
  }
  switch (header->bit_count) {
    case 1:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return false;
  }
  // Top-down files (negative heights) are not read.
  return IsLoadableSize(header->width, header->height);
}

// Uncompressed pixels always have the fixed layout; so do 24-bit ones, which have
// no masks. Other files carry their masks at the stream's position.
bool ReadChannels(const InputStream& stream, const BmpHeader& header, Channels* channels) {
  if (header.compression == kCompressionNone || header.bit_count == 24) {
    if (header.bit_count == 15 || header.bit_count == 16) {
      *channels = {Channel(0x7C00), Channel(0x3E0), Channel(0x1F), Channel(0)};
    } else {
      *channels = {Channel(0xFF0000), Channel(0xFF00), Channel(0xFF), Channel(0xFF000000)};
    }
    return true;
  }
  uint8_t masks[16];
  if (stream.ReadData(16, masks) != 16) return false;
  *channels = {Channel(ReadLe32(masks)), Channel(ReadLe32(masks + 4)), Channel(ReadLe32(masks + 8)),
               Channel(ReadLe32(masks + 12))};
  return true;
}

// Moves the stream to `start + offset`.
bool Seek(const InputStream& stream, int64_t start, int64_t offset) {
  int64_t distance = start + offset - stream.GetPosition();
  if (distance < INT_MIN || distance > INT_MAX) return false;
  return stream.SkipBytes(static_cast<int>(distance));
}

// 2^bits entries are read where the file says they are; entries the file lacks
// stay black, and so do indices beyond 2^bits.
void ReadPalette(const InputStream& stream, const BmpHeader& header, Rgb palette[256]) {
  int entries = 1 << header.bit_count;
  int entry_size = header.header_size == 12 ? 3 : 4;
  int64_t distance = header.start + 14 + header.header_size - stream.GetPosition();
  if (distance < INT_MIN || distance > INT_MAX) return;
  uint8_t data[256 * 4];
  int read = stream.ReadDataAt(static_cast<int>(distance), entries * entry_size, data);
  for (int i = 0; i < read / entry_size; i++) {
    const uint8_t* entry = data + i * entry_size;
    palette[i] = {entry[2], entry[1], entry[0]};
  }
}

void PutIndex(Image* image, int x, int y, int index, const Rgb palette[256]) {
  if (x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight()) return;
  uint8_t* p = image->Get(x, y);
  p[0] = palette[index].red;
  p[1] = palette[index].green;
  p[2] = palette[index].blue;
}

// Run-length data from the bottom row up. Pixels that fall outside the image are
// dropped; positions are held near the image so that no run can overflow them.
bool DecodeRle(const InputStream& stream, bool four_bits, const Rgb palette[256], Image* image) {
  StreamByteReader reader(stream);
  const int width = image->GetWidth();
  int x = 0;
  int y = image->GetHeight() - 1;
  auto index_of = [four_bits](uint8_t value, int i) {
    return four_bits ? (i % 2 == 0 ? value >> 4 : value & 0xF) : value;
  };
  for (;;) {
    uint8_t count, value;
    if (!reader.Next(&count) || !reader.Next(&value)) return false;
    if (count > 0) {
      for (int i = 0; i < count && x < width; i++, x++) PutIndex(image, x, y, index_of(value, i), palette);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      if (y >= 0) y--;
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // move
      uint8_t dx, dy;
      if (!reader.Next(&dx) || !reader.Next(&dy)) return false;
      x += dx;
      y -= dy;
      if (x >= width || y < 0) return false;
    } else {  // absolute run of `value` indices
      int byte_count = four_bits ? (value + 1) / 2 : value;
      uint8_t data = 0;
      for (int i = 0; i < value; i++) {
        if ((!four_bits || i % 2 == 0) && !reader.Next(&data)) return false;
        if (x < width) PutIndex(image, x++, y, index_of(data, i), palette);
      }
      if (byte_count % 2 == 1 && !reader.Next(&data)) return false;
    }
  }
}

bool DecodeRows(const InputStream& stream, const BmpHeader& header, const Channels& channels,
                const Rgb palette[256], Image* image) {
  // 15-bit pixels are stored like 16-bit ones, in two bytes.
  const int bits = header.bit_count == 15 ? 16 : header.bit_count;
  const int width = image->GetWidth();
  const int64_t row_bytes = (int64_t{width} * bits + 31) / 32 * 4;
  if (!HasBytesLeft(stream, row_bytes * image->GetHeight())) return false;
  std::vector<uint8_t> row(static_cast<size_t>(row_bytes));
  const int pixel_bytes = bits / 8;
  const bool has_alpha = image->GetBpp() == 32;
  for (int y = image->GetHeight() - 1; y >= 0; y--) {
    if (stream.ReadData(static_cast<int>(row_bytes), row.data()) != row_bytes) return false;
    for (int x = 0; x < width; x++) {
      if (bits <= 8) {
        int bit = x * bits;
        int index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        PutIndex(image, x, y, index, palette);
        continue;
      }
      const uint8_t* source = row.data() + x * pixel_bytes;
      uint32_t value = 0;
      for (int i = 0; i < pixel_bytes; i++) value |= uint32_t{source[i]} << (8 * i);
      uint8_t* p = image->Get(x, y);
      p[0] = channels.red.Extract(value);
      p[1] = channels.green.Extract(value);
      p[2] = channels.blue.Extract(value);
      // A file without an alpha mask is opaque.
      if (has_alpha) p[3] = channels.alpha.bits ? channels.alpha.Extract(value) : 255;
    }
  }
  return true;
}

}  // namespace

Image* LoadBmp(const InputStream& stream) {
  BmpHeader header;
  if (!ReadHeader(stream, &header)) return nullptr;
  Channels channels;
  if (header.bit_count > 8 && !ReadChannels(stream, header, &channels)) return nullptr;
  Rgb palette[256] = {};
  if (header.bit_count <= 8) ReadPalette(stream, header, palette);
  if (!Seek(stream, header.start, header.data_offset)) return nullptr;

  std::unique_ptr<Image> image(new Image(static_cast<int>(header.width), static_cast<int>(header.height),
                                         header.bit_count == 32 ? 32 : 24));
  bool decoded = header.compression == kCompressionRle8 || header.compression == kCompressionRle4
                     ? DecodeRle(stream, header.compression == kCompressionRle4, palette, image.get())
                     : DecodeRows(stream, header, channels, palette, image.get());
  if (!decoded) return nullptr;
  image->RepeatEdges();
  return image.release();
}

}  // namespace vesk
