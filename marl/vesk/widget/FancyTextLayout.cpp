/*
 * Turns marked-up text into lines in two independent passes over a MarkupReader. AddSoftReturns
 * copies the text with line breaks inserted where a width limit requires them, and SplitIntoRuns
 * cuts text at line breaks and tags into styled runs. Both carry a position and a MarkupState side
 * by side, and going back to an earlier position means restoring the state saved with it.
 */
#include "marl/vesk/widget/FancyTextLayout.h"

namespace vesk {

namespace {

// A place where a line may be broken, with the style in effect there.
struct BreakPoint {
  size_t pos = 0;
  MarkupState state;
};

}  // namespace

bool AddSoftReturns(const MarkupReader& reader, const MarkupState& start, int max_width,
                    const CharMeasure& measure, std::string* result) {
  const std::string& text = reader.GetText();
  result->clear();
  size_t pos = 0;
  MarkupState state = start;
  for (;;) {
    const size_t line_start = pos;
    int width = 0;
    // The space's own position (the text before it ends the line), and the position
    // after a character that still leaves room for a hyphen.
    BreakPoint space{line_start, state};
    // Both points start at line_start, which means "none found yet"; the tests below accept only a
    // position beyond it.
    BreakPoint hyphen{line_start, state};
    for (;;) {
      const BreakPoint before{pos, state};
      char c = 0;
      bool style_changed;
      MarkupResult read = reader.Read(&pos, &state, &c, &style_changed);
      if (read == kMarkupError) return false;
      if (read == kMarkupEnd) {
        // Copies from the source rather than character by character, so the tags in between come
        // along, including those at the very end.
        result->append(text, line_start, pos - line_start);
        return true;
      }
      if (c == '\n') {
        result->append(text, line_start, pos - line_start);
        break;
      }
      if (c == ' ') space = BreakPoint{pos - 1, state};
      bool is_first = width == 0;
      // Tests the character as if it ended the line. With a limit of 50 and a width of 10 for each
      // character and the hyphen, "abcdefg" overflows at "f"; the last hyphen point is after "d",
      // giving "abcd-" and "efg".
      if (width + measure(state.style, c, is_first, true) > max_width) {
        if (space.pos > line_start) {
          result->append(text, line_start, space.pos - line_start);
          result->push_back('\n');
          pos = space.pos + 1;
          state = space.state;
          while (pos < text.size() && text[pos] == ' ') ++pos;
        } else if (hyphen.pos > line_start) {
          result->append(text, line_start, hyphen.pos - line_start);
          result->append("-\n");
          pos = hyphen.pos;
          state = hyphen.state;
        } else if (before.pos > line_start) {
          result->append(text, line_start, before.pos - line_start);
          result->push_back('\n');
          // Goes back to before the tags of the overflowing character, so they are read again on
          // the next line and not copied twice.
          pos = before.pos;
          state = before.state;
        } else {
          // Not even one character fits: it gets a line of its own.
          result->append(text, line_start, pos - line_start);
          // pos and state are already past the character, so each round consumes something and the
          // loop ends.
          result->push_back('\n');
        }
        break;
      }
      int char_width = measure(state.style, c, is_first, false);
      // The character is measured as not last here, since the hyphen would follow it.
      if (width + char_width + measure(state.style, '-', false, true) <= max_width) {
        hyphen = BreakPoint{pos, state};
      }
      width += char_width;
    }
  }
}

bool SplitIntoRuns(const MarkupReader& reader, const MarkupState& start, std::vector<TextLine>* lines) {
  lines->clear();
  size_t pos = 0;
  MarkupState state = start;
  TextLine line;
  TextRun run{"", state.style};
  bool line_started = false;
  for (;;) {
    char c = 0;
    bool style_changed;
    MarkupResult read = reader.Read(&pos, &state, &c, &style_changed);
    if (read == kMarkupError) return false;
    if (style_changed) {
      // A run still empty when a tag arrives is dropped, so tags at the start of a line leave no
      // empty run before the text.
      if (!run.text.empty()) line.runs.push_back(run);
      run = TextRun{"", state.style};
    }
    if (!line_started) {
      // Taken after the first read of the line, so a J command in front of the first character
      // counts for this line, while a later one takes effect from the next line.
      line.horz_justify = state.horz_justify;
      line_started = true;
    }
    if (read == kMarkupEnd || c == '\n') {
      // Added even when empty, which is how "a\n" yields a second line with one empty run.
      line.runs.push_back(run);
      lines->push_back(line);
      if (read == kMarkupEnd) return true;
      line = TextLine();
      run = TextRun{"", state.style};
      line_started = false;
    } else {
      run.text.push_back(c);
    }
  }
}

}  // namespace vesk
