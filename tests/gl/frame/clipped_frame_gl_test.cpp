// The scissor handling of ClippedFrame on a real OpenGL context (run under Xvfb).
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "marl/vesk/app/Window.h"
#include "marl/vesk/frame/ClippedFrame.h"

namespace {

// Used for the SDL window, the projection and the probe's quad alike, so that one unit is one
// pixel throughout.
const int kWidth = 64;
const int kHeight = 48;

using Box = std::array<GLint, 4>;

// Holds x, y, width and height, with y counted from the bottom of the window. OpenGL writes four
// integers here, so Box must not be smaller.
Box CurrentScissorBox() {
  Box box{};
  glGetIntegerv(GL_SCISSOR_BOX, box.data());
  return box;
}

// Records the scissor state it is drawn with and fills the whole window with red.
class ScissorProbe : public vesk::VeskFrame {
 public:
  // The scissor state has to be read during the draw, because the frame around the probe puts it
  // back before its own Render returns.
  void Render() const override {
    ++renders;
    seen_enabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    seen_box = CurrentScissorBox();
    glColor3f(1, 0, 0);
    // Covers far more than the clip, so a scissor that is missing or misplaced shows up as red
    // pixels outside it.
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(kWidth, 0);
    glVertex2i(kWidth, kHeight);
    glVertex2i(0, kHeight);
    glEnd();
  }
  // Mutable because Render is const.
  mutable int renders = 0;
  mutable bool seen_enabled = false;
  mutable Box seen_box{};
};

// The window and context are shared by the suite, so OpenGL state carries over from test to test;
// SetUp resets what the tests depend on.
class ClippedFrameGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef MARL_SANITIZED
    // Keep Mesa's driver loaded to the end, so that LeakSanitizer can read its symbols.
    dlopen("swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    // The results are ignored: if no driver is found under this path, the tests still run.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    sdl_window_ = SDL_CreateWindow("clip", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                   SDL_WINDOW_OPENGL);
    ASSERT_NE(sdl_window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(sdl_window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
  }
  // Released in the reverse order of creation. The null checks cover a set-up that stopped
  // halfway.
  static void TearDownTestSuite() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (sdl_window_ != nullptr) SDL_DestroyWindow(sdl_window_);
    SDL_Quit();
  }

  void SetUp() override {
    // An ASSERT leaves just the function it stands in, so a failed suite set-up has to be caught
    // again here.
    ASSERT_NE(context_, nullptr);
    vesk::SetCurrentWindow(&window_);
    window_.SetClientSize(kWidth, kHeight);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is kHeight and top is 0, so y runs down as in window coordinates.
    glOrtho(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Must come before glClear, which the scissor box would otherwise limit, leaving red pixels of
    // an earlier test.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    probe_ = new ScissorProbe();
    clipped_ = new vesk::ClippedFrame(probe_);
    // A 20 x 10 frame at (5, 7): clip (5, 7) - (24, 16).
    clipped_->UpdateSize(20, 10);
    // The last four values are the parent's clip with inclusive corners, here the whole window.
    // The frame's right edge is 5 + 20 - 1 = 24.
    clipped_->SetPosition(5, 7, 0, 0, kWidth - 1, kHeight - 1);
  }
  void TearDown() override {
    delete clipped_;
    vesk::SetCurrentWindow(nullptr);
  }

  // Which pixels of the back buffer are red, as window rows (y down).
  std::vector<std::vector<bool>> RedPixels() {
    // A row takes 64 * 4 = 256 bytes, a multiple of the default pack alignment of 4, so no padding
    // comes between rows.
    std::vector<unsigned char> rgba(kWidth * kHeight * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<std::vector<bool>> red(kHeight, std::vector<bool>(kWidth));
    for (int row = 0; row < kHeight; ++row) {
      for (int x = 0; x < kWidth; ++x) {
        // OpenGL delivers the bottom row first, so the rows are flipped. Window row 7 at x = 5 is
        // read from byte ((47 - 7) * 64 + 5) * 4 = 10260.
        const unsigned char* p = &rgba[((kHeight - 1 - row) * kWidth + x) * 4];
        red[row][x] = p[0] > 200 && p[1] < 50 && p[2] < 50;
      }
    }
    return red;
  }

  static SDL_Window* sdl_window_;
  static SDL_GLContext context_;
  vesk::VeskWindow window_;
  ScissorProbe* probe_ = nullptr;
  vesk::ClippedFrame* clipped_ = nullptr;
};

SDL_Window* ClippedFrameGl::sdl_window_ = nullptr;
SDL_GLContext ClippedFrameGl::context_ = nullptr;

TEST_F(ClippedFrameGl, DrawsOnlyInsideTheClipAndTurnsTheScissorOffAgain) {
  clipped_->Render();
  EXPECT_EQ(probe_->renders, 1);
  EXPECT_TRUE(probe_->seen_enabled);
  // OpenGL counts rows from the bottom: 48 - 16 - 1 = 31.
  EXPECT_EQ(probe_->seen_box, (Box{5, 31, 20, 10}));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  std::vector<std::vector<bool>> red = RedPixels();
  int count = 0;
  for (int row = 0; row < kHeight; ++row) {
    for (int x = 0; x < kWidth; ++x) {
      // Both corners belong to the clip: 20 columns and 10 rows, which gives the 200 pixels
      // expected below.
      bool inside = x >= 5 && x <= 24 && row >= 7 && row <= 16;
      EXPECT_EQ(red[row][x], inside) << x << "," << row;
      count += red[row][x];
    }
  }
  EXPECT_EQ(count, 200);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ClippedFrameGl, RestoresAnEnclosingScissorBox) {
  glEnable(GL_SCISSOR_TEST);
  // Covers x 1 - 30 and rows 2 - 41 from the bottom, so the clip's box lies wholly inside it.
  glScissor(1, 2, 30, 40);
  clipped_->Render();
  EXPECT_TRUE(probe_->seen_enabled);
  EXPECT_EQ(probe_->seen_box, (Box{5, 31, 20, 10}));
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(CurrentScissorBox(), (Box{1, 2, 30, 40}));
  glDisable(GL_SCISSOR_TEST);
}

TEST_F(ClippedFrameGl, AnEmptyClipDrawsNothingAndTouchesNothing) {
  // Positioned entirely outside its parent's clip.
  clipped_->SetPosition(5, 7, 30, 0, kWidth - 1, kHeight - 1);
  ASSERT_LT(clipped_->GetClipX2(), clipped_->GetClipX1());
  glEnable(GL_SCISSOR_TEST);
  glScissor(3, 4, 5, 6);
  clipped_->Render();
  EXPECT_EQ(probe_->renders, 0);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(CurrentScissorBox(), (Box{3, 4, 5, 6}));
  // Disabling the test keeps the box, so the second round checks that neither the switch nor the
  // box is touched when scissoring starts out off.
  glDisable(GL_SCISSOR_TEST);
  clipped_->Render();
  EXPECT_EQ(probe_->renders, 0);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(CurrentScissorBox(), (Box{3, 4, 5, 6}));
  std::vector<std::vector<bool>> red = RedPixels();
  for (const auto& row : red) EXPECT_EQ(std::count(row.begin(), row.end(), true), 0);
}

TEST_F(ClippedFrameGl, AHiddenChildIsNotDrawnButTheStateIsRestored) {
  probe_->Hide();
  clipped_->Render();
  EXPECT_EQ(probe_->renders, 0);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

}  // namespace
