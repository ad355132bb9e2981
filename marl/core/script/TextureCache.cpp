#include "marl/core/script/TextureCache.h"

#include <GL/gl.h>

#include <cstring>

#include "marl/core/script/MissingAsset.h"
#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/Texture.h"
#include "marl/vesk/stream/InputStream.h"

namespace marl {

std::map<std::string, vesk::Texture*> gTextureCache;

namespace {

// Opaque white is the games' transparent colour.
void KeyOutOpaqueWhite(vesk::Image* image) {
  if (image->GetBpp() != 32) return;
  for (int y = 0; y < image->GetHeight(); ++y) {
    for (int x = 0; x < image->GetWidth(); ++x) {
      uint8_t* pixel = image->Get(x, y);
      if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255 && pixel[3] == 255) memset(pixel, 0, 4);
    }
  }
  image->RepeatEdges();
}

}  // namespace

vesk::Texture* LoadTexture(const std::string& name) {
  // Named `img`: the failed check's log line ("- img") is what games have always seen.
  vesk::Texture* img = TryLoadTexture(name);
  MARL_CHECK_MSG(img, DescribeMissingAsset(name, "data/" + name + ".png"));
  return img;
}

vesk::Texture* TryLoadTexture(const std::string& name) {
  auto found = gTextureCache.find(name);
  if (found != gTextureCache.end() && found->second) return found->second;
  vesk::Image* img = nullptr;
  {
    vesk::InputStream stream("data/" + name + ".png");
    img = vesk::Image::Load(stream);
  }
  if (!img) return nullptr;
  KeyOutOpaqueWhite(img);
  // The image stays allocated: the texture uploads from it again after a window re-creation.
  vesk::Texture* texture = new vesk::Texture(img, GL_LINEAR, GL_LINEAR);
  gTextureCache[name] = texture;
  return texture;
}

void ReplaceCachedTexture(const std::string& name) {
  auto found = gTextureCache.find(name);
  if (found == gTextureCache.end() || !found->second) return;
  vesk::Image* image = vesk::Image::Load(vesk::InputStream("data/" + name + ".png"));
  if (!image) {
    VESK_LOG("data/%s.png changed but does not load: the old picture stays", name.c_str());
    return;
  }
  KeyOutOpaqueWhite(image);
  vesk::Image* old = found->second->GetImage();
  found->second->ReplaceImage(image);
  delete old;
  VESK_LOG("data/%s.png reloaded", name.c_str());
}

void DeleteCachedTextures() {
  for (auto& entry : gTextureCache) {
    // The image was kept only for re-uploads, which end with the texture.
    vesk::Image* image = entry.second ? entry.second->GetImage() : nullptr;
    delete entry.second;
    delete image;
    entry.second = nullptr;
  }
}

}  // namespace marl
