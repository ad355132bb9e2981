// A tableau of 1000 children: laying it out when one child changed, and drawing it
// after re-layering children, which re-sorts the drawing order.
#include <benchmark/benchmark.h>

#include <memory>

#include "marl/vesk/frame/TableauFrame.h"
#include "marl/vesk/frame/VeskFrame.h"

namespace {

constexpr int kChildren = 1000;

// Draws nothing; counts its draws so that the work cannot be dropped.
class Leaf : public vesk::VeskFrame {
 public:
  explicit Leaf(int* draws) : draws_(draws) {}
  void Render() const override { ++*draws_; }

 private:
  int* draws_;
};

struct TableauFixture {
  TableauFixture() {
    for (int i = 0; i < kChildren; ++i) {
      float rel = static_cast<float>(i) / kChildren;
      ids[i] = tableau.AddChild(new Leaf(&draws), rel, 1 - rel, 0.5f, 0.5f, i % 7);
    }
    LayOut();
    tableau.Render();
  }
  void LayOut() {
    tableau.UpdateSize(640, 480);
    tableau.SetPosition(0, 0, 0, 0, 639, 479);
  }
  vesk::TableauFrame tableau;
  vesk::ListId ids[kChildren];
  int draws = 0;
};

// One child moved: the frame loop's layout (sizes, then positions of all children).
// Each visit of a child moves it to the other side, so every iteration is a move.
void BM_TableauLayoutOneMoved(benchmark::State& state) {
  TableauFixture f;
  long n = 0;
  for (auto _ : state) {
    float x = (n / kChildren) % 2 == 0 ? 0.25f : 0.75f;
    f.tableau.SetChildPosition(f.ids[n % kChildren], x, 0.5f);
    f.LayOut();
    ++n;
  }
}

// One child given the place it already has (a script re-sending positions).
void BM_TableauLayoutOneResent(benchmark::State& state) {
  TableauFixture f;
  int i = 0;
  for (auto _ : state) {
    f.tableau.SetChildPosition(f.ids[i], f.tableau.GetChildX(f.ids[i]), f.tableau.GetChildY(f.ids[i]));
    f.LayOut();
    i = (i + 1) % kChildren;
  }
}
BENCHMARK(BM_TableauLayoutOneResent);
BENCHMARK(BM_TableauLayoutOneMoved);

// Nothing changed: the layout of a steady frame.
void BM_TableauLayoutSteady(benchmark::State& state) {
  TableauFixture f;
  for (auto _ : state) f.LayOut();
}
BENCHMARK(BM_TableauLayoutSteady);

// `range(0)` children given a new layer, then one render (which sorts).
void BM_TableauRelayerAndRender(benchmark::State& state) {
  TableauFixture f;
  int next = 0;
  for (auto _ : state) {
    for (int k = 0; k < state.range(0); ++k) {
      f.tableau.SetChildDepth(f.ids[next], next % 5);
      next = (next + 37) % kChildren;
    }
    f.tableau.Render();
  }
  benchmark::DoNotOptimize(f.draws);
}
BENCHMARK(BM_TableauRelayerAndRender)->Arg(0)->Arg(1)->Arg(100)->Arg(1000);

}  // namespace
