// A dialog built from the default style on a real window: the default views draw it,
// and real keys and clicks sent by xdotool answer it. Each part runs in a process of
// its own on an X server of its own.
#include <GL/gl.h>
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
#include "marl/vesk/widget/Buttons.h"
#include "marl/vesk/widget/Dialogs.h"
#include "marl/vesk/widget/GuiDefaults.h"
#include "marl/vesk/widget/Menus.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/frame/RecSizeFrame.h"
#include "marl/vesk/widget/Sliders.h"
#include "marl/vesk/widget/TextFrame.h"
#include "marl/vesk/widget/WindowFrame.h"
#include "marl/vesk/graphics/ShadowFont.h"
#include "tests/support/ChildProcess.h"

// Handed to posix_spawnp so that xdotool inherits DISPLAY and reaches the same X server as the
// test window.
extern char** environ;

namespace {

// Also the pattern xdotool searches for, between ^ and $. The search takes a regular expression,
// so keep special characters out of the title.
const char kTitle[] = "Widget dialog test";
const char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgb {
  int r, g, b;
};

// Reads the whole back buffer when drawn, after everything beneath it.
class ReadBackFrame : public vesk::VeskFrame {
 public:
  // Render is const, hence the mutable picture. It is replaced on each pass, so At and CountDark
  // see the window as it was last drawn, not as it is now.
  void Render() const override {
    int width = vesk::window()->GetWidth(), height = vesk::window()->GetHeight();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    // By default OpenGL pads rows to 4 bytes. The buffer has exactly width * 3 bytes a row, which
    // padding would overrun at widths where that is no multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // Rows come bottom first.
    image.assign(pixels.size(), 0);
    // Turns the picture over so that row 0 is the top one, as in frame coordinates: with a height
    // of 480, row 0 comes from row 479 of what was read.
    for (int y = 0; y < height; ++y) {
      std::copy(pixels.begin() + static_cast<size_t>(height - 1 - y) * width * 3,
                pixels.begin() + static_cast<size_t>(height - y) * width * 3,
                image.begin() + static_cast<size_t>(y) * width * 3);
    }
    image_width = width;
  }
  // Takes no room of its own, whatever the window's size; reading the buffer does not depend on
  // the frame's rectangle.
  void RecomputeSize(int, int) override { width_ = height_ = 0; }

  Rgb At(int x, int y) const {
    // Three bytes a pixel, row by row: (5, 2) in a picture 640 wide starts at (2 * 640 + 5) * 3 =
    // 3855. The point has to lie inside the picture, and Render must have run before.
    size_t at = (static_cast<size_t>(y) * image_width + x) * 3;
    return Rgb{image[at], image[at + 1], image[at + 2]};
  }
  // Keeps the picture for a person to look at. Failing to open the file is ignored, since no check
  // depends on it.
  void SavePpm(const std::string& path) const {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    // Only the width is stored; the height follows from the size: 921600 / 3 / 640 = 480. It
    // divides by the width, so a picture must have been taken first.
    int height = static_cast<int>(image.size() / 3 / image_width);
    fprintf(file, "P6\n%d %d\n255\n", image_width, height);
    fwrite(image.data(), 1, image.size(), file);
    fclose(file);
  }

