// The host's boot, frame loop and shutdown (HostMain.h).
#include "marl/core/HostMain.h"

#include "marl/args/CommandLine.h"
#include "marl/args/Flags.h"
#include "marl/args/Initializer.h"
#include "marl/core/ScriptHost.h"
#include "marl/core/Services.h"
#include "marl/core/dev/DevMode.h"
#include "marl/core/dev/NewGame.h"
#include "marl/core/dev/Overlay.h"
#include "marl/core/dev/Screenshot.h"
#include "marl/core/dev/StuckGuard.h"
#include "marl/core/dev/StuckRestart.h"
#include "marl/core/script/Assets.h"
#include "marl/core/script/PebbleGui.h"
#include "marl/core/script/PebbleInputEvents.h"
#include "marl/core/script/ScriptApi.h"
#include "marl/debug/Check.h"
#include "marl/debug/LogHistory.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/base/WindowSettings.h"
#include "marl/vesk/frame/FocusFrame.h"
#include "marl/vesk/frame/TableauFrame.h"
#include "marl/vesk/graphics/ShadowFont.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/Key.h"
#include "marl/vesk/stream/InputStream.h"
#include "marl/vesk/widget/GuiDefaults.h"

// The macro starts FLAGS_vsync as false; the default given here is written only when the flags are
// parsed.
MARL_FLAG_BOOL(vsync, true, "Pace frames to the display's refresh rate");
MARL_FLAG_BOOL(redraw_every_frame, false, "Draw every frame, even when nothing on screen changed");

namespace marl {

namespace {

const vesk::VeskKey kReloadKey = vesk::kKeyF12;
const vesk::VeskKey kOverlayKey = vesk::kKeyF11;
const vesk::VeskKey kScreenshotKey = vesk::kKeyF10;

// The order matters: the settings path must be set before the initialisers parse the flags, and
// the flags parsed before the window settings read them.
void Boot(const std::string& title, const std::string& font_file_name, int width, int height, int* argc,
          char*** argv) {
  vesk::SetLogListener(HostLogListener, false);
  vesk::SystemInit();
  SetSettingsFile("marl/settings");
  RunInitializers(argc, argv);
  window()->SetTitle(title);
  window()->SetVSync(FLAGS_vsync);
  vesk::SetRedrawEveryFrame(FLAGS_redraw_every_frame);

  vesk::VeskWindowSettings gws;
  // A minimum on the ratio and one on its inverse together allow a single shape: 800 by 600 gives
  // 1.33 and 0.75. Without the casts, integer division would make these 1 and 0.
  gws.min_aspect_ratio = static_cast<float>(width) / static_cast<float>(height);
  gws.min_inverse_aspect_ratio = static_cast<float>(height) / static_cast<float>(width);
  gws.is_resizable = false;
  VESK_ASSERT(window()->Create(width, height, false, gws));

  vesk::Font* font = nullptr;
  {
    vesk::InputStream stream(font_file_name);
    font = vesk::ShadowFont::Load(stream, 0.05f, 0.05f, 0);
  }
  MARL_CHECK_MSG(font, DescribeMissingGameFile(font_file_name));
  vesk::InitGuiDefaults(font);

  gRootTableau = new vesk::TableauFrame();
  vesk::FocusFrame* focus_frame = new vesk::FocusFrame(gRootTableau);
  window()->AddFrame(focus_frame, 0);
  StartDevMode();
  StartStuckGuard();
  // Comes last because it runs the game's scripts at once, under the stuck guard and with the root
  // tableau already in place.
  LuaInit();
}

void RunFrameLoop() {
  // Taken on entry, so the first dt does not include the time spent booting.
  int last = system()->GetTime();
  pebble::StartInputEvents();
  while (window()->IsCreated()) {
    system()->Think();
    int now = system()->GetTime();
    int dt = now - last;
    last = now;
    // Input and GUI events go first, so that the game's loop sees their effects in the same frame.
    pebble::CallInputHandlers();
    pebble::DispatchGuiEvents();
    CallLoop(dt);
    if (input()->WasKeyPressedFrame(kOverlayKey, false)) ToggleOverlay();
    if (input()->WasKeyPressedFrame(kScreenshotKey, false)) SaveScreenshotOfNextFrame();
    std::vector<std::string> changed;
    bool files_changed = DevModeThink(&changed);
    if (input()->IsKeyDownFrame(kReloadKey) || files_changed) {
      // Closing the interpreter destroys the script objects before the changed assets are
      // replaced.
      LuaShutdown();
      for (const std::string& file : changed) ReplaceChangedAsset(file);
      // Must precede LuaInit: the fresh scripts may fail too, and clearing afterwards would wipe
      // their error.
      ClearScriptError();
      LuaInit();
    }
  }
}

}  // namespace

int HostMain(const std::string& title, const std::string& font_file_name, int width, int height, int argc,
             char** argv) {
  // Needs the arguments while they are whole, since the flag parse in Boot sets argc to 0.
  PrepareStuckRestart(argc, argv);
  // Making a game folder needs neither the window nor the flags.
  if (IsNewGameCommand(argc, argv)) return RunNewGameCommand(argc, argv);
  int status = 0;
  // Works before Boot because the flags were registered during static initialisation, so no window
  // opens just to print the usage.
  if (AnswerCommandLine(argc, argv, &status)) return status;
  Boot(title, font_file_name, width, height, &argc, &argv);
  RunFrameLoop();
  DevModeShutDown();
  DeleteOverlay();
  // Under the guard: a finaliser that never returns must not hang the exit.
  LuaShutdown();
  StopStuckGuard();
  // The caches are emptied only after LuaShutdown has destroyed the script objects and render
  // layers.
  DeleteCachedTextures();
  DeleteCachedSounds();
  VESK_LOG("exiting");
  return 0;
}

}  // namespace marl
