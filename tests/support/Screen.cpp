/*
 * Drives and observes the program's window through the command-line tools xdotool and import, run
 * against the display of the given XServer. Each call is a separate bounded process, so a tool
 * that hangs becomes a failed result and does not stall the test.
 */
#include "tests/support/Screen.h"

#include "marl/vesk/stream/InputStream.h"

namespace testsupport {

std::string WindowId(const XServer& x, const std::string& title_pattern) {
  ChildResult search =
      RunProgram({"xdotool", "search", "--sync", "--name", title_pattern}, {x.DisplayEntry()}, "", 10000);
  return search.out.substr(0, search.out.find('\n'));
}

bool Xdotool(const XServer& x, const std::vector<std::string>& commands) {
  std::vector<std::string> argv = {"xdotool",      "search",      "--sync", "--name",
                                   "^Pebbleford$", "windowfocus", "--sync", "%1"};
  argv.insert(argv.end(), commands.begin(), commands.end());
  // On a time-out exit_code keeps its default of -1, so this is false.
  return RunProgram(argv, {x.DisplayEntry()}, "", 20000).exit_code == 0;
}

bool SendKeys(const XServer& x, const std::string& window, const std::vector<std::string>& keys) {
  // The delay counts towards the 10 s bound, so a list of about 80 keys is near the limit.
  std::vector<std::string> argv = {"xdotool", "windowfocus", "--sync", window, "key", "--delay", "120"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  return RunProgram(argv, {x.DisplayEntry()}, "", 10000).exit_code == 0;
}

std::unique_ptr<vesk::Image> Screenshot(const XServer& x, const std::string& window,
                                        const std::string& path) {
  ChildResult shot = RunProgram({"import", "-window", window, path}, {x.DisplayEntry()}, "", 20000);
  if (shot.exit_code != 0) return nullptr;
  // The unique_ptr takes ownership of the loaded image.
  return std::unique_ptr<vesk::Image>(vesk::Image::Load(vesk::InputStream(path)));
}

unsigned Pixel(const vesk::Image& image, int x, int y) {
  const uint8_t* p = image.Get(x, y);
  // Bytes 0x12, 0x34, 0x56 give 0x123456.
  return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
}

}  // namespace testsupport
