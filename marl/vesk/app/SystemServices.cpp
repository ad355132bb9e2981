// The system object's start-up and exit-time clean-up, its log format and fatal-error
// box, and the static services it offers on top of the Os layer.
#include <cstdlib>

#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/base/EngineLoop.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/graphics/FontFace.h"
#include "marl/vesk/input/DerivedKeys.h"
#include "marl/vesk/os/Os.h"
#include "marl/vesk/widget/GuiDefaults.h"
#include "marl/vesk/widget/Views.h"

namespace vesk {
namespace {

System* gSystem = nullptr;

void SystemCleanUp() {
  if (!gSystem) return;
  System* doomed = gSystem;
  gSystem = nullptr;
  SetCurrentEngineLoop(nullptr);
  delete doomed;  // the sound manager, then the window with its frame tree and input object
  ShutDownFontLibrary();
  ClearGuiViews();
  Os::ShutDown();
}

// The user closing the window, or the process being asked to end.
void OnCloseRequest(OsWindowData* data) {
  VeskWindow* w = window();
  if (w && w->GetOsData() == data) w->Destroy();
}

bool HasExtension(const std::string& name, const std::string& extension) {
  if (name.size() <= extension.size()) return false;
  size_t start = name.size() - extension.size();
  return name[start - 1] == '.' && name.compare(start, extension.size(), extension) == 0;
}

}  // namespace

void SystemInit(SystemPlatform* platform) {
  Os::Init();
  gSystem = new System(platform);
  SetCurrentEngineLoop(gSystem);
  // Event timestamps are on the system clock: OS time minus the system's start.
  unsigned now = static_cast<unsigned>(Os::GetTime());
  Os::SetEventTimeOrigin(static_cast<int>(now - static_cast<unsigned>(gSystem->GetTime())));
  Os::SetCloseRequestHandler(OnCloseRequest);
  atexit(SystemCleanUp);
  CreateDerivedKeys();
  InitGuiDefaults(nullptr);
  SetLogFormatter(SystemLogFormatter);
  SetFatalErrorHandler(SystemFatalErrorHandler);
}

System* system() { return gSystem; }

std::string SystemLogFormatter(const char* file, int line, const std::string& message) {
  // Lines logged while the system object is being torn down count from zero.
  int frame = gSystem ? gSystem->GetFrameCount() : 0;
  double seconds = gSystem ? gSystem->GetTime() / 1000.0 : 0.0;
  return Format("[%3df %7.3fs %10s:%4d] %s\n", frame, seconds, file, line, message.c_str());
}

void SystemFatalErrorHandler(const std::string& message) { System::MessageBox("Fatal Error", message); }

void System::Sleep(int ms) { Os::Sleep(ms); }

void System::Yield() { Os::Sleep(0); }

void System::MessageBox(const std::string& title, const std::string& message) {
  Os::MessageBox(title, message);
}

std::vector<std::pair<int, int>> System::GetFullScreenModes(int min_width, int min_height) {
  std::vector<std::pair<int, int>> modes;
  for (const std::pair<int, int>& mode : Os::GetFullScreenModes()) {
    if (mode.first >= min_width && mode.second >= min_height) modes.push_back(mode);
  }
  return modes;
}

std::vector<std::string> System::ListFiles(const std::string& directory,
                                           const std::vector<std::string>& extensions) {
  std::vector<std::string> names;
  for (const std::string& name : Os::ListFiles(directory)) {
    bool keep = extensions.empty();
    for (const std::string& extension : extensions) keep = keep || HasExtension(name, extension);
    if (keep) names.push_back(name);
  }
  return names;
}

std::vector<std::string> System::ListSubdirectories(const std::string& directory) {
  return Os::ListSubdirectories(directory);
}

}  // namespace vesk
