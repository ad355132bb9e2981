/*
 * Takes a VeskWindow through creation, passes, resizing, re-creation, full screen and closing, and
 * compares it with the SDL window, the current OpenGL context and the frames added to it.
 * Window::Think runs one pass, which places the frames, lets them think and renders them. Outside
 * changes reach the window only after Os::Think has pumped them, so the tests push or request a
 * change, pump, and then run a pass. Tests that go through the fixture create their own windows,
 * while the Os layer is started once and shared.
 */
#include <SDL.h>

#include <string>

#include "marl/vesk/input/Input.h"
#include "marl/vesk/os/OsSdl.h"
#include "tests/gl/window/WindowTestSupport.h"

namespace {

using windowtest::CountingFrame;
using windowtest::HostSettings;
using windowtest::PumpUntil;

class WindowPass : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    windowtest::StartOsOnce();
  }
};

// Outside the fixture because no window is created, so it also runs without a display.
TEST(WindowSize, ChooseValidSizeWithDefaultSettings) {
  vesk::VeskWindow window;
  struct Case {
    int w, h, valid_w, valid_h;
  };
  // In the last case the height is first raised to 128, an area of 128000. At the limiting shape
  // the height is sqrt(128000 * 0.225) = 170 and the width 170 / 0.225, about 754 before the
  // height is rounded.
  const Case cases[] = {{640, 480, 640, 480},
                        {100, 100, 128, 128},
                        {0, 0, 128, 128},
                        {1000, 100, 754, 170} /* at most 1 / 0.225 wide per unit of height, 128 high */};
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    window.ChooseValidSize(&w, &h);
    EXPECT_EQ(w, c.valid_w) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.valid_h) << c.w << "x" << c.h;
  }
}

TEST_F(WindowPass, CreateSetsTheOpenGlState) {
  vesk::VeskWindow window;
  ASSERT_TRUE(window.Create(640, 480, false, HostSettings()));
  EXPECT_TRUE(window.IsCreated());
  EXPECT_EQ(window.GetWidth(), 640);
  EXPECT_EQ(window.GetHeight(), 480);
  EXPECT_TRUE(window.IsInFocus());
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  struct State {
    GLenum name;
    GLint value;
  };
  // Several of these differ from OpenGL's own defaults, such as depth writes being off and
  // clockwise front faces, so a context left untouched fails here.
  const State states[] = {{GL_DEPTH_FUNC, GL_LEQUAL},
                          {GL_DEPTH_WRITEMASK, GL_FALSE},
                          {GL_BLEND_SRC, GL_SRC_ALPHA},
                          {GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
                          {GL_SHADE_MODEL, GL_SMOOTH},
                          {GL_COLOR_MATERIAL_FACE, GL_FRONT},
                          {GL_COLOR_MATERIAL_PARAMETER, GL_AMBIENT_AND_DIFFUSE},
                          {GL_FOG_HINT, GL_FASTEST},
                          {GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST},
                          {GL_FRONT_FACE, GL_CW}};
  for (const State& state : states) {
    // Starts at a value no entry expects, so a query that writes nothing cannot pass.
    GLint value = -1;
    glGetIntegerv(state.name, &value);
    EXPECT_EQ(value, state.value) << state.name;
  }
  GLfloat clear_depth = 0;
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clear_depth);
  EXPECT_EQ(clear_depth, 1);
  // The start values are the opposite of the expected 0, 0, 0, 1, for the same reason. OpenGL's
  // default ambient light is not black either.
  GLfloat ambient[4] = {1, 1, 1, 0};
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  EXPECT_EQ(ambient[0] + ambient[1] + ambient[2], 0);
  EXPECT_EQ(ambient[3], 1);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, wrap, &value);
    EXPECT_EQ(value, GL_REPEAT);
  }
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 640);
  EXPECT_EQ(viewport[3], 480);
  // Covers the queries above as well, since an unsupported name would have left an error behind.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowPass, AFrameDrawnThroughThePassReadsBack) {
  vesk::VeskWindow window;
  ASSERT_TRUE(window.Create(640, 480, false, HostSettings()));
  window.SetVSync(true);  // the swap interval may not be supported; that is no error
  // The rectangle covers x 10 to 29 and y 20 to 39, both ends included. The points below take two
  // of its corners and the pixels just outside, which catches an error of one pixel.
  window.AddFrame(new windowtest::PaintFrame(10, 20, 29, 39, 1, 0, 0), 0);
  window.AddFrame(new windowtest::PaintFrame(600, 400, 639, 479, 0, 0, 1), 1);
  auto* reader = new windowtest::ReadBackFrame;
  for (auto point :
       {std::make_pair(10, 20), std::make_pair(29, 39), std::make_pair(9, 20), std::make_pair(30, 39),
        std::make_pair(10, 40), std::make_pair(639, 479), std::make_pair(599, 479)}) {
    // The grey 7, 7, 7 is none of the expected colours, so a pixel that was not read shows up.
    reader->pixels.push_back({point.first, point.second, {7, 7, 7}});
  }
  // Placed above both painters, because it has to read the back buffer after they have drawn and
  // before the swap.
  window.AddFrame(reader, 2);
  EXPECT_GE(window.Think(16), 0);
  const unsigned char red[3] = {255, 0, 0}, blue[3] = {0, 0, 255}, black[3] = {0, 0, 0};
  // Matched by index to the list of points above; the two must be kept in the same order.
  const unsigned char* expected[] = {red, red, black, black, black, blue, black};
  for (size_t i = 0; i < reader->pixels.size(); ++i) {
    const auto& pixel = reader->pixels[i];
    // The explicit length of 3 matters, since black and most other colours here contain zero bytes
    // that would end a C string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pixel.rgb), 3),
              std::string(reinterpret_cast<const char*>(expected[i]), 3))
        << pixel.x << "," << pixel.y;
  }
}

