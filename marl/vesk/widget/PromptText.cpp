/*
 * Functions on a prompt's text and a cursor position, with no state of their own. The accept
 * checks judge one character before it goes in; NormalizeIntegerText then repairs what such a
 * check lets through, such as a number past its limit or a 5 typed after a lone 0.
 * IntegerTextValue turns the result into a number.
 */
#include "marl/vesk/widget/PromptText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "marl/vesk/base/Log.h"

namespace vesk {

bool IsWordStart(const std::string& text, int pos) {
  return pos > 0 && pos < static_cast<int>(text.size()) && text[pos - 1] == ' ' && text[pos] != ' ';
}

// Steps back once before testing, so a pos already on a word start still moves: in "ab cd", 5
// gives 3 and 3 gives 0.
int WordLeft(const std::string& text, int pos) {
  int p = std::max(pos - 1, 0);
  while (p > 0 && !IsWordStart(text, p)) --p;
  return p;
}

int WordRight(const std::string& text, int pos) {
  int length = static_cast<int>(text.size());
  int p = std::min(pos + 1, length);
  while (p < length && !IsWordStart(text, p)) ++p;
  return p;
}

bool StringPromptAccepts(int length, int max_length, char ch, bool check_only) {
  // Where char is signed, bytes from 128 up would be negative and fail the test below 32 without
  // this cast.
  unsigned char byte = static_cast<unsigned char>(ch);
  if (byte < 32 || byte == 127) return false;
  return check_only || length < max_length;
}

bool IntegerPromptAccepts(const std::string& text, int pos, int min_value, char ch, bool check_only) {
  bool is_digit = ch >= '0' && ch <= '9';
  if (!is_digit && !(ch == '-' && min_value < 0)) return false;
  if (check_only) return true;
  bool has_sign = !text.empty() && text[0] == '-';
  if (ch == '-') return pos == 0 && !has_sign;
  if (pos == 0 && has_sign) return false;
  if (ch == '0') {
    if (pos == 0 && !text.empty()) return false;
    if (pos == 1 && has_sign) return false;
  }
  return true;
}

namespace {

// "Beyond" a limit: longer, or as long and greater in character order.
bool IsBeyond(const std::string& text, const std::string& limit) {
  return text.size() > limit.size() || (text.size() == limit.size() && text > limit);
}

}  // namespace

std::string NormalizeIntegerText(const std::string& text, int min_value, int max_value) {
  std::string result = text;
  bool negative = !result.empty() && result[0] == '-';
  size_t digits = negative ? 1 : 0;
  size_t zeros = digits;
  while (zeros < result.size() && result[zeros] == '0') ++zeros;
  // A lone "0" stays, but not after a sign.
  if (!negative && zeros == result.size() && zeros > 0) --zeros;
  // Zeros go first because IsBeyond compares lengths: with a minimum of -5, "-007" becomes "-7"
  // and then "-5".
  result.erase(digits, zeros - digits);
  if (negative) {
    std::string min_text = Format("%d", min_value);
    if (IsBeyond(result, min_text)) result = min_text;
  } else {
    std::string max_text = Format("%d", max_value);
    if (IsBeyond(result, max_text)) result = max_text;
  }
  return result;
}

// strtoll gives 0 for "" and "-"; a number too large for an int ends at INT_MIN or INT_MAX.
int IntegerTextValue(const std::string& text) {
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::min<long long>(std::max<long long>(value, INT_MIN), INT_MAX));
}

}  // namespace vesk
