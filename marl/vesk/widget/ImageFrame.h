// Frames that draw a texture: stretched with its aspect ratio kept (ImageFrame), or
// repeated at its own size over whatever space they get (TiledTextureFrame).
#pragma once

#include <string>

#include "marl/vesk/base/Color.h"
#include "marl/vesk/frame/VeskFrame.h"
#include "marl/vesk/stream/InputStream.h"

namespace vesk {

class Image;
class Texture;

// The texture of a texture frame, owned or borrowed, with its tint. The constructors
// load or make the texture with linear filtering; a texture that could not be loaded
// is a fatal error.
class TexturedFrame : public VeskFrame {
 public:
  // The background colour becomes transparent within the tolerance.
  TexturedFrame(const InputStream& stream, const Color& background, int tolerance, const Color& color);
  TexturedFrame(const InputStream& stream, const Color& color);
  // The image is borrowed and must outlive the frame; the texture made from it is owned.
  TexturedFrame(Image* image, const Color& color);
  // Borrowed.
  TexturedFrame(Texture* texture, const Color& color);
  ~TexturedFrame() override;

  Texture* GetTexture() const { return texture_; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) {
    color_ = color;
    MarkRedraw();
  }

 protected:
  bool is_texture_owned_;
  Texture* texture_;
  Color color_;

 private:
  TexturedFrame(Texture* texture, bool is_owned, const Color& color);
};

class ImageFrame : public TexturedFrame {
 public:
  using TexturedFrame::TexturedFrame;

  std::string GetType() const override;
  void Render() const override;
  // The largest size of the image's aspect ratio inside the recommended size.
  void RecomputeSize(int rec_width, int rec_height) override;
};

class TiledTextureFrame : public TexturedFrame {
 public:
  using TexturedFrame::TexturedFrame;

  std::string GetType() const override;
  void Render() const override;
};

}  // namespace vesk
