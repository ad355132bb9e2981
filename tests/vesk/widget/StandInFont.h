// A font whose glyph metrics are fixed numbers, for layout tests where the real
// shapes of the letters are not the point. The glyph sets still come from a real face
// (DejaVu Sans), so that renderers are made and shared as usual.
#pragma once

#include <map>

#include "marl/vesk/graphics/Font.h"
#include "marl/vesk/graphics/FontFace.h"
#include "marl/vesk/stream/InputStream.h"

namespace widgettest {

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class StandInFont : public vesk::Font {
 public:
  static constexpr int kAdvance = 10;
  static constexpr int kAscent = 8;
  static constexpr int kDescent = 3;
  static constexpr int kLineHeight = kAscent + kDescent + 1;

  StandInFont() : Font(vesk::FontFace::Load(vesk::InputStream(kDejaVuSans)), true) {}

  // Every character is kAdvance wide unless given its own advance; glyphs fill their
  // advance, so first and last adjustments change nothing.
  void SetAdvance(char c, int advance) { advances_[c] = advance; }

  int GetX1(const vesk::GlyphSet&, int) const override { return 0; }
  int GetX2(const vesk::GlyphSet& set, int c) const override { return GetAdvance(set, c) - 1; }
  int GetAdvance(const vesk::GlyphSet&, int c) const override {
    ++advance_lookups;
    auto found = advances_.find(static_cast<char>(c));
    return found != advances_.end() ? found->second : kAdvance;
  }
  int GetAscent(const vesk::GlyphSet&) const override { return kAscent; }
  int GetDescent(const vesk::GlyphSet&) const override { return kDescent; }

  // How often an advance was asked for: the measure of a layout's work.
  mutable long advance_lookups = 0;

 private:
  std::map<char, int> advances_;
};

}  // namespace widgettest
