/*
 * Writes an image to disk through libpng, one row at a time. SavePng checks the pixel depth before
 * opening the path, so an unsupported image leaves an existing file untouched. WriteRows does the
 * encoding and turns a libpng error into false, while SavePng keeps ownership of the file and
 * closes it either way.
 */
#include "marl/vesk/graphics/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/graphics/Image.h"

namespace vesk {

namespace {

void ErrorCallback(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Only plain values live in this frame: libpng reports errors by longjmp.
bool WriteRows(FILE* file, const Image& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorCallback, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Both a failed info allocation and any later libpng error arrive here. `png` and `info` are not
  // changed after setjmp, so they are still valid to destroy after the jump.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  int colour_type = image.GetBpp() == 32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.GetWidth()), static_cast<png_uint_32>(image.GetHeight()),
               8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.GetHeight(); ++y) png_write_row(png, const_cast<png_bytep>(image.Get(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SavePng(const Image& image, const std::string& path) {
  if (image.GetBpp() != 24 && image.GetBpp() != 32) {
    VESK_LOG("cannot save %s: only 24- and 32-bit images are written", path.c_str());
    return false;
  }
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) {
    VESK_LOG("cannot save %s: %s", path.c_str(), strerror(errno));
    return false;
  }
  bool written = WriteRows(file, image);
  // fclose stands first so that it runs even after a failed write; it can also report buffered
  // data that could not be stored.
  written = fclose(file) == 0 && written;
  if (!written) {
    VESK_LOG("cannot save %s: writing failed", path.c_str());
    remove(path.c_str());
  }
  return written;
}

}  // namespace vesk
