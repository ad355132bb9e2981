// A colour as four single-precision components, each 0..1.
#pragma once

namespace vesk {

// Nothing here clamps the components to their range. A default colour is opaque black, equal to
// kBlack.
struct Color {
  float red;
  float green;
  float blue;
  float alpha;

  constexpr Color() : red(0), green(0), blue(0), alpha(1) {}
  constexpr Color(float r, float g, float b, float a = 1) : red(r), green(g), blue(b), alpha(a) {}
};

// Compares exactly, without a tolerance. A NaN component makes a colour unequal even to itself, so
// StoreAndMark would then mark a redraw on every call.
constexpr bool operator==(const Color& a, const Color& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}
constexpr bool operator!=(const Color& a, const Color& b) { return !(a == b); }

constexpr Color kWhite(1, 1, 1);
constexpr Color kBlack(0, 0, 0);
constexpr Color kRed(1, 0, 0);
constexpr Color kGreen(0, 1, 0);
constexpr Color kBlue(0, 0, 1);
constexpr Color kYellow(1, 1, 0);
constexpr Color kMagenta(1, 0, 1);
constexpr Color kCyan(0, 1, 1);

}  // namespace vesk
