// An RGBA colour of four floats, each 0..1.
#pragma once

namespace vesk {

struct Color {
  constexpr Color() = default;
  constexpr Color(float red_value, float green_value, float blue_value, float alpha_value = 1.0f)
      : red(red_value), green(green_value), blue(blue_value), alpha(alpha_value) {}

  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float alpha = 1.0f;
};

inline constexpr Color kWhite(1.0f, 1.0f, 1.0f);
inline constexpr Color kBlack(0.0f, 0.0f, 0.0f);
inline constexpr Color kRed(1.0f, 0.0f, 0.0f);
inline constexpr Color kGreen(0.0f, 1.0f, 0.0f);
inline constexpr Color kBlue(0.0f, 0.0f, 1.0f);
inline constexpr Color kYellow(1.0f, 1.0f, 0.0f);
inline constexpr Color kMagenta(1.0f, 0.0f, 1.0f);
inline constexpr Color kCyan(0.0f, 1.0f, 1.0f);

}  // namespace vesk
