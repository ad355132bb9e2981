/*
 * Works out how much client memory an OpenGL call touches and how many values an enum stands for.
 * GlPixelExtent combines an image's size with the current pixel store state into bytes, and
 * GlPixelBufferCount turns such an extent into elements, with SIZE_MAX passed along as the mark
 * for too large. The other functions look up counts by enum; GlGetStorageCount also asks OpenGL
 * for the length of list-valued states.
 */
#include "marl/glbind/GlSizes.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>

namespace marl {
namespace {

// The initial values are OpenGL's own, so a refused query still leaves a usable layout.
struct PixelStore {
  int row_length = 0;
  int skip_rows = 0;
  int skip_pixels = 0;
  int alignment = 4;
  int image_height = 0;
  int skip_images = 0;
};

// Queries keep their defaults where OpenGL refuses them (between Begin and End,
// where it also refuses every pixel transfer).
PixelStore ReadPixelStore(bool pack, bool images) {
  PixelStore s;
  glGetIntegerv(pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH, &s.row_length);
  glGetIntegerv(pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS, &s.skip_rows);
  glGetIntegerv(pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS, &s.skip_pixels);
  glGetIntegerv(pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT, &s.alignment);
  // For a single image both stay 0, so the image term of the extent adds nothing.
  if (images) {
    glGetIntegerv(pack ? GL_PACK_IMAGE_HEIGHT : GL_UNPACK_IMAGE_HEIGHT, &s.image_height);
    glGetIntegerv(pack ? GL_PACK_SKIP_IMAGES : GL_UNPACK_SKIP_IMAGES, &s.skip_images);
  }
  return s;
}

// The multiple must not be zero. 9 rounded to a multiple of 4 gives 12.
double RoundUp(double value, double multiple) { return std::ceil(value / multiple) * multiple; }

// Far beyond the binding's own allocation limit, and exact in a double.
constexpr double kMaxExtent = 4503599627370496.0;

}  // namespace

size_t GlPixelExtent(bool pack, int width, int height, int depth, int components, int value_size) {
  if (width <= 0 || height <= 0 || depth <= 0) return 0;
  PixelStore s = ReadPixelStore(pack, depth > 1);
  // Keeps RoundUp from dividing by zero.
  double alignment = s.alignment > 0 ? s.alignment : 1;
  // A row length of 0 means that rows are as long as the image is wide.
  double row_pixels = s.row_length > 0 ? s.row_length : width;
  double row_bytes;
  double last_row_bytes;
  if (value_size == 0) {
    // One bit per pixel: a row 10 pixels wide needs 2 bytes, which alignment 4 pads to 4.
    row_bytes = RoundUp(std::ceil(row_pixels / 8.0), alignment);
    last_row_bytes = std::ceil((static_cast<double>(s.skip_pixels) + width) / 8.0);
  } else {
    double group = static_cast<double>(components) * value_size;
    row_bytes = group * row_pixels;
    // Values at least as large as the alignment already fill rows to a multiple of it, so only
    // smaller ones need padding.
    if (value_size < alignment) row_bytes = RoundUp(row_bytes, alignment);
    last_row_bytes = (static_cast<double>(s.skip_pixels) + width) * group;
  }
  double rows = s.image_height > 0 ? s.image_height : height;
  double image_bytes = row_bytes * rows;
  // Whole images and whole rows before the last one count with their padding, the last row without
  // it, since OpenGL stops at its last pixel. For 3 by 2 RGB byte pixels at alignment 4, a row of
  // 9 bytes pads to 12, and the extent is 12 + 9 = 21.
  double extent = (static_cast<double>(s.skip_images) + depth - 1) * image_bytes +
                  (static_cast<double>(s.skip_rows) + height - 1) * row_bytes + last_row_bytes;
  // The sums are done in doubles so that large sizes cannot wrap around before this test. Written
  // as a negation, it would refuse a NaN too.
  if (!(extent < kMaxExtent)) return SIZE_MAX;
  return static_cast<size_t>(extent);
}

int GlFormatComponents(int format) {
  switch (format) {
    case GL_RGB:
    case GL_BGR_EXT:
      return 3;
    case GL_RGBA:
    case GL_BGRA_EXT:
      return 4;
    case GL_LUMINANCE_ALPHA:
      return 2;
    default:
      return 1;
  }
}

int GlMapComponents(int target) {
  switch (target) {
    case GL_MAP1_COLOR_4:
    case GL_MAP1_TEXTURE_COORD_4:
    case GL_MAP1_VERTEX_4:
    case GL_MAP2_COLOR_4:
    case GL_MAP2_TEXTURE_COORD_4:
    case GL_MAP2_VERTEX_4:
      return 4;
    case GL_MAP1_NORMAL:
    case GL_MAP1_TEXTURE_COORD_3:
    case GL_MAP1_VERTEX_3:
    case GL_MAP2_NORMAL:
    case GL_MAP2_TEXTURE_COORD_3:
    case GL_MAP2_VERTEX_3:
      return 3;
    case GL_MAP1_TEXTURE_COORD_2:
    case GL_MAP2_TEXTURE_COORD_2:
      return 2;
    case GL_MAP1_INDEX:
    case GL_MAP1_TEXTURE_COORD_1:
    case GL_MAP2_INDEX:
    case GL_MAP2_TEXTURE_COORD_1:
      return 1;
    default:
      return 0;
  }
}

int GlGetValueCount(int pname) {
  switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
      return 16;
    case GL_CURRENT_COLOR:
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_CURRENT_RASTER_COLOR:
    case GL_CURRENT_RASTER_TEXTURE_COORDS:
    case GL_CURRENT_RASTER_POSITION:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_FOG_COLOR:
    case GL_ACCUM_CLEAR_VALUE:
    case GL_VIEWPORT:
    case GL_SCISSOR_BOX:
    case GL_COLOR_CLEAR_VALUE:
    case GL_COLOR_WRITEMASK:
    case GL_MAP2_GRID_DOMAIN:
    case GL_TEXTURE_ENV_COLOR:
      return 4;
    case GL_CURRENT_NORMAL:
      return 3;
    case GL_POINT_SIZE_RANGE:
    case GL_LINE_WIDTH_RANGE:
    case GL_POLYGON_MODE:
    case GL_DEPTH_RANGE:
    case GL_MAX_VIEWPORT_DIMS:
    case GL_MAP1_GRID_DOMAIN:
    case GL_MAP2_GRID_SEGMENTS:
      return 2;
    default:
      return 1;
  }
}

