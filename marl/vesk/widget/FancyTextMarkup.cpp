/*
 * Reads text one character at a time while applying the tags in between to a style state. Read
 * consumes the tags at the position and hands each to ReadTag, which runs its commands and passes
 * arguments to ReadColor, ReadFont or ReadNumber. The helpers move the shared position past what
 * they accept, and a false from one of them becomes kMarkupError. The reader itself keeps no
 * position, so callers can save one with its state and resume there.
 */
#include "marl/vesk/widget/FancyTextMarkup.h"

#include <algorithm>

#include "marl/vesk/util/Parse.h"

namespace vesk {

namespace {

bool IsLowerHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The digits are known to be hexadecimal, so the conversion cannot fail.
float HexByte(const std::string& text, size_t at) { return ToInt(text.substr(at, 2), 16) / 255.0f; }

}  // namespace

MarkupResult MarkupReader::Read(size_t* pos, MarkupState* state, char* ch, bool* style_changed) const {
  *style_changed = false;
  // A loop, because several tags may follow each other directly. On an error the commands already
  // read stay applied, so the state is no longer meaningful to the caller.
  while (*pos < text_.size() && text_[*pos] == kMarkupTag) {
    ++*pos;
    if (!ReadTag(pos, state)) return kMarkupError;
    *style_changed = true;
  }
  // *ch is left untouched here, so the result has to be checked before the character is used.
  if (*pos >= text_.size()) return kMarkupEnd;
  *ch = text_[*pos];
  ++*pos;
  return kMarkupChar;
}

bool MarkupReader::ReadTag(size_t* pos, MarkupState* state) const {
  for (;;) {
    // A tag left open is malformed.
    if (*pos >= text_.size()) return false;
    char command = text_[(*pos)++];
    switch (command) {
      case kMarkupTag:
        return true;
      case 'B':
        state->style.flags |= kTextBold;
        break;
      case 'I':
        state->style.flags |= kTextItalic;
        break;
      case 'U':
        state->style.flags |= kTextUnderline;
        break;
      case '/': {
        // A text that ends right after the slash gives '\0', which falls through to the malformed
        // case.
        char what = *pos < text_.size() ? text_[(*pos)++] : '\0';
        if (what == 'B') {
          state->style.flags &= ~kTextBold;
        } else if (what == 'I') {
          state->style.flags &= ~kTextItalic;
        } else if (what == 'U') {
          state->style.flags &= ~kTextUnderline;
        } else {
          return false;
        }
        break;
      }
      case 'C':
        if (!ReadColor(pos, &state->style.color)) return false;
        break;
      case 'F':
        if (!ReadFont(pos, &state->style.font)) return false;
        break;
      case 'J':
        if (!ReadNumber(pos, &state->horz_justify)) return false;
        // Script text may ask for any number; beyond the line's ends it only moves the
        // text off screen and overflows the layout's pixel arithmetic.
        state->horz_justify = std::clamp(state->horz_justify, 0.0f, 1.0f);
        break;
      case 'S': {
        float factor;
        if (!ReadNumber(pos, &factor)) return false;
        // Relative to the base size and not the current one, so factors do not multiply: with a
        // base of 0.025, S2 gives 0.05 however often it is repeated.
        state->style.size = factor * base_size_;
        break;
      }
      default:
        return false;
    }
  }
}

bool MarkupReader::ReadColor(size_t* pos, Color* color) const {
  size_t start = *pos;
  while (*pos < text_.size() && IsLowerHexDigit(text_[*pos])) ++*pos;
  size_t count = *pos - start;
  // The whole stretch of hex digits is taken first, so 7 digits are an error rather than a colour
  // and a leftover. "80ff00" gives red 128/255, green 1, blue 0 and alpha 1.
  if (count != 6 && count != 8) return false;
  color->red = HexByte(text_, start);
  color->green = HexByte(text_, start + 2);
  color->blue = HexByte(text_, start + 4);
  color->alpha = count == 8 ? HexByte(text_, start + 6) : 1.0f;
  return true;
}

bool MarkupReader::ReadFont(size_t* pos, Font** font) const {
  size_t start = *pos;
  while (*pos < text_.size() && IsLowerHexDigit(text_[*pos])) ++*pos;
  void* address = nullptr;
  // More digits than a pointer holds, or none, name no font.
  if (*pos == start || !ToPointer(text_.substr(start, *pos - start), &address)) return false;
  // Without a resolver no address is accepted. *font changes only once a font has been found.
  Font* found = resolve_font_ != nullptr ? resolve_font_(reinterpret_cast<uintptr_t>(address)) : nullptr;
  if (found == nullptr) return false;
  *font = found;
  return true;
}

bool MarkupReader::ReadNumber(size_t* pos, float* value) const {
  // Signs and exponents are not collected: in "J0.5B" the number ends before B, which is then read
  // as the next command.
  size_t start = *pos;
  while (*pos < text_.size() && IsNumberChar(text_[*pos])) ++*pos;
  return ToFloat(text_.substr(start, *pos - start), value);
}

}  // namespace vesk
