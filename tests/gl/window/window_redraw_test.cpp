// The window pass draws only when the picture changed: a pass after a quiet one neither
// renders nor swaps, and every kind of change makes the next pass draw the whole tree.
#include <SDL.h>

#include <functional>
#include <string>

#include "marl/vesk/base/Redraw.h"
#include "marl/vesk/os/OsSdl.h"
#include "marl/vesk/widget/BoxFrames.h"
#include "tests/gl/window/WindowTestSupport.h"

namespace {

using windowtest::CountingFrame;
using windowtest::PumpUntil;

// The fixture puts a render-counting frame and a red box in one window. Tests settle the window,
// make a change, then ask PassDraws whether the next pass drew. AddFrame is handed plain pointers
// and the fixture deletes neither frame.
class WindowRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    windowtest::StartOsOnce();
    ASSERT_TRUE(window_.Create(320, 240, false, vesk::VeskWindowSettings()));
    counter_ = new CountingFrame;
    counter_id_ = window_.AddFrame(counter_, 0.5f, 0.5f, 0.5f, 0.5f, 0);
    box_ = new vesk::SolidBoxFrame(vesk::kRed);
    box_id_ = window_.AddFrame(box_, 0.25f, 0.25f, 0.5f, 0.5f, 1);
  }

  // Runs passes until one draws nothing (a new window gets a few events first).
  bool Settle() {
    // The limit of 50 passes turns a window that never goes quiet into a false result instead of a
    // hang. Callers assert on that result, since PassDraws means nothing while earlier changes are
    // still pending.
    for (int pass = 0; pass < 50; ++pass) {
      vesk::Os::Think();
      window_.Think(10);
      if (!window_.WasPassDrawn()) return true;
      vesk::Os::Sleep(5);
    }
    return false;
  }

  // One pass; true when it drew, with the whole tree rendered.
  bool PassDraws() {
    int before = counter_->renders;
    window_.Think(10);
    // Ties the two signals together: a drawing pass must render the counter exactly once and a
    // quiet one not at all, so each call checks this besides returning its answer.
    EXPECT_EQ(counter_->renders - before, window_.WasPassDrawn() ? 1 : 0);
    return window_.WasPassDrawn();
  }

  void PushWindowEvent(Uint8 kind) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    // The id addresses the made-up event to this window. Os::Think must follow the push here,
    // because PassDraws runs only the window's own pass and does not pump events.
    event.window.windowID = window_.GetOsData()->window_id;
    SDL_PushEvent(&event);
    vesk::Os::Think();
  }

  vesk::VeskWindow window_;
  CountingFrame* counter_ = nullptr;
  vesk::ListId counter_id_ = 0;
  vesk::SolidBoxFrame* box_ = nullptr;
  vesk::ListId box_id_ = 0;
};

TEST_F(WindowRedraw, APassAfterAQuietOneNeitherRendersNorSwaps) {
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(PassDraws());
  EXPECT_FALSE(PassDraws());
}

TEST_F(WindowRedraw, EveryKindOfChangeDrawsTheNextPassOnce) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases share one window and run in this order: hide comes before show, and remove comes
  // last because earlier cases still use box_ and box_id_.
  const Case cases[] = {
      {"move", [&] { window_.MoveFrame(box_id_, 0.75f, 0.5f); }},
      {"hide", [&] { box_->Hide(); }},
      {"show", [&] { box_->Show(); }},
      {"add", [&] { window_.AddFrame(new CountingFrame, 2); }},
      {"colour", [&] { box_->SetColor(vesk::kGreen); }},
      {"contents re-sized", [&] { counter_->DirtySize(); }},
      {"re-layer", [&] { window_.MoveFrame(counter_id_, 5); }},
      {"texture or drawable changed", [] { vesk::MarkRedraw(); }},
      {"window exposed", [&] { PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }},
      {"window shown", [&] { PushWindowEvent(SDL_WINDOWEVENT_SHOWN); }},
      {"focus lost", [&] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
      {"window resized",
       [&] {
         window_.Resize(400, 300);
         // Waits until the system reports the new width, so the pass that follows is judged after
         // the resize has happened.
         PumpUntil([&] {
           int w = 0, h = 0;
           vesk::Os::GetWindowSize(window_.GetOsData(), &w, &h);
           return w == 400;
         });
       }},
      {"screenshot requested", [&] { window_.RequestScreenshot([](const vesk::Image&) {}); }},
      {"remove", [&] { window_.RemoveFrame(box_id_); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Settle()) << c.what;
    // A quiet pass just before the change shows that the drawing after it comes from the change
    // and not from something left over.
    ASSERT_FALSE(PassDraws()) << "before " << c.what;
    c.change();
    EXPECT_TRUE(PassDraws()) << c.what;
    EXPECT_TRUE(Settle()) << "after " << c.what;
  }
}

TEST_F(WindowRedraw, AColourChangeOfABoxDrawsItsNewColour) {
  auto* reader = new windowtest::ReadBackFrame;
  // Pixel (80, 60) is the box's own position: 0.25 of 320 and 0.25 of 240.
  reader->pixels.push_back({80, 60, {}});
  window_.AddFrame(reader, 10);
  ASSERT_TRUE(Settle());
  box_->SetColor(vesk::kGreen);
  ASSERT_TRUE(PassDraws());
  EXPECT_EQ(reader->pixels[0].rgb[0], 0);
  EXPECT_EQ(reader->pixels[0].rgb[1], 255);
}

TEST_F(WindowRedraw, WhileAContinuousDrawerIsHeldEveryPassDraws) {
  ASSERT_TRUE(Settle());
  vesk::HoldContinuousRedraw();
  // Both results are stored and judged only after the release, as the hold is not tied to window_.
  // The closing Settle shows that drawing stops again.
  bool first = PassDraws(), second = PassDraws();
  vesk::ReleaseContinuousRedraw();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(Settle());
}

TEST_F(WindowRedraw, RedrawEveryFrameDrawsEveryPass) {
  ASSERT_TRUE(Settle());
  vesk::SetRedrawEveryFrame(true);
  bool first = PassDraws(), second = PassDraws();
  vesk::SetRedrawEveryFrame(false);
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(Settle());
}

TEST_F(WindowRedraw, ValuesSetAgainChangeNothing) {
  ASSERT_TRUE(Settle());
  // The same position as in SetUp, and the counter was never hidden, so neither call alters the
  // picture.
  window_.MoveFrame(box_id_, 0.25f, 0.25f);
  counter_->Show();
  float x = 1;
  // Storing 1 over 1 must not mark, while 2 over 1 must, even though x belongs to no frame.
  vesk::StoreAndMark(&x, 1.0f);
  EXPECT_FALSE(PassDraws());
  vesk::StoreAndMark(&x, 2.0f);
  EXPECT_TRUE(PassDraws());
}

}  // namespace
