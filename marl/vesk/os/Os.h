// The operating-system services the game library is written against, as static
// operations. The platform implementation lives beside this header (SDL2).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "marl/vesk/input/InputSample.h"

namespace vesk {

struct OsMutex;
struct OsWindowData;
class Image;

class Os {
 public:
  // Lifetime of the layer.
  static void Init();
  static void ShutDown();
  // Event timestamps are Os::GetTime() minus this origin (the system object's start).
  static void SetEventTimeOrigin(int os_time);
  // Dispatches every pending window-system message without blocking.
  static void Think();
  static void WindowThink(OsWindowData* window);
  // Called when the user or the process's termination signal asks a window to close;
  // the owner is expected to destroy it. Without a handler the request is ignored.
  static void SetCloseRequestHandler(void (*handler)(OsWindowData* window));

  // Windows with an OpenGL compatibility context; null on any failure.
  static OsWindowData* CreateWindow(const std::string& title, int x, int y, int width, int height,
                                    bool is_full_screen, int stencil_bits, const Image* icon,
                                    bool is_resizable);
  static void DestroyWindow(OsWindowData* window);
  static bool IsWindowMinimized(OsWindowData* window);
  // focus_changed is true once after each activation change; reading it clears it.
  static void GetWindowFocusState(OsWindowData* window, bool* is_in_focus, bool* focus_changed);
  // True once after any window-system event of the window (exposure, showing, size,
  // focus, minimising and restoring...) since the last call, and for a new window: the
  // shown picture may be spoiled or out of date and is to be drawn again.
  static bool TakeWindowRedrawRequest(OsWindowData* window);
  static void GetWindowPosition(OsWindowData* window, int* x, int* y);
  static void GetWindowSize(OsWindowData* window, int* width, int* height);
  static void SetWindowSize(OsWindowData* window, int width, int height);
  static void SetTitle(OsWindowData* window, const std::string& title);
  // Covers the whole desktop at its own resolution, keeping the window and its
  // OpenGL context; false when the system refuses.
  static bool SetDesktopFullScreen(OsWindowData* window, bool is_full_screen);
  static void SetIcon(OsWindowData* window, const Image* icon);
  static void SwapBuffers(OsWindowData* window);
  static void EnableSwapSync(bool is_enabled);

  // Input. GetInputEvents returns everything gathered since the previous call, oldest
  // first, followed by exactly one state event stamped now.
  static std::vector<OsKeyEvent> GetInputEvents(OsWindowData* window);
  // The same into `events` (its contents replaced), reusing its storage: a frame
  // without new samples then allocates nothing.
  static void GetInputEvents(OsWindowData* window, std::vector<OsKeyEvent>* events);
  // The input records gathered since the previous call, oldest first, into `records`
  // (its contents replaced, its storage reused).
  static void GetInputRecords(OsWindowData* window, std::vector<OsInputRecord>* records);
  static void SetMousePosition(int x, int y);
  static void ShowMouseCursor(bool is_shown);
  static void RefreshJoysticks(OsWindowData* window);
  static int GetNumJoysticks(OsWindowData* window);

  // Files: names of the visible entries directly in the directory, in system order.
  static std::vector<std::string> ListFiles(const std::string& directory);
  static std::vector<std::string> ListSubdirectories(const std::string& directory);

  // Threads and recursive, process-local locks.
  static void StartThread(void (*function)(void*), void* data);
  static OsMutex* NewMutex();
  static void DeleteMutex(OsMutex* mutex);
  static void AcquireMutex(OsMutex* mutex);
  static void ReleaseMutex(OsMutex* mutex);

  // Display and dialogs.
  static void MessageBox(const std::string& title, const std::string& message);
  static std::vector<std::pair<int, int>> GetFullScreenModes();
  static int GetRefreshRate();

  // Clock and sleeping.
  static int GetTime();  // monotonic milliseconds from an arbitrary origin
  static void Sleep(int ms);
};

}  // namespace vesk
