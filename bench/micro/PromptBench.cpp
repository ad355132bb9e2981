// Prompts: what one mouse-drag event costs in a long text prompt (the visible
// boundaries and the boundary nearest to the pointer), against the text's length.
// Both walk the text once, so the time grows linearly with the length.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "marl/vesk/app/Window.h"
#include "marl/vesk/graphics/ShadowFont.h"
#include "marl/vesk/stream/InputStream.h"
#include "marl/vesk/widget/GuiDefaults.h"
#include "marl/vesk/widget/Prompts.h"
#include "marl/vesk/widget/Views.h"

namespace {

const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void BM_PromptDragEvent(benchmark::State& state) {
  vesk::VeskWindow window;
  vesk::SetCurrentWindow(&window);
  window.SetClientSize(640, 480);
  std::unique_ptr<vesk::Font> font(vesk::ShadowFont::Load(vesk::InputStream(kFont), 0.05f, 0.05f, 0));
  vesk::InitGuiDefaults(font.get());
  const int length = static_cast<int>(state.range(0));
  std::string text;
  while (static_cast<int>(text.size()) < length) text += "pebble ford ";
  text.resize(length);
  {
    vesk::DummyTextPromptFrame prompt(text, vesk::gDefaultTextPromptView);
    prompt.UpdateSize(640, 480);
    // The text's start is in view, as after a click at the prompt's left end.
    prompt.SetPosition(0, 0, 0, 0, 639, 479);
    for (auto _ : state) {
      int first, last;
      prompt.GetVisibleBoundaries(&first, &last);
      benchmark::DoNotOptimize(prompt.GetBoundaryAt(320) + first + last);
    }
  }
  vesk::ClearGuiViews();
  vesk::SetCurrentWindow(nullptr);
  state.SetComplexityN(length);
}
BENCHMARK(BM_PromptDragEvent)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
