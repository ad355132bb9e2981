// A loaded scalable font file and the glyph sets rasterised from it, shared by
// reference count per (size, style without underline).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "marl/vesk/graphics/GlyphSet.h"
#include "marl/vesk/stream/InputStream.h"

namespace vesk {

class FontFace {
 public:
  // Reads the rest of the stream; null when it is invalid, not a font or not scalable.
  static FontFace* Load(const InputStream& stream);
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  // Every glyph set must have been released.
  ~FontFace();

  // The glyph set for the key, made on first request; each call must be matched by a
  // ReleaseGlyphSet with the same arguments.
  GlyphSet* AddGlyphSet(int size, int style);
  void ReleaseGlyphSet(int size, int style);
  int GetNumGlyphSets() const { return static_cast<int>(bm_map->size()); }

 private:
  using Key = std::pair<int, int>;  // size, style without underline

  FontFace(FT_FaceRec_* face, uint8_t* data);
  static Key MakeKey(int size, int style) { return Key(size, style & ~kFontStyleUnderline); }

  std::unique_ptr<std::map<Key, GlyphSet*>> bm_map;
  FT_FaceRec_* face_;
  uint8_t* data_;  // the file's bytes, which the face reads from; malloc'd
};

// Releases the process-wide FreeType library at shut-down. Faces still alive keep it
// until the last of them is destroyed.
void ShutDownFontLibrary();

}  // namespace vesk
