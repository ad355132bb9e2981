/*
 * Finds a game window by its title, captures it with import and reads single pixels from the
 * loaded image.
 */
#include "tests/support/Screenshot.h"

#include <vector>

#include "marl/vesk/stream/InputStream.h"

namespace testsupport {

std::string FindGameWindow(const XServer& x, const std::string& title) {
  ChildResult search =
      RunProgram({"xdotool", "search", "--sync", "--name", "^" + title + "$"}, {x.DisplayEntry()}, "", 10000);
  return search.out.substr(0, search.out.find('\n'));
}

std::unique_ptr<vesk::Image> Screenshot(const XServer& x, const std::string& window,
                                        const std::string& path) {
  ChildResult shot = RunProgram({"import", "-window", window, path}, {x.DisplayEntry()}, "", 20000);
  // Also covers a time-out, where exit_code stays -1.
  if (shot.exit_code != 0) return nullptr;
  return std::unique_ptr<vesk::Image>(vesk::Image::Load(vesk::InputStream(path)));
}

uint32_t PixelRgb(const vesk::Image& image, int x, int y) {
  const uint8_t* p = image.Get(x, y);
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

}  // namespace testsupport
