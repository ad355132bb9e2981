// Decoding a 1024 x 1024 PNG and JPEG from memory with the library's image loader.
// The images are encoded once, in memory, from a smooth gradient with some noise.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/stream/InputStream.h"

namespace {

// Each benchmark synthesises raw pixels, compresses them into a byte vector, and hands that vector
// to Decode, whose loop is the timed part.
constexpr int kSide = 1024;

// The fixed seed gives the same pixels on every call, so runs decode identical data; channels is 3
// for RGB or 4 to add alpha.
std::vector<unsigned char> SourcePixels(int channels) {
  std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * channels);
  unsigned seed = 1;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      seed = seed * 1103515245 + 12345;
      unsigned char* p = &pixels[(static_cast<size_t>(y) * kSide + x) * channels];
      p[0] = static_cast<unsigned char>(x / 4);
      p[1] = static_cast<unsigned char>(y / 4);
      // The gradient reaches 2046 / 8 = 255 and the noise adds 0 to 15, so a sum such as 270 wraps
      // to 14 in the cast.
      p[2] = static_cast<unsigned char>((x + y) / 8 + ((seed >> 16) & 15));
      // Alpha falls from 255 at the left edge to 255 - 127 = 128 at the right.
      if (channels == 4) p[3] = static_cast<unsigned char>(255 - x / 8);
    }
  }
  return pixels;
}

std::vector<unsigned char> EncodePng() {
  std::vector<unsigned char> pixels = SourcePixels(4);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kSide;
  image.height = kSide;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed, which the second call then has to
  // write into.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
  std::vector<unsigned char> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  // The second call sets size to the bytes actually written.
  encoded.resize(size);
  return encoded;
}

std::vector<unsigned char> EncodeJpeg() {
  std::vector<unsigned char> pixels = SourcePixels(3);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The standard handler exits the process on a fatal error, so no failure is returned from here.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, libjpeg allocates the output itself; buffer and size are final
  // only after jpeg_finish_compress, and the caller must free it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = kSide;
  info.image_height = kSide;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &pixels[static_cast<size_t>(info.next_scanline) * kSide * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<unsigned char> encoded(buffer, buffer + size);
  free(buffer);
  return encoded;
}

void Decode(benchmark::State& state, const std::vector<unsigned char>& encoded) {
  // An empty vector is how EncodePng reports failure.
  if (encoded.empty()) {
    state.SkipWithError("encoding failed");
    return;
  }
  for (auto _ : state) {
    // Built anew for each decode over the same bytes, so its setup is timed too.
    vesk::InputStream stream(
        new vesk::MemoryInputStreamController(encoded.data(), static_cast<int>(encoded.size()), false));
    std::unique_ptr<vesk::Image> image(vesk::Image::Load(stream));
    if (!image) {
      state.SkipWithError("decoding failed");
      return;
    }
    benchmark::DoNotOptimize(image->GetPixels());
  }
  // Throughput counts compressed bytes, not decoded pixels.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(encoded.size()));
}

// The argument is evaluated before Decode starts its loop, which keeps encoding out of the timing.
void BM_DecodePng1024(benchmark::State& state) { Decode(state, EncodePng()); }
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg1024(benchmark::State& state) { Decode(state, EncodeJpeg()); }
BENCHMARK(BM_DecodeJpeg1024)->Unit(benchmark::kMillisecond);

}  // namespace
