/*
 * Turns text into booleans, characters, integers, floating-point numbers and pointers, accepting
 * only the exact forms checked here. ToInt does the work for ToChar and ToShort, which then narrow
 * its range, and ToFloat narrows what ToFloat64 accepts. On failure the caller's result is left
 * untouched. The forms that return the value wrap the checked ones in an assertion.
 */
#include "marl/vesk/util/Parse.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "marl/vesk/base/Log.h"

namespace vesk {
namespace {

// The value of one digit in bases up to 36, or -1.
int DigitValue(char c) {
  // The base is left to the caller: '9' gives 9 even when base 8 is being read, and 'f' and 'F'
  // both give 15.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ToBool(const std::string& s, bool* result) {
  if (s == "true") {
    *result = true;
    return true;
  }
  if (s == "false") {
    *result = false;
    return true;
  }
  return false;
}

bool ToChar(const std::string& s, char* result, bool allow_leading_zeros) {
  // Quotes choose the character itself, so '7' in quotes gives the digit character, while a bare 7
  // gives the character with code 7.
  if (s.size() == 3 && s[0] == '\'' && s[2] == '\'') {
    *result = s[1];
    return true;
  }
  int value;
  if (!ToInt(s, &value, 10, allow_leading_zeros) || value < 0 || value > 255) return false;
  *result = static_cast<char>(value);
  return true;
}

bool ToInt(const std::string& s, int* result, int base, bool allow_leading_zeros) {
  if (base < 2 || base > 36) return false;
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == s.size()) return false;
  // Refuses "-0", and also "-05" when leading zeros are allowed.
  if (negative && s[i] == '0') return false;
  if (!allow_leading_zeros && s[i] == '0' && i + 1 < s.size()) return false;
  // The negative range reaches one further, so "-2147483648" passes and "2147483648" fails.
  // Checking after each digit keeps the 64-bit value far from overflow however long the text is.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    int digit = DigitValue(s[i]);
    if (digit < 0 || digit >= base) return false;
    value = value * base + digit;
    if (value > limit) return false;
  }
  *result = static_cast<int>(negative ? -value : value);
  return true;
}

bool ToShort(const std::string& s, short* result, int base, bool allow_leading_zeros) {
  int value;
  // The range is that of the signed value: "ffff" in base 16 is 65535 and is refused, not read as
  // -1.
  if (!ToInt(s, &value, base, allow_leading_zeros) || value < -32768 || value > 32767) return false;
  *result = static_cast<short>(value);
  return true;
}

bool ToFloat64(const std::string& s, double* result) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  const size_t first = i;
  int points = 0;
  int digits = 0;
  for (; i < s.size(); ++i) {
    // This scan runs before strtod, which would also take exponents, leading spaces and "inf", and
    // would ignore trailing text.
    if (s[i] == '.') {
      ++points;
    } else if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1) return false;
  // "0.5", ".5" and "5." pass, while "00.5" and "05" do not. At least one digit was found, so
  // s[first] exists.
  if (s[first] == '0' && first + 1 < s.size() && s[first + 1] != '.') return false;
  double value = strtod(s.c_str(), nullptr);
  // Refuses "-0.0", and negative text too small for a double.
  if (value == 0 && negative) return false;
  // A run of digits too long for a double would otherwise come back as infinity.
  if (!std::isfinite(value)) return false;
  *result = value;
  return true;
}

bool ToFloat(const std::string& s, float* result) {
  double value;
  if (!ToFloat64(s, &value)) return false;
  float narrowed = static_cast<float>(value);
  // A 1 followed by 39 zeros is finite as a double but too large for a float.
  if (!std::isfinite(narrowed)) return false;
  *result = narrowed;
  return true;
}

bool ToPointer(const std::string& s, void** result) {
  // Each digit fills 4 bits, so this length limit is what keeps the value from overflowing. A "0x"
  // prefix fails on the x.
  if (s.size() > sizeof(void*) * 2) return false;
  uintptr_t value = 0;
  for (char c : s) {
    int digit = DigitValue(c);
    if (digit < 0 || digit >= 16) return false;
    value = value * 16 + static_cast<uintptr_t>(digit);
  }
  *result = reinterpret_cast<void*>(value);
  return true;
}

bool ToBool(const std::string& s) {
  bool result = false;
  // The parse is itself the macro's argument, so the result is filled only where the macro
  // evaluates it.
  VESK_ASSERT(ToBool(s, &result));
  return result;
}

char ToChar(const std::string& s) {
  char result = 0;
  VESK_ASSERT(ToChar(s, &result, true));
  return result;
}

int ToInt(const std::string& s, int base) {
  int result = 0;
  VESK_ASSERT(ToInt(s, &result, base, true));
  return result;
}

void* ToPointer(const std::string& s) {
  void* result = nullptr;
  VESK_ASSERT(ToPointer(s, &result));
  return result;
}

}  // namespace vesk
