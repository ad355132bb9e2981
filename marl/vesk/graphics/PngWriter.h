// Writes images as PNG files (8 bits per channel; 24-bit images as RGB, 32-bit as RGBA).
#pragma once

#include <string>

namespace vesk {

class Image;

// False when the file cannot be written (the path is logged with the reason); a
// partly written file is removed.
bool SavePng(const Image& image, const std::string& path);

}  // namespace vesk
