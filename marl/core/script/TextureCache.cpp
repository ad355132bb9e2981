// The asset module's textures (see Assets.h): loaded by name once per run, the images
// kept for re-uploads, replaced in place when their files change.
#include <GL/gl.h>

#include <cstring>
#include <map>

#include "marl/core/script/Assets.h"
#include "marl/debug/Check.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/Texture.h"

namespace marl {

namespace {

std::map<std::string, vesk::Texture*> gTextureCache;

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

// The picture of `name` with opaque white keyed out, or null.
vesk::Image* LoadPicture(const std::string& name) {
  vesk::Image* image = LoadFirstAssetFile(
      AssetKind::kImage, name, [](const vesk::InputStream& stream) { return vesk::Image::Load(stream); });
  if (image) KeyOutOpaqueWhite(image);
  return image;
}

}  // namespace

vesk::Texture* LoadTexture(const std::string& name) {
  // Named `img`: the failed check's log line ("- img") is what games have always seen.
  vesk::Texture* img = TryLoadTexture(name);
  MARL_CHECK_MSG(img, DescribeMissingAsset(AssetKind::kImage, name));
  return img;
}

vesk::Texture* TryLoadTexture(const std::string& name) {
  auto found = gTextureCache.find(name);
  if (found != gTextureCache.end()) return found->second;
  vesk::Image* img = LoadPicture(name);
  if (!img) return nullptr;
  // The image stays allocated: the texture uploads from it again after a window re-creation.
  vesk::Texture* texture = new vesk::Texture(img, GL_LINEAR, GL_LINEAR);
  gTextureCache[name] = texture;
  return texture;
}

void ReplaceCachedTexture(const std::string& name) {
  auto found = gTextureCache.find(name);
  if (found == gTextureCache.end()) return;
  const std::string files = AssetFilesTried(AssetKind::kImage, name);
  vesk::Image* image = LoadPicture(name);
  if (!image) {
    VESK_LOG("%s changed but does not load: the old picture stays", files.c_str());
    return;
  }
  vesk::Image* old = found->second->GetImage();
  found->second->ReplaceImage(image);
  delete old;
  VESK_LOG("%s reloaded", files.c_str());
}

void DeleteCachedTextures() {
  for (auto& entry : gTextureCache) {
    // The image was kept only for re-uploads, which end with the texture.
    vesk::Image* image = entry.second->GetImage();
    delete entry.second;
    delete image;
  }
  gTextureCache.clear();
}

}  // namespace marl
