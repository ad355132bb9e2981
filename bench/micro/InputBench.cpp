// The input object's update for one frame: quiet, and with a burst of key and mouse
// samples spread over the frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "marl/vesk/input/DerivedKeys.h"
#include "marl/vesk/input/Input.h"
#include "marl/vesk/input/InputSource.h"

namespace {

// Hands out the queued samples, closed by the state sample every collection ends with.
class ScriptedSource : public vesk::InputSource {
 public:
  std::vector<vesk::OsKeyEvent> pending;
  int now = 0;

  std::vector<vesk::OsKeyEvent> GetInputEvents() override {
    std::vector<vesk::OsKeyEvent> events;
    events.swap(pending);
    vesk::OsKeyEvent closing;
    closing.timestamp = now;
    events.push_back(closing);
    return events;
  }
  void GetWindowPosition(int* x, int* y) override { *x = *y = 0; }
  void GetWindowFocusState(bool* in_focus, bool* changed) override {
    *in_focus = true;
    *changed = false;
  }
  void GetWindowSize(int* w, int* h) override {
    *w = 640;
    *h = 480;
  }
  void RefreshJoysticks() override {}
  int GetNumJoysticks() override { return 0; }
  void SetMousePosition(int, int) override {}
  void ShowMouseCursor(bool) override {}
};

struct InputFixture {
  InputFixture() {
    if (vesk::GetNumDerivedKeys() == 0) vesk::CreateDerivedKeys();
    input.SetSource(&source);
    input.Think(false, 0);
  }
  ScriptedSource source;
  vesk::Input input{nullptr};
};

constexpr int kFrameMs = 16;

void BM_InputFrameQuiet(benchmark::State& state) {
  InputFixture f;
  for (auto _ : state) {
    f.source.now += kFrameMs;
    f.input.Think(false, kFrameMs);
  }
}
BENCHMARK(BM_InputFrameQuiet);

// 20 key changes and 10 mouse motions within the frame.
void BM_InputFrameBurst(benchmark::State& state) {
  InputFixture f;
  bool down = false;
  for (auto _ : state) {
    int start = f.source.now;
    down = !down;
    for (int i = 0; i < 20; ++i) {
      vesk::OsKeyEvent sample;
      sample.timestamp = start + i * kFrameMs / 30;
      sample.key = vesk::VeskKey(static_cast<short>('a' + i), -1);
      sample.press_amount = down ? 1.0f : 0.0f;
      f.source.pending.push_back(sample);
    }
    for (int i = 0; i < 10; ++i) {
      vesk::OsKeyEvent sample;
      sample.timestamp = start + (20 + i) * kFrameMs / 30;
      sample.mouse_dx = 3;
      sample.mouse_dy = -2;
      f.source.pending.push_back(sample);
    }
    f.source.now = start + kFrameMs;
    f.input.Think(false, kFrameMs);
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_InputFrameBurst);

}  // namespace
