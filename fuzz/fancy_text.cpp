// Fancy-text markup, line breaking and run splitting, measured by a fixed stand-in
// (no window, no fonts). The last bytes of the input choose the line width; the
// rest is the text. Checks: breaking loses and duplicates nothing but spaces, keeps
// every line within the width unless it holds at most one character, and splitting
// gives back exactly the characters the markup reader sees.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "marl/vesk/widget/FancyTextLayout.h"
#include "marl/vesk/widget/FancyTextMarkup.h"

namespace {

constexpr uintptr_t kFontAddress = 0x1f00;
char gFontStandIn;

// One font "exists": the one at kFontAddress. Layout never looks inside it.
vesk::Font* ResolveFont(uintptr_t address) {
  return address == kFontAddress ? reinterpret_cast<vesk::Font*>(&gFontStandIn) : nullptr;
}

// Widths from 0 to 7, one wider when bold or in the stand-in font, so that a line's
// width is the sum of its characters' widths.
int Measure(const vesk::TextStyle& style, char c, bool, bool) {
  int width = static_cast<unsigned char>(c) % 7;
  if (style.flags & vesk::kTextBold) width++;
  if (style.font != nullptr) width++;
  return width;
}

// The characters the reader gives, tags left out; false on a markup error.
bool VisibleText(const std::string& text, std::string* visible) {
  vesk::MarkupReader reader(text, 0.025f, ResolveFont);
  vesk::MarkupState state;
  size_t pos = 0;
  for (;;) {
    char c = 0;
    bool style_changed;
    vesk::MarkupResult read = reader.Read(&pos, &state, &c, &style_changed);
    if (read == vesk::kMarkupError) return false;
    if (read == vesk::kMarkupEnd) return true;
    visible->push_back(c);
  }
}

std::string Without(const std::string& text, const std::string& dropped) {
  std::string kept;
  for (char c : text) {
    if (dropped.find(c) == std::string::npos) kept.push_back(c);
  }
  return kept;
}

// Every line of the broken text fits, or holds at most one character.
void CheckLineWidths(const std::string& broken, int max_width) {
  vesk::MarkupReader reader(broken, 0.025f, ResolveFont);
  vesk::MarkupState state;
  size_t pos = 0;
  int width = 0;
  int count = 0;
  for (;;) {
    char c = 0;
    bool style_changed;
    vesk::MarkupResult read = reader.Read(&pos, &state, &c, &style_changed);
    FUZZ_EXPECT(read != vesk::kMarkupError);
    if (read == vesk::kMarkupEnd || c == '\n') {
      FUZZ_EXPECT(width <= max_width || count <= 1);
      if (read == vesk::kMarkupEnd) return;
      width = 0;
      count = 0;
    } else {
      width += Measure(state.style, c, false, false);
      count++;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  FuzzedDataProvider provider(data, size);
  const int max_width = provider.ConsumeIntegralInRange<int>(-4, 120);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  std::string visible;
  const bool well_formed = VisibleText(text, &visible);
  vesk::MarkupReader reader(text, 0.025f, ResolveFont);

  std::string broken;
  const bool broke = vesk::AddSoftReturns(reader, vesk::MarkupState(), max_width, Measure, &broken);
  FUZZ_EXPECT(broke == well_formed);
  if (broke) {
    FUZZ_EXPECT(Without(broken, "\n -") == Without(text, "\n -"));
    CheckLineWidths(broken, max_width);
  }

  std::vector<vesk::TextLine> lines;
  const bool split = vesk::SplitIntoRuns(reader, vesk::MarkupState(), &lines);
  FUZZ_EXPECT(split == well_formed);
  if (split) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); i++) {
      FUZZ_EXPECT(!lines[i].runs.empty());
      if (i > 0) joined.push_back('\n');
      for (const vesk::TextRun& run : lines[i].runs) joined += run.text;
    }
    FUZZ_EXPECT(joined == visible);
  }
  return 0;
}
