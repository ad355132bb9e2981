// PNG through libpng: every colour type becomes 8-bit RGBA. libpng's errors jump
// back here and fail the load.
//
// setjmp/longjmp cross DecodePng and the read callback only, so nothing there may
// own a destructor: what must be released lives in PngLoad and is released by the
// caller.
#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstdlib>

#include "marl/vesk/graphics/ImageDecoders.h"

namespace vesk {
namespace {

// The stream is borrowed. `rows` is only a table of pointers into the image's pixels, so freeing
// it leaves the image intact.
struct PngLoad {
  const InputStream* stream;
  Image* image;
  png_bytep* rows;
};

void ReadCallback(png_structp png, png_bytep data, size_t length) {
  const InputStream* stream = static_cast<PngLoad*>(png_get_io_ptr(png))->stream;
  // The length is checked before it is narrowed to int. A short read counts as an error, and
  // png_error does not return: control goes through ErrorCallback to the setjmp in DecodePng.
  if (length > INT_MAX || stream->ReadData(static_cast<int>(length), data) != static_cast<int>(length)) {
    png_error(png, "unexpected EOF");
  }
}

void ErrorCallback(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void WarningCallback(png_structp, png_const_charp) {}

bool DecodePng(png_structp png, png_infop info, PngLoad* load) {
  // Any later libpng error resumes here. `load` points outside this frame, so what was stored
  // through it before the jump is still there for LoadPng to release.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, load, ReadCallback);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  // Checked before the image is allocated, since the header can claim any size.
  if (!IsLoadableSize(width, height)) return false;

  int color_type = png_get_color_type(png, info);
  int bit_depth = png_get_bit_depth(png, info);
  bool has_transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // These requests combine by colour type: 8-bit grey without tRNS goes from one channel to three
  // by png_set_gray_to_rgb, then to four by the filler. The filler is added only when neither the
  // file nor tRNS supplies alpha.
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (has_transparency) png_set_tRNS_to_alpha(png);
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (bit_depth == 16) png_set_scale_16(png);
  if (bit_depth < 8) png_set_packing(png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(color_type & PNG_COLOR_MASK_ALPHA) && !has_transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Updates `info` to describe the transformed output, which the check below reads, so every
  // transformation must be requested before it.
  png_read_update_info(png, info);
  // libpng writes straight into the image rows, so a row of any other size or layout must be
  // refused.
  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != size_t{width} * 4) {
    return false;
  }

  load->image = new Image(static_cast<int>(width), static_cast<int>(height), 32);
  // At least one entry is requested, because malloc(0) may return null and an image of height 0
  // would then look like a failed allocation.
  load->rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * (height ? height : 1)));
  if (!load->rows) return false;
  for (png_uint_32 y = 0; y < height; y++) load->rows[y] = load->image->Get(0, static_cast<int>(y));
  png_read_image(png, load->rows);
  load->image->RepeatEdges();
  return true;
}

}  // namespace

bool HasPngSignature(const uint8_t* bytes, int length) {
  return length >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

Image* LoadPng(const InputStream& stream) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorCallback, WarningCallback);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  PngLoad load = {&stream, nullptr, nullptr};
  bool decoded = info && DecodePng(png, info, &load);
  // Runs on success and failure alike. The image and row table start as null, so releasing them is
  // harmless when decoding stopped early.
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  free(load.rows);
  if (decoded) return load.image;
  delete load.image;
  return nullptr;
}

}  // namespace vesk