TEST_F(WindowPass, AMinimizedWindowThinksButDoesNotRender) {
  vesk::VeskWindow window;
  ASSERT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
  auto* frame = new CountingFrame;
  window.AddFrame(frame, 0);
  window.Think(10);
  EXPECT_EQ(frame->renders, 1);
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_MINIMIZED;
  event.window.windowID = window.GetOsData()->window_id;
  // Only the notification is sent and the real window stays as it is, so the test does not depend
  // on a window manager.
  SDL_PushEvent(&event);
  vesk::Os::Think();
  // Without rendering the pass returns 0, yet it still places the frames and lets them think: both
  // counts go to 2 while renders stays at 1.
  EXPECT_EQ(window.Think(10), 0);
  EXPECT_TRUE(window.IsMinimized());
  EXPECT_EQ(frame->renders, 1);
  EXPECT_EQ(frame->thinks, 2);
  EXPECT_EQ(frame->positions, 2);
  // The same event is sent again with only its kind changed; the window id still applies.
  event.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&event);
  vesk::Os::Think();
  window.Think(10);
  EXPECT_FALSE(window.IsMinimized());
  EXPECT_EQ(frame->renders, 2);
}

TEST_F(WindowPass, AUserResizeKeepsTheAspectRatioAndArea) {
  vesk::VeskWindow window;
  vesk::VeskWindowSettings settings = HostSettings();
  settings.is_resizable = true;
  ASSERT_TRUE(window.Create(640, 480, false, settings));
  // The area of 500000 is kept and the shape forced to 4:3: sqrt(500000 * 4 / 3) gives 816 and
  // sqrt(500000 * 3 / 4) gives 612.
  int w = 1000, h = 500;
  window.ChooseValidSize(&w, &h);
  EXPECT_EQ(w, 816);
  EXPECT_EQ(h, 612);
  auto* frame = new CountingFrame;
  window.AddFrame(frame, 0);
  window.Think(10);
  EXPECT_EQ(frame->GetWidth(), 640);

  SDL_Window* sdl_window = window.GetOsData()->window;
  // Stands in for a user dragging the border. The X server answers later, hence the pumping until
  // the new size is reported.
  SDL_SetWindowSize(sdl_window, 1000, 500);
  ASSERT_TRUE(PumpUntil([&] {
    int os_w = 0, os_h = 0;
    vesk::Os::GetWindowSize(window.GetOsData(), &os_w, &os_h);
    return os_w == 1000 && os_h == 500;
  }));
  // This pass finds 1000 x 500 and corrects it; window, frame and viewport must all agree on 816 x
  // 612 afterwards.
  window.Think(10);
  EXPECT_EQ(window.GetWidth(), 816);
  EXPECT_EQ(window.GetHeight(), 612);
  EXPECT_EQ(frame->GetWidth(), 816);
  EXPECT_EQ(frame->GetHeight(), 612);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 816);
  EXPECT_EQ(viewport[3], 612);
  // The correction is itself a request to the X server, so the real window takes the size only
  // after more pumping.
  EXPECT_TRUE(PumpUntil([&] {
    int os_w = 0, os_h = 0;
    SDL_GetWindowSize(sdl_window, &os_w, &os_h);
    return os_w == 816 && os_h == 612;
  }));
}

TEST_F(WindowPass, RecreateOnlyForNewParameters) {
  vesk::VeskWindow window;
  // Set before there is a window, so the title has to be remembered until Create.
  window.SetTitle("First");
  ASSERT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
  vesk::OsWindowData* first = window.GetOsData();
  EXPECT_STREQ(SDL_GetWindowTitle(first->window), "First");
  window.SetTitle("Second");
  EXPECT_STREQ(SDL_GetWindowTitle(first->window), "Second");
  EXPECT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
  // The same parameters must leave the window alone, which the unchanged pointer shows.
  EXPECT_EQ(window.GetOsData(), first);
  vesk::VeskWindowSettings stencil;
  stencil.stencil_bits = 8;
  ASSERT_TRUE(window.Create(400, 300, false, stencil));
  // Not compared with the first pointer, because a new allocation may land at the old address.
  // That pointer must not be used from here on.
  EXPECT_NE(window.GetOsData(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window.GetOsData()->window), "Second");
  EXPECT_EQ(window.GetWidth(), 400);
  GLint stencil_bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
  // SDL takes the requested stencil depth as a minimum, so more bits are fine.
  EXPECT_GE(stencil_bits, 8);
  // The OpenGL state has to be set up again after the window is rebuilt.
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  window.Think(10);
  window.Destroy();
  EXPECT_FALSE(window.IsCreated());
  EXPECT_EQ(window.GetOsData(), nullptr);
  EXPECT_EQ(window.Think(10), 0);
  // Destroying a window that is already gone must do no harm.
  window.Destroy();
}

