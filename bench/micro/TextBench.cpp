// Text: a fancy text frame laying out a 2 KB marked-up paragraph, and creating the
// glyph set of one font size (rasterising its characters). No OpenGL context exists
// here, so glyph textures are made but not uploaded.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "marl/vesk/app/Window.h"
#include "marl/vesk/widget/FancyTextFrame.h"
#include "marl/vesk/graphics/FontFace.h"
#include "marl/vesk/graphics/ShadowFont.h"
#include "marl/vesk/stream/InputStream.h"

namespace {

const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Markup around a word, "<1>" standing for the tag byte 1: the tag before, the tag after.
struct WordStyle {
  const char* before;
  const char* after;
};

std::string Tags(const char* text) {
  std::string tags = text;
  for (size_t at = tags.find("<1>"); at != std::string::npos; at = tags.find("<1>", at)) {
    tags.replace(at, 3, 1, '\x01');
  }
  return tags;
}

// About 2 KB of words with bold, italic, underline, colour and size tags.
std::string MarkedUpParagraph() {
  static const char* const kWords[] = {"pebble", "river",   "stone",   "moss",
                                       "bank",   "current", "shallow", "ford"};
  static const WordStyle kStyles[] = {
      {"", ""},
      {"", ""},
      {"<1>B<1>", "<1>/B<1>"},
      {"", ""},
      {"<1>I<1>", "<1>/I<1>"},
      {"<1>Cff8000<1>", "<1>Cffffff<1>"},
      {"", ""},
      {"<1>U<1>", "<1>/U<1>"},
      {"<1>S1.5<1>", "<1>S1<1>"},
  };
  std::string text;
  for (int i = 0; text.size() < 2048; ++i) {
    const WordStyle& style = kStyles[i % 9];
    text += Tags(style.before) + kWords[i % 8] + Tags(style.after) + " ";
  }
  return text;
}

// The host's setting: a shadow font in a 640 x 480 window.
struct TextFixture {
  TextFixture() : font(vesk::ShadowFont::Load(vesk::InputStream(kFont), 0.05f, 0.05f, 0)) {
    vesk::SetCurrentWindow(&window);
    window.SetClientSize(640, 480);
  }
  ~TextFixture() { vesk::SetCurrentWindow(nullptr); }
  vesk::VeskWindow window;
  std::unique_ptr<vesk::Font> font;
};

void BM_FancyTextLayout2K(benchmark::State& state) {
  TextFixture f;
  // The host's text size: 12 pixels in a 480-pixel-high window.
  vesk::TextStyle style(vesk::Color(1, 1, 1, 1), 0.025f, f.font.get(), 0);
  std::string text = MarkedUpParagraph();
  {
    // A frame kept alive holds the renderers, as the other texts of a game do.
    vesk::FancyTextFrame holder(text, style);
    holder.UpdateSize(600, 480);
    for (auto _ : state) {
      vesk::FancyTextFrame frame(text, style);
      frame.UpdateSize(600, 480);
      benchmark::DoNotOptimize(frame.GetNumLines());
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FancyTextLayout2K)->Unit(benchmark::kMicrosecond);

// Released each time, so every iteration rasterises the whole character set again.
void BM_GlyphSetCreate(benchmark::State& state) {
  std::unique_ptr<vesk::FontFace> face(vesk::FontFace::Load(vesk::InputStream(kFont)));
  int size = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(face->AddGlyphSet(size, 0));
    face->ReleaseGlyphSet(size, 0);
  }
}
BENCHMARK(BM_GlyphSetCreate)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