size_t GlGetStorageCount(int pname) {
  // Room for any fixed-size state (the largest hold 16 values).
  constexpr size_t kFixed = 64;
  GLenum count_name;
  switch (pname) {
    case GL_COMPRESSED_TEXTURE_FORMATS:
      count_name = GL_NUM_COMPRESSED_TEXTURE_FORMATS;
      break;
    case GL_PROGRAM_BINARY_FORMATS:
      count_name = GL_NUM_PROGRAM_BINARY_FORMATS;
      break;
    case GL_SHADER_BINARY_FORMATS:
      count_name = GL_NUM_SHADER_BINARY_FORMATS;
      break;
    default:
      return kFixed;
  }
  // Stays 0 if the query is refused, which leaves the fixed room. A count of 3 gives 67.
  GLint count = 0;
  glGetIntegerv(count_name, &count);
  return kFixed + (count > 0 ? static_cast<size_t>(count) : 0);
}

size_t GlPixelBufferCount(size_t values, size_t extent_bytes, size_t element_size) {
  // Tested first, as the rounding below would wrap around on SIZE_MAX.
  if (extent_bytes == SIZE_MAX) return SIZE_MAX;
  // Rounds up; element_size must not be zero. 21 bytes in elements of 4 give (21 + 3) / 4 = 6, so
  // 5 values still get 6 elements, while 10 values get 10.
  size_t covering = (extent_bytes + element_size - 1) / element_size;
  return covering > values ? covering : values;
}

}  // namespace marl
