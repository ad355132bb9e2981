// An OpenGL texture made from an Image. The image stays in memory so that the texture
// can be uploaded again after the window re-creates its context.
#pragma once

#include <GL/gl.h>

#include "marl/vesk/base/Color.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/LiveList.h"
#include "marl/vesk/stream/InputStream.h"

namespace vesk {

class Texture {
 public:
  // Borrows `image`, which must outlive the texture. Uploads at once when the window
  // has a context, else when it gets one.
  Texture(Image* image, GLenum mag_filter, GLenum min_filter);
  // New textures owning their decoded image, or null when the image does not decode.
  static Texture* Load(const InputStream& stream, GLenum mag_filter, GLenum min_filter);
  static Texture* Load(const InputStream& stream, const Color& background, int tolerance, GLenum mag_filter,
                       GLenum min_filter);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  // Uploads the image; the texture must not be uploaded.
  void GlInit();
  // Deletes the OpenGL name if there is one.
  void GlShutDown();
  // Shows `image` from now on (a borrowed texture only: the caller frees the old image),
  // uploaded again when the old one was.
  void ReplaceImage(Image* image);

  int GetWidth() const { return image_->GetWidth(); }
  int GetHeight() const { return image_->GetHeight(); }
  int GetInternalWidth() const { return image_->GetInternalWidth(); }
  int GetInternalHeight() const { return image_->GetInternalHeight(); }
  int GetBpp() const { return image_->GetBpp(); }
  Image* GetImage() const { return image_; }
  GLuint GetGlId() const { return gl_id_; }
  GLenum GetMinFilter() const { return min_filter_; }

 private:
  Texture(Image* image, bool is_image_owned, GLenum mag_filter, GLenum min_filter);

  GLuint gl_id_ = 0;
  Image* image_;
  bool is_image_owned_;
  GLenum mag_filter_;
  GLenum min_filter_;
  LiveList<Texture>::Entry registry_entry_;
};

}  // namespace vesk
