// Helpers for the font tests: the DejaVu Sans font file and fonts loaded from it.
#pragma once

#include <memory>
#include <string>

#include "marl/vesk/graphics/Font.h"
#include "marl/vesk/graphics/TextRenderer.h"

namespace fonttest {

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::unique_ptr<vesk::Font> LoadDejaVu() {
  return std::unique_ptr<vesk::Font>(vesk::Font::Load(vesk::InputStream(kDejaVuSans)));
}

// A renderer held for the scope of a test and given back at its end.
class HeldRenderer {
 public:
  HeldRenderer(vesk::Font* font, int size, int style)
      : font_(font), size_(size), style_(style), renderer_(font->AddRenderer(size, style)) {}
  ~HeldRenderer() { font_->ReleaseRenderer(size_, style_); }
  HeldRenderer(const HeldRenderer&) = delete;
  HeldRenderer& operator=(const HeldRenderer&) = delete;

  vesk::TextRenderer* operator->() const { return renderer_; }
  vesk::TextRenderer* get() const { return renderer_; }
  const vesk::GlyphSet& set() const { return *renderer_->GetGlyphSet(); }

 private:
  vesk::Font* font_;
  int size_;
  int style_;
  vesk::TextRenderer* renderer_;
};

}  // namespace fonttest
