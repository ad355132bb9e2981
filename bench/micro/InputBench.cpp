// The input object's update for one frame: quiet, and with a burst of key and mouse
// samples spread over the frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "marl/vesk/input/DerivedKeys.h"
#include "marl/vesk/input/Input.h"
#include "tests/vesk/input/FakeInputSource.h"

namespace {

struct InputFixture {
  InputFixture() {
    if (vesk::GetNumDerivedKeys() == 0) vesk::CreateDerivedKeys();
    input.SetSource(&source);
    input.Think(false, 0);
  }
  inputtest::FakeInputSource source;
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
      f.source.Key(start + i * kFrameMs / 30, vesk::VeskKey(static_cast<short>('a' + i), -1),
                   down ? 1.0f : 0.0f);
    }
    for (int i = 0; i < 10; ++i) f.source.Motion(start + (20 + i) * kFrameMs / 30, 3, -2);
    f.source.now = start + kFrameMs;
    f.input.Think(false, kFrameMs);
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_InputFrameBurst);

}  // namespace
