/*
 * Keeps an OpenGL texture in step with an image held in memory. Construction registers the texture
 * and uploads at once if a context is live; GlShutDown and GlInit then drop and remake the OpenGL
 * name from the same image, with gl_id_ at 0 meaning not uploaded. Both flush the quad batch
 * before they touch OpenGL, since queued quads depend on the current textures and state.
 */
#include "marl/vesk/graphics/Texture.h"

#include <GL/glu.h>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/graphics/GlObject.h"
#include "marl/vesk/graphics/QuadBatch.h"

namespace vesk {
namespace {

// The result serves as both the internal format and the pixel format. Depths other than 8, 16 and
// 24 are taken as four bytes per pixel.
GLenum FormatForDepth(int bpp) {
  switch (bpp) {
    case 8:
      return GL_ALPHA;
    case 16:
      return GL_LUMINANCE_ALPHA;
    case 24:
      return GL_RGB;
    default:
      return GL_RGBA;
  }
}

bool IsSingleLevelFilter(GLenum filter) { return filter == GL_NEAREST || filter == GL_LINEAR; }

}  // namespace

Texture::Texture(Image* image, GLenum mag_filter, GLenum min_filter)
    : Texture(image, false, mag_filter, min_filter) {}

Texture::Texture(Image* image, bool is_image_owned, GLenum mag_filter, GLenum min_filter)
    : image_(image), is_image_owned_(is_image_owned), mag_filter_(mag_filter), min_filter_(min_filter) {
  VESK_ASSERT(image != 0);
  GetTextureRegistry().Add(&registry_entry_, this);
  if (IsGlContextLive()) GlInit();
}

Texture* Texture::Load(const InputStream& stream, GLenum mag_filter, GLenum min_filter) {
  Image* image = Image::Load(stream);
  return image != nullptr ? new Texture(image, true, mag_filter, min_filter) : nullptr;
}

Texture* Texture::Load(const InputStream& stream, const Color& background, int tolerance, GLenum mag_filter,
                       GLenum min_filter) {
  Image* image = Image::Load(stream, background, tolerance);
  return image != nullptr ? new Texture(image, true, mag_filter, min_filter) : nullptr;
}

Texture::~Texture() {
  GlShutDown();
  GetTextureRegistry().Remove(&registry_entry_);
  // Comes after GlShutDown and the removal from the registry, so no registered texture is left
  // pointing at a freed image.
  if (is_image_owned_) delete image_;
}

void Texture::GlInit() {
  VESK_ASSERT(gl_id_ == 0);
  FlushQuadBatch();
  MarkRedraw();  // a reloaded image shows in the next pass
  GLenum format = FormatForDepth(image_->GetBpp());
  glEnable(GL_TEXTURE_2D);
  glGenTextures(1, &gl_id_);
  glBindTexture(GL_TEXTURE_2D, gl_id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter_);
  // A minifying filter that uses mipmaps needs the full chain of levels; with level 0 alone the
  // texture would be incomplete and OpenGL would draw as if texturing were off.
  if (IsSingleLevelFilter(mag_filter_) && IsSingleLevelFilter(min_filter_)) {
    glTexImage2D(GL_TEXTURE_2D, 0, format, image_->GetInternalWidth(), image_->GetInternalHeight(), 0, format,
                 GL_UNSIGNED_BYTE, image_->GetPixels());
  } else {
    gluBuild2DMipmaps(GL_TEXTURE_2D, format, image_->GetInternalWidth(), image_->GetInternalHeight(), format,
                      GL_UNSIGNED_BYTE, image_->GetPixels());
  }
  glDisable(GL_TEXTURE_2D);
}

void Texture::ReplaceImage(Image* image) {
  VESK_ASSERT(image != nullptr && !is_image_owned_);
  // Read before GlShutDown, which sets gl_id_ to 0.
  bool was_uploaded = gl_id_ != 0;
  GlShutDown();
  image_ = image;
  if (was_uploaded) GlInit();
}

void Texture::GlShutDown() {
  // Pending quads may name this texture.
  FlushQuadBatch();
  if (gl_id_ != 0) MarkRedraw();
  if (gl_id_ != 0) glDeleteTextures(1, &gl_id_);
  gl_id_ = 0;
}

}  // namespace vesk