// A frame that closes the window while the pass renders, as a script may.
class ClosingFrame : public vesk::VeskFrame {
 public:
  // Keeps a plain pointer, so the window has to outlive the frame.
  explicit ClosingFrame(vesk::VeskWindow* window) : window_(window) {}
  void Render() const override { window_->Destroy(); }

 private:
  vesk::VeskWindow* window_;
};

TEST_F(WindowPass, ClosingTheWindowDuringThePassEndsItQuietly) {
  vesk::VeskWindow window;
  ASSERT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
  window.AddFrame(new ClosingFrame(&window), 0);
  // The window disappears while its own pass is still rendering, so the pass has to notice this on
  // return from the frame and give back 0.
  EXPECT_EQ(window.Think(10), 0);
  EXPECT_FALSE(window.IsCreated());
}

TEST_F(WindowPass, FullScreenNeedsAModeOfExactlyThatSize) {
  SDL_DisplayMode desktop;
  vesk::VeskWindow window;
  ASSERT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  // No such mode: the window comes back as it was, and Create says it failed.
  EXPECT_FALSE(window.Create(333, 222, true, vesk::VeskWindowSettings()));
  EXPECT_TRUE(window.IsCreated());
  // Fetched anew after Create, since the failed attempt may have replaced the data.
  ASSERT_NE(window.GetOsData(), nullptr);
  EXPECT_FALSE(window.GetOsData()->is_full_screen);
  EXPECT_EQ(window.GetWidth(), 320);
  EXPECT_TRUE(window.Create(desktop.w, desktop.h, true, vesk::VeskWindowSettings()));
  EXPECT_TRUE(window.GetOsData()->is_full_screen);
  EXPECT_EQ(window.GetWidth(), desktop.w);
  window.Think(10);
  EXPECT_TRUE(window.IsCreated());
}

TEST_F(WindowPass, AFirstCreateThatFailsLeavesNoWindow) {
  vesk::VeskWindow window;
  // Unlike above there is no earlier window to return to, so the object must stay in its uncreated
  // state and a pass must do nothing.
  EXPECT_FALSE(window.Create(333, 222, true, vesk::VeskWindowSettings()));
  EXPECT_FALSE(window.IsCreated());
  EXPECT_EQ(window.GetOsData(), nullptr);
  EXPECT_EQ(window.Think(10), 0);
}

TEST_F(WindowPass, PointerWarpsAreNoMotion) {
  vesk::VeskWindow window;
  ASSERT_TRUE(window.Create(320, 240, false, vesk::VeskWindowSettings()));
  vesk::OsWindowData* data = window.GetOsData();
  // The condition does not come true, so this simply pumps for 100 ms and lets the new window
  // settle.
  PumpUntil([] { return false; }, 100);
  // Samples gathered until the motion to the target has arrived, then the state.
  auto warp = [data](int x, int y) {
    std::vector<vesk::OsKeyEvent> samples;
    vesk::Os::GetInputEvents(data);
    // The target is given within the window and turned into screen coordinates by adding the
    // window's position.
    vesk::Os::SetMousePosition(data->x + x, data->y + y);
    PumpUntil([&] {
      std::vector<vesk::OsKeyEvent> more = vesk::Os::GetInputEvents(data);
      // The last sample of a batch is the closing state, not motion, and is left out. This relies
      // on a batch holding at least that one sample.
      samples.insert(samples.end(), more.begin(), more.end() - 1);
      return !samples.empty() && samples.back().cursor_x == data->x + x &&
             samples.back().cursor_y == data->y + y;
    });
    return samples;
  };
  // The first warp brings the pointer into the window; the second moves it within.
  warp(50, 50);
  std::vector<vesk::OsKeyEvent> samples = warp(100, 80);
  ASSERT_FALSE(samples.empty());
  // Also fails if the wait above ran out before the pointer arrived.
  EXPECT_EQ(samples.back().cursor_x, data->x + 100);
  int motion_samples = 0;
  for (const vesk::OsKeyEvent& sample : samples) {
    if (sample.key != vesk::kNoKey) continue;
    ++motion_samples;
    EXPECT_EQ(sample.mouse_dx, 0);
    EXPECT_EQ(sample.mouse_dy, 0);
  }
  // Without this the loop could pass by finding no motion at all.
  EXPECT_GE(motion_samples, 1);
}

}  // namespace
