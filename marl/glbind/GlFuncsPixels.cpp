// The gl functions that move pixels between OpenGL and client memory, or copy
// them within OpenGL: textures, bitmaps, stipples, pixel reads and draws.
// Client buffers always cover what the current pixel store state makes OpenGL
// touch; the part not filled from a table is zero.
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlFunctions.h"
#include "marl/glbind/GlLimits.h"
#include "marl/glbind/GlSizes.h"

namespace marl {
namespace {

// Pixel values are floats with at most four per pixel; sizing for four covers any
// format OpenGL accepts.
constexpr int kMaxComponents = 4;
constexpr int kFloatSize = sizeof(GLfloat);
// Stands where float transfers give their value size, because a bitmap pixel is one bit and has no
// size in whole bytes.
constexpr int kBitmapBits = 0;
constexpr int kStippleSide = 32;
// 32 × 32 bits, eight to a byte.
constexpr size_t kStippleBytes = 128;

// Floats an image transfer of width × height pixels needs, holding `values` too.
size_t ImageFloats(bool pack, int width, int height, int depth, size_t values) {
  // `pack` picks the pixel store settings: true when OpenGL writes to client memory, false when it
  // reads from it. The result can be SIZE_MAX for a size that cannot be held, so callers test for
  // that before using it.
  return GlPixelBufferCount(values, GlPixelExtent(pack, width, height, depth, kMaxComponents, kFloatSize),
                            kFloatSize);
}

// width × height × components; 0 for an empty or negative size.
double PixelValues(int width, int height, int components) {
  // The product is a double so that it cannot wrap: 65536 × 65536 × 4 is 17179869184, too large
  // for 32 bits. Callers compare it with a table's length before casting it to size_t.
  if (width <= 0 || height <= 0) return 0;
  return static_cast<double>(width) * height * components;
}

}  // namespace

int GlCopyTexImage(lua_State* L) {
  // Exactly seven arguments select the 2D form; any other count is checked and run as 1D.
  bool two = lua_gettop(L) == 7;
  if (!IsGlNumber(L, 1) || !lua_isstring(L, 2) || !AreGlNumbers(L, 3, two ? 7 : 6)) {
    return GlArgumentError(L, "CopyTexImage");
  }
  GLenum internal_format = ParseGlName(L, 2, "CopyTexImage");
  int level = GlIntArg(L, 1);
  int border = GlIntArg(L, 3);
  int width = GlIntArg(L, 6);
  // The 1D form uses height 1, which passes the side limit below. Negative sizes pass it too and
  // are left for OpenGL to reject.
  int height = two ? GlIntArg(L, 7) : 1;
  // OpenGL allocates the whole image whatever the window holds.
  if (width > kMaxGlCopiedTextureSide || height > kMaxGlCopiedTextureSide) {
    return GlArgumentError(L, "CopyTexImage");
  }
  if (two) {
    glCopyTexImage2D(GL_TEXTURE_2D, level, internal_format, GlIntArg(L, 4), GlIntArg(L, 5), width, height,
                     border);
  } else {
    glCopyTexImage1D(GL_TEXTURE_1D, level, internal_format, GlIntArg(L, 4), GlIntArg(L, 5), width, border);
  }
  return 0;
}

int GlCopyTexSubImage(lua_State* L) {
  // The script's order is level, x, y, xoffset, width, then yoffset and height for 2D. It differs
  // from OpenGL's order, so the arguments are rearranged in the calls below.
  bool two = lua_gettop(L) >= 7;
  if (!AreGlNumbers(L, 1, two ? 7 : 5)) return GlArgumentError(L, "CopyTexSubImage");
  int level = GlIntArg(L, 1);
  int x = GlIntArg(L, 2);
  int y = GlIntArg(L, 3);
  int xoffset = GlIntArg(L, 4);
  int width = GlIntArg(L, 5);
  int yoffset = two ? GlIntArg(L, 6) : 0;
  int height = two ? GlIntArg(L, 7) : 1;
  // Both ends of the copy are checked, the span written in the texture and the span read from the
  // window. For 1D, yoffset 0 and height 1 stand in, so the same tests serve both forms.
  if (IsGlSpanBeyond(xoffset, width, kMaxGlTexelCoordinate) || IsGlSpanBeyond(yoffset, height, kMaxGlTexelCoordinate) ||
      IsGlSpanBeyond(x, width, kMaxGlTexelCoordinate) || IsGlSpanBeyond(y, height, kMaxGlTexelCoordinate)) {
    return GlArgumentError(L, "CopyTexSubImage");
  }
  if (two) {
    glCopyTexSubImage2D(GL_TEXTURE_2D, level, xoffset, yoffset, x, y, width, height);
  } else {
    glCopyTexSubImage1D(GL_TEXTURE_1D, level, xoffset, x, y, width);
  }
  return 0;
}

int GlTexImage(lua_State* L) {
  if (!AreGlNumbers(L, 1, 2) || !lua_isstring(L, 3) || !lua_istable(L, 4))
    return GlArgumentError(L, "TexImage");
  GLenum format = ParseGlName(L, 3, "TexImage");
  int level = GlIntArg(L, 1);
  int components = GlIntArg(L, 2);
  // A flat table counts as a single row, which gives the 1D image height 1.
  size_t rows = 1;
  size_t columns = GlTableLength(L, 4);
  bool two = IsGlRowTable(L, 4);
  if (two) GlMatrixShape(L, 4, &rows, &columns);
  // Columns hold values, not texels: 12 columns with 3 components make a width of 4, and leftover
  // values make no texel. Zero or negative components give width 0 instead of a division by zero.
  int width = components > 0 ? static_cast<int>(columns / components) : 0;
  int height = static_cast<int>(rows);
  // `components` and `format` are separate arguments and may disagree. With 1 component and
  // GL_RGBA, 8 columns give width 8, from which OpenGL reads 32 floats. Sizing for four per texel
  // covers that.
  size_t count = ImageFloats(false, width, height, 1, 0);
  if (count == SIZE_MAX) return GlArgumentError(L, "TexImage");
  size_t n = 0;
  float* pixels =
      two ? ReadGlMatrix<float>(L, 4, count, &rows, &columns) : ReadGlTable<float>(L, 4, count, &n);
  if (pixels == nullptr) return GlArgumentError(L, "TexImage");
  if (two) {
    glTexImage2D(GL_TEXTURE_2D, level, components, width, height, 0, format, GL_FLOAT, pixels);
  } else {
    glTexImage1D(GL_TEXTURE_1D, level, components, width, 0, format, GL_FLOAT, pixels);
  }
  // glTexImage copies the texels before it returns, so the buffer is needed only for the call.
  std::free(pixels);
  return 0;
}

int GlTexSubImage(lua_State* L) {
  bool two = IsGlRowTable(L, 3);
  // The y offset matters only for a table of rows, where it may be left out and is then 0. With a
  // flat table, argument 5 is ignored whatever it holds.
  bool yoffset_ok = !two || lua_isnoneornil(L, 5) || IsGlNumber(L, 5);
  if (!IsGlNumber(L, 1) || !lua_isstring(L, 2) || !lua_istable(L, 3) || !IsGlNumber(L, 4) || !yoffset_ok) {
    return GlArgumentError(L, "TexSubImage");
  }
  GLenum format = ParseGlName(L, 2, "TexSubImage");
  int components = GlFormatComponents(static_cast<int>(format));
  size_t rows = 1;
  size_t columns = GlTableLength(L, 3);
  if (two) GlMatrixShape(L, 3, &rows, &columns);
  // The width follows from the format here, as this function takes no component count: 8 columns
  // of GL_RGBA make 2 texels.
  int width = static_cast<int>(columns / components);
  int height = static_cast<int>(rows);
  int level = GlIntArg(L, 1);
  int xoffset = GlIntArg(L, 4);
  int yoffset = !two || lua_isnoneornil(L, 5) ? 0 : GlIntArg(L, 5);
  // Checked before the pixels are read, so a refused offset costs no allocation.
  if (IsGlSpanBeyond(xoffset, width, kMaxGlTexelCoordinate) || IsGlSpanBeyond(yoffset, height, kMaxGlTexelCoordinate)) {
    return GlArgumentError(L, "TexSubImage");
  }
  size_t count = ImageFloats(false, width, height, 1, 0);
  if (count == SIZE_MAX) return GlArgumentError(L, "TexSubImage");
  size_t n = 0;
  float* pixels =
      two ? ReadGlMatrix<float>(L, 3, count, &rows, &columns) : ReadGlTable<float>(L, 3, count, &n);
  if (pixels == nullptr) return GlArgumentError(L, "TexSubImage");
  if (two) {
    glTexSubImage2D(GL_TEXTURE_2D, level, xoffset, yoffset, width, height, format, GL_FLOAT, pixels);
  } else {
    glTexSubImage1D(GL_TEXTURE_1D, level, xoffset, width, format, GL_FLOAT, pixels);
  }
  std::free(pixels);
  return 0;
}

int GlBitmap(lua_State* L) {
  if (!AreGlNumbers(L, 1, 4) || !IsGlRowTable(L, 5)) return GlArgumentError(L, "Bitmap");
  size_t rows = 0;
  size_t columns = 0;
  GlMatrixShape(L, 5, &rows, &columns);
  int width = static_cast<int>(columns);
  int height = static_cast<int>(rows);
  // No minimum is given for the values; the extent under the unpack settings alone decides the
  // size. SIZE_MAX is refused before anything is allocated.
  size_t count = GlPixelBufferCount(0, GlPixelExtent(false, width, height, 1, 1, kBitmapBits), 1);
  if (count == SIZE_MAX) return GlArgumentError(L, "Bitmap");
  uint8_t* bits = ReadGlMatrix<uint8_t>(L, 5, count, &rows, &columns);
  if (bits == nullptr) return GlArgumentError(L, "Bitmap");
  glBitmap(width, height, GlFloatArg(L, 1), GlFloatArg(L, 2), GlFloatArg(L, 3), GlFloatArg(L, 4), bits);
  std::free(bits);
  return 0;
}

int GlPolygonStipple(lua_State* L) {
  bool rows_form = IsGlRowTable(L, 1);
  size_t rows = 0;
  size_t columns = 0;
  if (rows_form) GlMatrixShape(L, 1, &rows, &columns);
  // For rows it is enough that either side is 32, so the table may hold fewer than 128 values; the
  // rest of the mask is then zero. A flat table must have at least 128 entries.
  bool accepted = rows_form ? rows == kStippleSide || columns == kStippleSide
                            : lua_istable(L, 1) && GlTableLength(L, 1) >= kStippleBytes;
  if (!accepted) return GlArgumentError(L, "PolygonStipple");
  // The 128 bytes are a lower bound. Unpack settings such as skipped rows can make OpenGL read
  // further, and the buffer grows to match.
  size_t count = GlPixelBufferCount(kStippleBytes,
                                    GlPixelExtent(false, kStippleSide, kStippleSide, 1, 1, kBitmapBits), 1);
  if (count == SIZE_MAX) return GlArgumentError(L, "PolygonStipple");
  size_t n = 0;
  uint8_t* mask =
      rows_form ? ReadGlMatrix<uint8_t>(L, 1, count, &rows, &columns) : ReadGlTable<uint8_t>(L, 1, count, &n);
  if (mask == nullptr) return GlArgumentError(L, "PolygonStipple");
  glPolygonStipple(mask);
  std::free(mask);
  return 0;
}

int GlGetPolygonStipple(lua_State* L) {
  size_t count = GlPixelBufferCount(kStippleBytes,
                                    GlPixelExtent(true, kStippleSide, kStippleSide, 1, 1, kBitmapBits), 1);
  // Created before the mask is allocated, because lua_createtable can raise a memory error and
  // would then leak it.
  lua_createtable(L, kStippleBytes, 0);
  uint8_t* mask = static_cast<uint8_t*>(AllocGlArray(count, 1));
  if (mask == nullptr) return GlArgumentError(L, "GetPolygonStipple");
  glGetPolygonStipple(mask);
  SetGlNumberTable(L, mask, kStippleBytes);
  std::free(mask);
  return 1;
}

int GlReadPixels(lua_State* L) {
  if (!AreGlNumbers(L, 1, 4) || !lua_isstring(L, 5) || !lua_istable(L, 6))
    return GlArgumentError(L, "ReadPixels");
  GLenum format = ParseGlName(L, 5, "ReadPixels");
  int width = GlIntArg(L, 3);
  int height = GlIntArg(L, 4);
  double values = PixelValues(width, height, GlFormatComponents(static_cast<int>(format)));
  // The script's table must already have room for the result: a 2 × 2 read of GL_RGB needs 12
  // entries. This also keeps the request in proportion to a table that really exists.
  if (values > static_cast<double>(GlTableLength(L, 6))) return GlArgumentError(L, "ReadPixels");
  size_t count = ImageFloats(true, width, height, 1, static_cast<size_t>(values));
  // A size that cannot be held is treated like a failed allocation, so one test covers both.
  float* pixels = count == SIZE_MAX ? nullptr : static_cast<float*>(AllocGlArray(count, kFloatSize));
  if (pixels == nullptr) return GlArgumentError(L, "ReadPixels");
  glReadPixels(GlIntArg(L, 1), GlIntArg(L, 2), width, height, format, GL_FLOAT, pixels);
  // Results overwrite the caller's table from index 1 on, and nothing is returned. Entries past
  // `values` keep what they held.
  for (size_t i = 0; i < static_cast<size_t>(values); ++i) {
    lua_pushnumber(L, pixels[i]);
    lua_rawseti(L, 6, static_cast<int>(i + 1));
  }
  std::free(pixels);
  return 0;
}

int GlDrawPixels(lua_State* L) {
  if (!AreGlNumbers(L, 1, 2) || !lua_isstring(L, 3) || !lua_istable(L, 4))
    return GlArgumentError(L, "DrawPixels");
  GLenum format = ParseGlName(L, 3, "DrawPixels");
  int width = GlIntArg(L, 1);
  int height = GlIntArg(L, 2);
  double values = PixelValues(width, height, GlFormatComponents(static_cast<int>(format)));
  // A longer table is accepted and its extra values are not drawn; a shorter one is refused rather
  // than filled up with zeros.
  if (values > static_cast<double>(GlTableLength(L, 4))) return GlArgumentError(L, "DrawPixels");
  size_t count = ImageFloats(false, width, height, 1, 0);
  if (count == SIZE_MAX) return GlArgumentError(L, "DrawPixels");
  size_t n = 0;
  // `count` makes the buffer at least as long as what OpenGL reads under the unpack settings, even
  // if the table is shorter than that.
  float* pixels = ReadGlTable<float>(L, 4, count, &n);
  if (pixels == nullptr) return GlArgumentError(L, "DrawPixels");
  glDrawPixels(width, height, format, GL_FLOAT, pixels);
  std::free(pixels);
  return 0;
}

int GlGetTexImage(lua_State* L) {
  if (!lua_isstring(L, 1) || !IsGlNumber(L, 2) || !lua_isstring(L, 3))
    return GlArgumentError(L, "GetTexImage");
  // The target is passed on even when unrecognised; OpenGL records the error.
  GLenum target = static_cast<GLenum>(ParseGlEnumArgument(L, 1));
  GLenum format = ParseGlName(L, 3, "GetTexImage");
  int components;
  // Only formats listed here go on, so `components` is set whenever the sizes below are computed.
  switch (format) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
      components = 1;
      break;
    case GL_LUMINANCE_ALPHA:
      components = 2;
      break;
    case GL_RGB:
      components = 3;
      break;
    case GL_RGBA:
      components = 4;
      break;
    default:
      return GlStringArgumentError(L, "GetTexImage");
  }
  int level = GlIntArg(L, 2);
  GLint width = 0;
  GLint height = 0;
  GLint depth = 1;
  // On a bad target or level OpenGL leaves these variables untouched, so width and height stay 0
  // and the script gets an empty table.
  glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &height);
  // Combined names can reach targets with depth; their images are sized for it.
  glGetTexLevelParameteriv(target, level, GL_TEXTURE_DEPTH, &depth);
  if (depth < 1) depth = 1;
  size_t values = static_cast<size_t>(PixelValues(width, height, components));
  // The buffer must hold every layer although only the first is returned. A 4 × 4 image of depth 2
  // in GL_RGBA returns 64 values but needs room for at least 128.
  size_t count = ImageFloats(true, width, height, depth, values * depth);
  if (count == SIZE_MAX) return GlArgumentError(L, "GetTexImage");
  // Created before the pixels are allocated, so a Lua memory error at this point leaks nothing.
  lua_createtable(L, static_cast<int>(values), 0);
  float* pixels = static_cast<float*>(AllocGlArray(count, kFloatSize));
  if (pixels == nullptr) return GlArgumentError(L, "GetTexImage");
  glGetTexImage(target, level, format, GL_FLOAT, pixels);
  SetGlNumberTable(L, pixels, values);
  std::free(pixels);
  return 1;
}

}  // namespace marl
