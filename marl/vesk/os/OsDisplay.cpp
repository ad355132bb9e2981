// Display modes, refresh rate and the modal message box.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "marl/vesk/os/OsSdl.h"

namespace vesk {
namespace {

// What SDL answers when the driver does not know the rate (as under Xvfb); pacing
// at this rate keeps a game from spinning at thousands of frames per second.
constexpr int kUnspecifiedRefreshRate = 60;

bool IsEnvironmentSet(const char* name) {
  const char* value = getenv(name);
  return value && *value;
}

// 24 bits of colour stored in 4 bytes is what X servers call a 32-bit mode.
bool IsThirtyTwoBitMode(const SDL_DisplayMode& mode) {
  return SDL_BITSPERPIXEL(mode.format) == 32 ||
         (SDL_BITSPERPIXEL(mode.format) == 24 && SDL_BYTESPERPIXEL(mode.format) == 4);
}

}  // namespace

std::vector<std::pair<int, int>> Os::GetFullScreenModes() {
  std::set<std::pair<int, int>> sizes;
  if (OsEnsureVideo()) {
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(0, i, &mode) != 0) break;
      if (IsThirtyTwoBitMode(mode)) sizes.insert(std::make_pair(mode.w, mode.h));
    }
  }
  return std::vector<std::pair<int, int>>(sizes.begin(), sizes.end());
}

int Os::GetRefreshRate() {
  SDL_DisplayMode mode;
  if (!OsEnsureVideo() || SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) {
    return kUnspecifiedRefreshRate;
  }
  return mode.refresh_rate;
}

void Os::MessageBox(const std::string& title, const std::string& message) {
  // Always on standard error, so unattended runs keep the text.
  fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
  fflush(stderr);
  // A box blocks until a person dismisses it; unattended runs ask for none.
  if (IsEnvironmentSet("VESK_NO_DIALOGS")) return;
  if (!IsEnvironmentSet("DISPLAY") && !IsEnvironmentSet("WAYLAND_DISPLAY")) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
}

}  // namespace vesk
