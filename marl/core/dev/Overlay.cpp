/*
 * Shows the frame rate, drawable count and Lua memory in a text frame and the frame times in a
 * graph frame. The graph frame drives both: its Think stores the frame time in a ring buffer and,
 * about every quarter second, rewrites the text through a plain pointer. The two are therefore
 * added and removed together, and a nonzero graph id means the overlay is up.
 */
#include "marl/core/dev/Overlay.h"

#include <lua.hpp>

#include <algorithm>
#include <array>

#include "marl/core/ScriptHost.h"
#include "marl/core/Services.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/app/Window.h"
#include "marl/vesk/frame/TableauFrame.h"
#include "marl/vesk/graphics/Draw2d.h"
#include "marl/vesk/widget/GuiDefaults.h"
#include "marl/vesk/widget/TextFrame.h"

namespace marl {

namespace {

// Above the game, below the development mode's error screen.
constexpr int kOverlayDepth = 900000;
// 120 samples of 2 pixels each: Render divides the width by the sample count.
constexpr int kGraphWidth = 240, kGraphHeight = 60;
constexpr int kTextRefreshMs = 250;

// The frame-time graph; it also keeps the text beside it up to date.
class OverlayFrame : public vesk::VeskFrame {
 public:
  explicit OverlayFrame(vesk::TextFrame* text) : text_(text) {}

  void Think(int dt) override {
    vesk::MarkRedraw();  // the graph moves every pass
    times_[next_] = dt;
    // After this step next_ is at the oldest time, which is where Render starts reading.
    next_ = (next_ + 1) % times_.size();
    since_text_ += dt;
    if (since_text_ < kTextRefreshMs) return;
    since_text_ = 0;
    int memory_kb = gLuaState ? lua_gc(gLuaState, LUA_GCCOUNT, 0) : 0;
    int drawables = gRootTableau ? gRootTableau->GetNumChildren() : 0;
    text_->SetText(vesk::Format("%.1f fps   %d drawables   Lua %d KB", system()->GetFps(), drawables, memory_kb));
  }

  void RecomputeSize(int, int) override {
    width_ = kGraphWidth;
    height_ = kGraphHeight;
  }

  // Bars of the frame times, oldest on the left; the line marks 1/60 s, and the graph
  // tops out at three times that.
  void Render() const override {
    vesk::FillRectangle(x_, y_, x_ + width_ - 1, y_ + height_ - 1, vesk::Color(0, 0, 0, 0.7f));
    const float kTop = 50.0f;
    const int bar = width_ / static_cast<int>(times_.size());
    for (size_t i = 0; i < times_.size(); ++i) {
      int ms = times_[(next_ + i) % times_.size()];
      // 16 ms gives 16 / 50 * 60 = 19 pixels, and 50 ms or more fills the height. Slots not yet
      // filled are 0 and draw nothing.
      int h = std::min(height_, static_cast<int>(static_cast<float>(ms) / kTop * static_cast<float>(height_)));
      if (h <= 0) continue;
      // Times are whole milliseconds, so a 60 Hz frame of 16.7 ms may read as 17 and still counts
      // as on time.
      vesk::Color colour = ms <= 17 ? vesk::Color(0.3f, 0.9f, 0.4f) : vesk::Color(1, 0.4f, 0.3f);
      int x = x_ + static_cast<int>(i) * bar;
      vesk::FillRectangle(x, y_ + height_ - h, x + bar - 1, y_ + height_ - 1, colour);
    }
    int sixty = y_ + height_ - static_cast<int>(16.7f / kTop * static_cast<float>(height_));
    vesk::FillRectangle(x_, sixty, x_ + width_ - 1, sixty, vesk::Color(1, 1, 1, 0.5f));
  }

 private:
  vesk::TextFrame* text_;
  std::array<int, 120> times_ = {};
  size_t next_ = 0;
  // Starts at the limit, so the first Think fills in the text.
  int since_text_ = kTextRefreshMs;
};

vesk::ListId gGraphId = 0, gTextId = 0;

}  // namespace

void ToggleOverlay() {
  if (gGraphId) {
    DeleteOverlay();
    return;
  }
  auto* text = new vesk::TextFrame("", vesk::gDefaultTextStyle);
  gTextId = window()->AddFrame(text, 0.01f, 0.01f, 0, 0, kOverlayDepth);
  gGraphId = window()->AddFrame(new OverlayFrame(text), 0.01f, 0.07f, 0, 0, kOverlayDepth);
}

void DeleteOverlay() {
  if (!gGraphId) return;
  // The graph goes first, as its Think writes to the text frame.
  window()->RemoveFrame(gGraphId);
  window()->RemoveFrame(gTextId);
  gGraphId = gTextId = 0;
}

}  // namespace marl
