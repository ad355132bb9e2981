// The inline markup of fancy text. A tag starts with the byte 0x01 and ends with the
// next 0x01; between them stand commands, one after another:
//   B I U      set bold, italic, underline        /B /I /U   clear them
//   C rrggbb   colour (C rrggbbaa with alpha), lowercase hex digits
//   F addr     font: the hex address of a live font
//   J number   horizontal justification of the line, 0 (left) to 1 (right); larger is 1
//   S number   size as a multiple of the base style's size
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marl/vesk/widget/TextStyle.h"

namespace vesk {

constexpr char kMarkupTag = '\x01';

// The style in effect at a point of the text.
struct MarkupState {
  TextStyle style;
  float horz_justify = 0.5f;
};

// Maps an address named by the F command to a font that exists, or null. Text must
// never make the program use an arbitrary address as a font.
using FontResolver = Font* (*)(uintptr_t address);

enum MarkupResult {
  kMarkupChar,   // a character was read
  kMarkupEnd,    // the text ended (tags right before the end still apply)
  kMarkupError,  // a malformed tag
};

class MarkupReader {
 public:
  // `text` must outlive the reader.
  MarkupReader(const std::string& text, float base_size, FontResolver resolve_font)
      : text_(text), base_size_(base_size), resolve_font_(resolve_font) {}

  // Reads the tags at *pos, if any, into *state, then the character after them into
  // *ch, and moves *pos past it. *style_changed tells whether tags were read.
  MarkupResult Read(size_t* pos, MarkupState* state, char* ch, bool* style_changed) const;

  size_t GetLength() const { return text_.size(); }
  const std::string& GetText() const { return text_; }

 private:
  // Applies the commands of one tag, from just after its opening byte; *pos ends
  // after the closing byte.
  bool ReadTag(size_t* pos, MarkupState* state) const;
  bool ReadColor(size_t* pos, Color* color) const;
  bool ReadFont(size_t* pos, Font** font) const;
  bool ReadNumber(size_t* pos, float* value) const;

  const std::string& text_;
  float base_size_;
  FontResolver resolve_font_;
};

}  // namespace vesk
