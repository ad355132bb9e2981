// Line breaking and run splitting of fancy text, independent of frames and fonts:
// character widths come from a measure function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "marl/vesk/widget/FancyTextMarkup.h"

namespace vesk {

// The width of a character in a style; first and last ask for the adjustments made
// at the edges of a line.
using CharMeasure = std::function<int(const TextStyle& style, char c, bool is_first, bool is_last)>;

// Breaks every line wider than max_width: after its last space (dropping the spaces),
// else at its last hyphen point (appending "-"), else before the character that
// overflows (keeping at least one character). Markup is copied unchanged. False on a
// markup error.
bool AddSoftReturns(const MarkupReader& reader, const MarkupState& start, int max_width,
                    const CharMeasure& measure, std::string* result);

// A stretch of uniformly styled text within a line.
struct TextRun {
  std::string text;
  TextStyle style;
};

struct TextLine {
  // In effect at the line's first character.
  float horz_justify = 0.5f;
  // Never empty: an empty line has one empty run, which gives it a height.
  std::vector<TextRun> runs;
};

// Splits the text into lines at "\n" and each line into runs where the style changes.
// False on a markup error.
bool SplitIntoRuns(const MarkupReader& reader, const MarkupState& start, std::vector<TextLine>* lines);

}  // namespace vesk
