// Real key presses and mouse clicks, sent by xdotool to a window of the engine on its
// own X server, come out as the expected key events.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/KeyNames.h"
#include "tests/support/ChildProcess.h"

extern char** environ;

namespace {

using vesk::KeyEvent;

const char kEventMarker[] = "event: ";
const char kTitle[] = "Vesk xdotool input";

// Writes every key event except the 10 ms steps and pointer motion to standard output.
class EventPrinter : public vesk::KeyListener {
 public:
  void OnKeyEvent(const KeyEvent& event) override {
    if (event.kind == vesk::kKeyEventNone || event.keys[0].IsMouseMotionKey()) return;
    static const char* const kKinds[] = {"step", "release", "press", "repeat", "double"};
    std::string text = kKinds[event.kind];
    for (size_t i = 0; i < event.keys.size(); ++i)
      text += (i == 0 ? " " : "+") + vesk::GetKeyName(event.keys[i]);
    printf("%s%s\n", kEventMarker, text.c_str());
    fflush(stdout);
  }
};

pid_t StartXdotool() {
  std::string title = std::string("^") + kTitle + "$";
  std::vector<std::string> args = {
      "xdotool",   "search",   "--sync",   "--name", title,       "windowfocus", "--sync", "%1",
      "mousemove", "--window", "%1",       "40",     "50",        "sleep",       "0.3",    "key",
      "--delay",   "300",      "a",        "Tab",    "shift+Tab", "click",       "1",      "sleep",
      "0.3",       "click",    "--repeat", "2",      "--delay",   "80",          "3"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Runs only when started by the test below, on an X server of its own.
TEST(XdotoolChild, DISABLED_WindowUnderXdotool) {
  vesk::SystemInit();
  vesk::window()->SetTitle(kTitle);
  vesk::window()->SetVSync(true);
  ASSERT_TRUE(vesk::window()->Create(320, 240, false, vesk::VeskWindowSettings()));
  EventPrinter printer;
  printer.StartListening();
  pid_t xdotool = StartXdotool();
  ASSERT_GT(xdotool, 0);
  int start = vesk::system()->GetTime();
  int xdotool_done_at = -1;
  int status = 0;
  while (vesk::window()->IsCreated() && vesk::system()->GetTime() - start < 20000) {
    vesk::system()->Think();
    if (xdotool_done_at < 0 && waitpid(xdotool, &status, WNOHANG) == xdotool) {
      xdotool_done_at = vesk::system()->GetTime();
    }
    // Some frames more, for the last events to arrive.
    if (xdotool_done_at >= 0 && vesk::system()->GetTime() - xdotool_done_at > 500) break;
  }
  if (xdotool_done_at < 0) {
    kill(xdotool, SIGKILL);
    waitpid(xdotool, &status, 0);
  }
  int elapsed = vesk::system()->GetTime() - start;
  printf("xdotool status: %d\nframes: %d in %d ms\n", xdotool_done_at < 0 ? -1 : WEXITSTATUS(status),
         vesk::system()->GetFrameCount(), elapsed);
}

std::string SelfPath() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

TEST(XdotoolInput, RealKeysAndClicksBecomeKeyEvents) {
  testsupport::ChildResult child =
      testsupport::RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", SelfPath(),
                               "--gtest_also_run_disabled_tests", "--gtest_filter=XdotoolChild.*"},
                              {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                               "DBUS_SESSION_BUS_ADDRESS=disabled:", "VESK_NO_DIALOGS=1"},
                              "", 60000);
  ASSERT_TRUE(child.exited) << child.out << child.err;
  ASSERT_EQ(child.exit_code, 0) << child.out << child.err;
  EXPECT_NE(child.out.find("xdotool status: 0\n"), std::string::npos) << child.out;

  std::vector<std::string> events;
  for (size_t at = child.out.find(kEventMarker); at != std::string::npos;
       at = child.out.find(kEventMarker, at)) {
    at += sizeof(kEventMarker) - 1;
    events.push_back(child.out.substr(at, child.out.find('\n', at) - at));
  }
  EXPECT_EQ(events, (std::vector<std::string>{
                        "press A",
                        "release A",
                        "press Tab+Gui select next",
                        "release Tab+Gui select next",
                        "press Left shift+Shift",
                        "press Tab+Gui select prev",
                        // xdotool lets go of Shift first: select-prev goes up with it, and
                        // select-next, now satisfied, is held (silently) until Tab goes up.
                        "release Left shift+Shift+Gui select prev",
                        "release Tab+Gui select next",
                        "press Left mouse button+Gui primary click",
                        "release Left mouse button+Gui primary click",
                        "press Right mouse button+Gui secondary click",
                        "release Right mouse button+Gui secondary click",
                        "double Right mouse button+Gui secondary click",
                        "release Right mouse button+Gui secondary click",
                    }))
      << child.out;

  // V-sync was asked for: the loop is paced near the (unspecified, so 60 Hz) refresh
  // rate instead of spinning.
  int frames = 0, elapsed = 0;
  size_t at = child.out.find("frames: ");
  ASSERT_NE(at, std::string::npos) << child.out;
  ASSERT_EQ(sscanf(child.out.c_str() + at, "frames: %d in %d ms", &frames, &elapsed), 2);
  ASSERT_GT(frames, 0);
  EXPECT_GE(elapsed / frames, 15) << frames << " frames in " << elapsed << " ms";
}

}  // namespace
