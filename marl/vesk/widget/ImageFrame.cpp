/*
 * Implements frames that draw one texture, either fitted with its aspect ratio kept or tiled. The
 * public constructors all delegate to the private one, which records whether the texture is owned;
 * the destructor relies on that flag. The two subclasses differ in how they draw, and only
 * ImageFrame derives its size from the texture.
 */
#include "marl/vesk/widget/ImageFrame.h"

#include <GL/gl.h>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/graphics/Texture.h"

namespace vesk {

TexturedFrame::TexturedFrame(Texture* texture, bool is_owned, const Color& color)
    : is_texture_owned_(is_owned), texture_(texture), color_(color) {
  VESK_ASSERT(texture != 0);
}

TexturedFrame::TexturedFrame(const InputStream& stream, const Color& background, int tolerance,
                             const Color& color)
    : TexturedFrame(Texture::Load(stream, background, tolerance, GL_LINEAR, GL_LINEAR), true, color) {}

TexturedFrame::TexturedFrame(const InputStream& stream, const Color& color)
    : TexturedFrame(Texture::Load(stream, GL_LINEAR, GL_LINEAR), true, color) {}

TexturedFrame::TexturedFrame(Image* image, const Color& color)
    : TexturedFrame(new Texture(image, GL_LINEAR, GL_LINEAR), true, color) {}

TexturedFrame::TexturedFrame(Texture* texture, const Color& color) : TexturedFrame(texture, false, color) {}

TexturedFrame::~TexturedFrame() {
  // A borrowed texture stays with whoever passed it in.
  if (is_texture_owned_) delete texture_;
}

std::string ImageFrame::GetType() const { return "ImageFrame"; }

void ImageFrame::RecomputeSize(int rec_width, int rec_height) {
  // The cast keeps the ratio fractional: a 100 x 200 texture gives 0.5, where integer division
  // would give 0.
  SetToMaxSize(rec_width, rec_height, static_cast<float>(texture_->GetWidth()) / texture_->GetHeight());
}

void ImageFrame::Render() const { RenderTexture(x_, y_, GetX2(), GetY2(), *texture_, color_); }

std::string TiledTextureFrame::GetType() const { return "TiledTextureFrame"; }

void TiledTextureFrame::Render() const { RenderTiledTexture(x_, y_, GetX2(), GetY2(), *texture_, color_); }

}  // namespace vesk
