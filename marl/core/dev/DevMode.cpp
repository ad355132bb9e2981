/*
 * Keeps development mode's state in two owned objects, an error screen and a file watch: the game
 * counts as paused exactly while the error screen exists. ShowScriptError creates the screen;
 * ClearScriptError or the shutdown removes it. DevModeThink only reports that a reload is due; it
 * neither reloads nor takes the screen away itself.
 */
#include "marl/core/dev/DevMode.h"

#include <memory>

#include "marl/args/Flags.h"
#include "marl/core/Services.h"
#include "marl/core/dev/ErrorScreen.h"
#include "marl/core/dev/FileWatch.h"
#include "marl/core/script/Script.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/Key.h"

MARL_FLAG_BOOL(dev, false, "Development mode: script errors show an error screen, saved files reload");

namespace marl {

namespace {

std::unique_ptr<ErrorScreen> gErrorScreen;
std::unique_ptr<FileWatch> gFileWatch;

}  // namespace

bool IsDevMode() { return FLAGS_dev; }

void StartDevMode() {
  if (FLAGS_dev && !gFileWatch) gFileWatch = std::make_unique<FileWatch>(".");
}

void ShowScriptError(const std::string& error) {
  if (gErrorScreen) return;
  // The screen shows the log lines before this error, which it shows itself.
  gErrorScreen = std::make_unique<ErrorScreen>(error);
  VESK_LOG("script error (development mode: the game is paused)\n%s", error.c_str());
}

bool IsGamePaused() { return gErrorScreen != nullptr; }

void ClearScriptError() { gErrorScreen.reset(); }

bool DevModeThink(std::vector<std::string>* changed) {
  if (!FLAGS_dev) return false;
  if (gErrorScreen && input()->WasKeyPressedFrame(vesk::kKeyEscape, false)) {
    VESK_LOG("Escape on the error screen: quitting");
    window()->Destroy();
    return false;
  }
  if (!gFileWatch) return false;
  if (!gFileWatch->TakeChanges(system()->GetTime(), changed)) return false;
  // Scripts and assets reload; other files (saved games, screenshots) do not.
  for (const std::string& file : *changed) {
    // One game file is enough, and the list goes back whole: a script saved together with a
    // screenshot returns both.
    if (IsGameFile(file)) return true;
  }
  // The watch has already forgotten these changes, so they are dropped for good, and a false
  // result leaves no names behind.
  changed->clear();
  return false;
}

void DevModeShutDown() {
  gErrorScreen.reset();
  gFileWatch.reset();
}

}  // namespace marl
