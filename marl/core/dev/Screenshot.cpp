/*
 * Names a screenshot after the local time and asks the window for its next frame; the file is
 * written in the callback, and logged here only if the save succeeds.
 */
#include "marl/core/dev/Screenshot.h"

#include <unistd.h>

#include "marl/core/Services.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/graphics/Image.h"
#include "marl/vesk/graphics/PngWriter.h"

namespace marl {

std::string ScreenshotName(std::time_t when) {
  std::tm local = {};
  localtime_r(&when, &local);
  char stamp[32];
  strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  std::string base = std::string("screenshot-") + stamp;
  std::string name = base + ".png";
  for (int n = 2; access(name.c_str(), F_OK) == 0; ++n) name = base + "-" + std::to_string(n) + ".png";
  return name;
}

void SaveScreenshotOfNextFrame() {
  std::string name = ScreenshotName(std::time(nullptr));
  // The name is captured by value because the callback can run after this function has returned.
  window()->RequestScreenshot([name](const vesk::Image& image) {
    if (vesk::SavePng(image, name)) VESK_LOG("screenshot saved as %s", name.c_str());
  });
}

}  // namespace marl
