// Screenshots of the program's window on a private X server, for tests that check
// what was drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "marl/vesk/graphics/Image.h"
#include "tests/support/GameHarness.h"

namespace testsupport {

// The id of the program's window on the server ("Pebbleford" as its title), empty when
// none shows up within 10 seconds.
std::string FindGameWindow(const XServer& x, const std::string& title = "Pebbleford");

// The window ("root" for the whole screen) as an image, saved at `path` on the way;
// null when ImageMagick's import fails.
std::unique_ptr<vesk::Image> Screenshot(const XServer& x, const std::string& window, const std::string& path);

// One pixel as 0xRRGGBB.
uint32_t PixelRgb(const vesk::Image& image, int x, int y);

}  // namespace testsupport
