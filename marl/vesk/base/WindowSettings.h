// How the window creates its operating-system window, copied by value into it.
#pragma once

namespace vesk {

struct VeskWindowSettings {
  int stencil_bits = 0;                     // > 0 also makes every frame clear the stencil buffer
  bool is_resizable = true;                 // windowed mode only
  int min_width = 128, min_height = 128;    // smallest client size ChooseValidSize allows
  float min_aspect_ratio = 0.4f;            // smallest width / height
  float min_inverse_aspect_ratio = 0.225f;  // smallest height / width
};

inline bool operator==(const VeskWindowSettings& a, const VeskWindowSettings& b) {
  return a.stencil_bits == b.stencil_bits && a.is_resizable == b.is_resizable && a.min_width == b.min_width &&
         a.min_height == b.min_height && a.min_aspect_ratio == b.min_aspect_ratio &&
         a.min_inverse_aspect_ratio == b.min_inverse_aspect_ratio;
}

inline bool operator!=(const VeskWindowSettings& a, const VeskWindowSettings& b) { return !(a == b); }

}  // namespace vesk
