// How a piece of text looks: colour, size, font and style bits.
#pragma once

#include "marl/vesk/base/Color.h"

namespace vesk {

class Font;

// Style bits shared with the fonts.
constexpr int kTextBold = 1;
constexpr int kTextItalic = 2;
constexpr int kTextUnderline = 4;

struct TextStyle {
  Color color;
  // A fraction of the window's client height, so that text scales with the window.
  float size = 0;
  // Not owned.
  Font* font = nullptr;
  int flags = 0;

  TextStyle() = default;
  TextStyle(const Color& color_value, float size_value, Font* font_value, int flags_value)
      : color(color_value), size(size_value), font(font_value), flags(flags_value) {}
};

// The pixel size asked of a font for a style size in a window of the given height.
int TextPixelSize(float size, int window_height);

}  // namespace vesk
