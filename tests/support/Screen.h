// What an end-to-end test sees of the program's window on its own X server: the
// window's id, key presses sent to it, screenshots and their pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "marl/vesk/graphics/Image.h"
#include "tests/support/GameHarness.h"

namespace testsupport {

// The id of the window whose title matches the pattern on the server ("" when none
// shows within the bound).
std::string WindowId(const XServer& x, const std::string& title_pattern = "^Pebbleford$");

// Focuses the Pebbleford window and runs the xdotool commands after that; "%1" in
// them is the window, for positions relative to it.
bool Xdotool(const XServer& x, const std::vector<std::string>& commands);

// Focuses the window and types the xdotool key names, 120 ms apart.
bool SendKeys(const XServer& x, const std::string& window, const std::vector<std::string>& keys);

// The window's contents, saved as a PNG at `path` and loaded; null on failure.
std::unique_ptr<vesk::Image> Screenshot(const XServer& x, const std::string& window, const std::string& path);

// One pixel as 0xRRGGBB.
unsigned Pixel(const vesk::Image& image, int x, int y);

}  // namespace testsupport