  mutable std::vector<unsigned char> image;
  mutable int image_width = 0;
};

::testing::AssertionResult Near(const Rgb& expected, const Rgb& actual, int tolerance = 2) {
  // Each channel is compared by itself. The small tolerance allows for rounding when colours given
  // as fractions become bytes.
  if (abs(expected.r - actual.r) <= tolerance && abs(expected.g - actual.g) <= tolerance &&
      abs(expected.b - actual.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") instead of (" << expected.r << ", "
         << expected.g << ", " << expected.b << ")";
}

// Dark pixels inside a frame's rectangle: drawn text.
int CountDark(const ReadBackFrame& shot, const vesk::VeskFrame* frame) {
  int count = 0;
  // GetX2 and GetY2 are the last column and row of the frame, so both loops include them.
  for (int y = frame->GetY(); y <= frame->GetY2(); ++y) {
    for (int x = frame->GetX(); x <= frame->GetX2(); ++x) {
      Rgb c = shot.At(x, y);
      // The sum of the channels decides: black gives 0, and (51, 51, 51) with 153 still counts,
      // while (127, 127, 127) with 381 does not.
      if (c.r + c.g + c.b < 200) ++count;
    }
  }
  return count;
}

vesk::VeskWindowSettings HostSettings() {
  vesk::VeskWindowSettings settings;
  // Float literals matter here: as integers, 480 / 640 would be 0.
  settings.min_aspect_ratio = 640.0f / 480.0f;
  settings.min_inverse_aspect_ratio = 480.0f / 640.0f;
  settings.is_resizable = false;
  return settings;
}

// The engine with a 640 x 480 window and the host's default style.
vesk::Font* StartEngine() {
  // Has to come first, as the window is reached through the engine. InitGuiDefaults comes last and
  // sets up the gDefault views and styles the tests build their widgets with. The caller gets the
  // font and deletes it once the views are cleared; null means the window could not be created.
  vesk::SystemInit();
  vesk::window()->SetTitle(kTitle);
  if (!vesk::window()->Create(640, 480, false, HostSettings())) return nullptr;
  vesk::Font* font = vesk::ShadowFont::Load(vesk::InputStream(kFontPath), 0.05f, 0.05f, 0);
  vesk::InitGuiDefaults(font);
  return font;
}

// Runs the main loop by hand a fixed number of times, for tests that look at the window between
// passes instead of giving control to a dialog.
void Passes(int count) {
  for (int i = 0; i < count; ++i) vesk::system()->Think();
}

// Takes the strings by value because argv needs writable pointers; they point into `args`, which
// lives until the call returns. The program is looked up on PATH. Returns the child's id, or -1
// when it could not be started.
pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// xdotool on the test window, after it exists and has the keyboard focus.
pid_t Xdotool(std::vector<std::string> actions) {
  // One xdotool command line runs its steps in turn. The search waits until the window exists, and
  // %1 then stands for the first window found; windowfocus waits for the focus, so keys in
  // `actions` cannot be sent too early.
  std::vector<std::string> args = {
      "xdotool",     "search", "--sync", "--name", std::string("^") + kTitle + "$",
      "windowfocus", "--sync", "%1"};
  args.insert(args.end(), actions.begin(), actions.end());
  return Spawn(args);
}

void Reap(pid_t pid) {
  int status = 0;
  // WNOHANG gives 0 while the child still runs; then it is killed and waited for, so none outlives
  // the test. A child that has ended is collected by this first call. The test for a positive id
  // matters: -1 would mean any child to waitpid and every reachable process to kill.
  if (pid > 0 && waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

// Disabled so that a plain run skips it. WidgetGl.DefaultViewsDrawADialog starts it by name in a
// process with its own X server.
TEST(WidgetGlChild, DISABLED_DefaultViewsDrawADialog) {
  vesk::Font* font = StartEngine();
  ASSERT_NE(nullptr, font);
  {
    // Beside the dialog: a slider and a menu, out of reach of the focus.
    auto* slider = new vesk::SliderFrame(true, 10, 100, 0, vesk::gDefaultSliderView);
    vesk::window()->AddFrame(new vesk::FocusFrame(new vesk::RecHeightFrame(slider, 0.5f, -1)), 0.02f, 0.5f, 0,
                             0.5f, 0);
    auto* menu = new vesk::MenuFrame(1, true, nullptr, vesk::gDefaultMenuView);
    menu->AddItem(new vesk::GuiMenuItem("One", new vesk::TextFrame("One", vesk::gDefaultTextStyle)));
    menu->AddItem(new vesk::GuiMenuItem("Two", new vesk::TextFrame("Two", vesk::gDefaultTextStyle)));
    vesk::window()->AddFrame(new vesk::FocusFrame(menu), 0.98f, 0.9f, 1, 0.5f, 0);
    auto* input = new vesk::StringPromptWidget("abc", 20, vesk::kSizeRecommended,
                                               vesk::gDefaultTextPromptView, vesk::gDefaultInputBoxView);
    vesk::ModalDialog dialog("Settings", "Pick a name for the save.",
                             vesk::kDialogButtonOkay | vesk::kDialogButtonCancel, vesk::gDefaultDialogView,
                             "Name:", input);
    // Open shows the dialog and returns, unlike Run, so the test can drive the passes and look at
    // the picture.
    dialog.Open();
    ReadBackFrame* shot = new ReadBackFrame();
    // Added at 1000, above the dialog, so that the picture includes it.
    vesk::window()->AddFrame(shot, 1000);
    Passes(3);
    shot->SavePpm(std::string(PROJECT_BINARY_DIR) + "/widget_dialog.ppm");

    const vesk::VeskFrame* frame = dialog.GetFrame();
    const vesk::VeskFrame* okay = dialog.GetButton(vesk::kDialogOkay);
    const vesk::VeskFrame* cancel = dialog.GetButton(vesk::kDialogCancel);
    // The window: outline, background, a title bar shading from light to dark.
    EXPECT_TRUE(Near(Rgb{153, 153, 178}, shot->At(frame->GetX(), frame->GetY2())));
    EXPECT_TRUE(Near(Rgb{204, 204, 204}, shot->At(frame->GetX() + 5, frame->GetY2() - 5)));
    // These casts are unchecked and follow how the dialog wraps its window: the outer frame has a
    // single child, and that is the WindowFrame. Change them together with that nesting.
    const vesk::WindowFrame* window_frame =
        static_cast<const vesk::WindowFrame*>(static_cast<const vesk::SingleParentFrame*>(frame)->GetChild());
    const vesk::VeskFrame* title = window_frame->GetTitleFrame();
    // The light top shades into the dark band a quarter down the title and back.
    Rgb top = shot->At(frame->GetX2() - 3, frame->GetY() + 1);
    // Top, band and bottom are read in one column near the right edge, so only the height differs.
    // The margins of 20 below ask for a visible shade rather than exact colours.
    Rgb band = shot->At(frame->GetX2() - 3, frame->GetY() + title->GetHeight() / 4);
    Rgb bottom = shot->At(frame->GetX2() - 3, frame->GetY() + title->GetHeight());
    EXPECT_GT(top.r, band.r + 20);
    EXPECT_GT(bottom.r, band.r + 20);
    // More blue than red: the band is a dark blue, not a grey.
    EXPECT_GT(band.b, band.r);
    EXPECT_GT(CountDark(*shot, title), 20);
    // The buttons: bevelled faces with their text; the focused prompt leaves both unfocused.
    EXPECT_TRUE(Near(Rgb{51, 51, 51}, shot->At(okay->GetX(), okay->GetY())));
    // Three pixels in is past the outline and on the button's face; the point one pixel inside the
    // opposite corner, checked next, is on the darker bevel.
    EXPECT_TRUE(Near(Rgb{229, 229, 229}, shot->At(okay->GetX() + 3, okay->GetY() + 3)));
    EXPECT_TRUE(Near(Rgb{127, 127, 127}, shot->At(okay->GetX2() - 1, okay->GetY2() - 1)));
    EXPECT_TRUE(Near(Rgb{51, 51, 51}, shot->At(cancel->GetX2(), cancel->GetY2())));
    EXPECT_GT(CountDark(*shot, okay), 20);
    EXPECT_GT(CountDark(*shot, cancel), 20);
    // The prompt: a white box with the text in it, all of it selected.
    EXPECT_EQ(input, vesk::window()->GetFocusFrame());
    EXPECT_TRUE(Near(Rgb{51, 51, 51}, shot->At(input->GetX(), input->GetY())));
    // Near the right end of the box, beyond the short text "abc" and its selection, so the plain
    // background shows.
    EXPECT_TRUE(Near(Rgb{255, 255, 255}, shot->At(input->GetX2() - 3, input->GetY() + 3)));
    const vesk::TextFrame* text = input->GetPrompt()->GetDummy()->GetTextFrame();
    // The corner of the text's rectangle lies beside the letters, where the selection colour shows
    // through.
    EXPECT_TRUE(Near(Rgb{153, 153, 255}, shot->At(text->GetX() + 1, text->GetY() + 1), 4));
    EXPECT_GT(CountDark(*shot, text), 10);

    // The slider: arrows on bevelled buttons, the track, the tab at the top.
    const vesk::VeskFrame* dec = slider->GetDummy()->GetDecButton();
    const vesk::VeskFrame* inc = slider->GetDummy()->GetIncButton();
    EXPECT_TRUE(
        Near(Rgb{0, 0, 0}, shot->At(dec->GetX() + dec->GetWidth() / 2, dec->GetY() + dec->GetHeight() / 2)));
    EXPECT_TRUE(
        Near(Rgb{0, 0, 0}, shot->At(inc->GetX() + inc->GetWidth() / 2, inc->GetY() + inc->GetHeight() / 2)));
    EXPECT_TRUE(Near(Rgb{229, 229, 229}, shot->At(dec->GetX() + 2, dec->GetY() + 2)));
    // Just above the lower button. The tab is at the top, so the bare track is visible here.
    EXPECT_TRUE(Near(Rgb{178, 178, 178}, shot->At(slider->GetX() + 7, inc->GetY() - 20)));
    // GetTabY1 counts from the slider's top, so the slider's own position is added to get a window
    // coordinate.
    int tab_y = slider->GetY() + slider->GetDummy()->GetTabY1();
    EXPECT_TRUE(Near(Rgb{229, 229, 229}, shot->At(slider->GetX() + 7, tab_y + 10)));
    EXPECT_TRUE(Near(Rgb{51, 51, 51}, shot->At(slider->GetX(), inc->GetY() - 20)));
    // The menu: its selection out of focus, behind the first item.
    const vesk::VeskFrame* one = menu->GetItem(0)->GetFrame();
    // One pixel left of the item, where the text cannot cover the selection drawn behind it.
    EXPECT_TRUE(Near(Rgb{178, 178, 242}, shot->At(one->GetX() - 1, one->GetY())));
    EXPECT_GT(CountDark(*shot, one), 10);

    // With the focus on Okay, its highlight appears.
    static_cast<vesk::FocusFrame*>(dialog.GetButton(vesk::kDialogOkay))->DemandFocus();
    // The picture still shows the old focus until the window is drawn again.
    Passes(2);
    // The same corner was (51, 51, 51) above, while the prompt had the focus.
    EXPECT_TRUE(Near(Rgb{0, 0, 255}, shot->At(okay->GetX(), okay->GetY())));
    dialog.Close();
    vesk::window()->ClearFrames();
  }
  // The default views were built with the font, so they go before it is deleted; the block above
  // has already ended the dialog, and the window's frames are cleared.
  vesk::ClearGuiViews();
  vesk::window()->Destroy();
  delete font;
}

// Each dialog's result is printed to standard output, and WidgetGl.XdotoolAnswersDialogs compares
// those lines. Changing a format here means changing it there.
TEST(WidgetGlChild, DISABLED_XdotoolAnswersDialogs) {
  vesk::Font* font = StartEngine();
  ASSERT_NE(nullptr, font);
  // A string dialog: type, fix a letter, click Okay.
  {
    auto* input = new vesk::StringPromptWidget("", 20, vesk::kSizeRecommended, vesk::gDefaultTextPromptView,
                                               vesk::gDefaultInputBoxView);
    vesk::ModalDialog dialog("Name", "Who is playing?", vesk::kDialogButtonOkay | vesk::kDialogButtonCancel,
                             vesk::gDefaultDialogView, "Name:", input);
    dialog.Open();
    // The passes lay the dialog out; the click position below is computed from the button's place
    // and would be wrong before that.
    Passes(3);
    const vesk::VeskFrame* okay = dialog.GetButton(vesk::kDialogOkay);
    // Types z, o, e, y and takes the y back, leaving "zoe", then moves to the middle of Okay and
    // clicks. Positions are relative to the window (%1), like the frame's own. The short sleep
    // lets the move arrive before the click.
    pid_t typist =
        Xdotool({"key", "--delay", "60", "z", "o", "e", "y", "BackSpace", "mousemove", "--window", "%1",
                 std::to_string(okay->GetX() + okay->GetWidth() / 2),
                 std::to_string(okay->GetY() + okay->GetHeight() / 2), "sleep", "0.2", "click", "1"});
    ASSERT_GT(typist, 0);
    // Blocks until the dialog is answered, which is why xdotool has to be started before it and as
    // a separate process.
    int code = dialog.Run();
    printf("string dialog: %d %s\n", code, input->GetText().c_str());
    Reap(typist);
  }

  // A yes/no dialog answered with the n key.
  pid_t answerer = Xdotool({"sleep", "0.3", "key", "n"});
  // Builds, runs and closes the dialog in one call, so the answering key is sent by a child
  // started beforehand, with a delay for the dialog to appear.
  int code = vesk::MessageDialog("Quit", "Really quit?", vesk::kDialogButtonYes | vesk::kDialogButtonNo);
  printf("yes/no dialog: %d\n", code);
  Reap(answerer);

  // The window closes under an integer dialog: it ends with Cancel.
  pid_t closer = Spawn({"sh", "-c", "sleep 0.5; kill -TERM " + std::to_string(getpid())});
  int number = 0;
  // The shell sends SIGTERM to this very process after half a second. It has to arrive as a
  // request to close, since the signal's default action would end the process before the result is
  // printed.
  code = vesk::IntegerInputDialog("Count", "How many?", "Count:", 7, 0, 10, &number,
                                  vesk::kDialogButtonOkay | vesk::kDialogButtonCancel);
  // `number` started at 0 and the expected line has 7, the dialog's initial value: the result is
  // stored even when the dialog ends with Cancel. The window is expected to be gone too, so
  // nothing destroys it here.
  printf("closed dialog: %d %d %s\n", code, number, vesk::window()->IsCreated() ? "open" : "closed");
  Reap(closer);
  vesk::ClearGuiViews();
  delete font;
}

std::string SelfPath() {
  char path[4096];
  // readlink does not add a terminating zero, so the string is built from the returned length. A
  // failure gives an empty path.
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

testsupport::ChildResult RunChild(const std::string& test) {
  // xvfb-run -a picks a free display number, so several children can run at once. Naming a
  // disabled test in the filter is not enough; the flag before it makes it run.
  return testsupport::RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", SelfPath(),
                                  "--gtest_also_run_disabled_tests", "--gtest_filter=WidgetGlChild." + test},
                                 {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                  "DBUS_SESSION_BUS_ADDRESS=disabled:", "VESK_NO_DIALOGS=1"},
                                 "", 60000);
}

TEST(WidgetGl, DefaultViewsDrawADialog) {
  testsupport::ChildResult child = RunChild("DISABLED_DefaultViewsDrawADialog");
  ASSERT_TRUE(child.exited) << child.out << child.err;
  // The child's failed expectations reach this process only as a non-zero exit code, so its output
  // is added to the message to show which one failed.
  EXPECT_EQ(0, child.exit_code) << child.out << child.err;
}

TEST(WidgetGl, XdotoolAnswersDialogs) {
  testsupport::ChildResult child = RunChild("DISABLED_XdotoolAnswersDialogs");
  ASSERT_TRUE(child.exited) << child.out << child.err;
  EXPECT_EQ(0, child.exit_code) << child.out << child.err;
  // 2 is the code for the clicked Okay, 1 the one for the n key and 3 the one for Cancel. The line
  // breaks are part of the match, so longer text such as "zoey" would fail.
  EXPECT_NE(std::string::npos, child.out.find("string dialog: 2 zoe\n")) << child.out << child.err;
  EXPECT_NE(std::string::npos, child.out.find("yes/no dialog: 1\n")) << child.out << child.err;
  EXPECT_NE(std::string::npos, child.out.find("closed dialog: 3 7 closed\n")) << child.out << child.err;
}

}  // namespace
