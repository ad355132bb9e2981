/*
 * Opens fonts from memory through one FreeType library for the whole process and shares their
 * glyph sets by reference count. The library starts with the first load that needs it, and
 * gNumFaces tells when nothing uses it any more. ShutDownFontLibrary frees it at once if no face
 * is alive; otherwise it leaves a flag on which the destructor of the last face acts.
 */
#include "marl/vesk/graphics/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>

#include "marl/vesk/base/Log.h"

namespace vesk {
namespace {

FT_Library gLibrary = nullptr;
int gNumFaces = 0;
bool gIsShutDownRequested = false;

// Made on first use; stays null (and loads fail) when FreeType cannot start.
FT_Library GetLibrary() {
  if (gLibrary == nullptr && FT_Init_FreeType(&gLibrary) != 0) gLibrary = nullptr;
  return gLibrary;
}

void ReleaseLibrary() {
  if (gLibrary != nullptr) FT_Done_FreeType(gLibrary);
  gLibrary = nullptr;
  gIsShutDownRequested = false;
}

}  // namespace

FontFace* FontFace::Load(const InputStream& stream) {
  if (!stream.IsValid()) return nullptr;
  uint8_t* data = nullptr;
  int length = stream.ReadAll(&data);
  FT_Library library = GetLibrary();
  FT_Face face = nullptr;
  // The tests stop at the first failure, so no face exists on this path and the bytes alone need
  // freeing; std::free accepts null.
  if (length <= 0 || library == nullptr || FT_New_Memory_Face(library, data, length, 0, &face) != 0) {
    std::free(data);
    return nullptr;
  }
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    std::free(data);
    return nullptr;
  }
  return new FontFace(face, data);
}

FontFace::FontFace(FT_FaceRec_* face, uint8_t* data)
    : bm_map(std::make_unique<std::map<Key, GlyphSet*>>()), face_(face), data_(data) {
  ++gNumFaces;
}

FontFace::~FontFace() {
  VESK_ASSERT(bm_map->size() == 0);
  // The order matters: the face reads from data_ until it is closed, and the library must outlive
  // the face.
  FT_Done_Face(face_);
  std::free(data_);
  if (--gNumFaces == 0 && gIsShutDownRequested) ReleaseLibrary();
}

GlyphSet* FontFace::AddGlyphSet(int size, int style) {
  Key key = MakeKey(size, style);
  auto found = bm_map->find(key);
  if (found != bm_map->end()) {
    ++found->second->ref_count;
    return found->second;
  }
  // The set is built from the masked style, so styles 1 and 5 (bold, with and without underline)
  // share it. Its ref_count starts at 1, which counts this request.
  GlyphSet* set = new GlyphSet(face_, size, key.second);
  (*bm_map)[key] = set;
  return set;
}

void FontFace::ReleaseGlyphSet(int size, int style) {
  Key key = MakeKey(size, style);
  VESK_ASSERT(bm_map->count(key) > 0);
  auto found = bm_map->find(key);
  if (--found->second->ref_count == 0) {
    delete found->second;
    bm_map->erase(found);
  }
}

void ShutDownFontLibrary() {
  gIsShutDownRequested = true;
  if (gNumFaces == 0) ReleaseLibrary();
}

}  // namespace vesk
