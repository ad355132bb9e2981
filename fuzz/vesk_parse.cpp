// The game library's strict text-to-value parsers, each checked against a model
// written from their rules: what they accept, and the value they give.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "marl/vesk/util/Parse.h"

namespace {

int DigitIn(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9') digit = c - '0';
  if (c >= 'a' && c <= 'z') digit = c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

// An optional '-', then digits of the base only; no "-0..."; leading zeros only when
// allowed; the value in int range. The value comes from the C library.
bool ModelInt(const std::string& s, int base, bool allow_leading_zeros, int* result) {
  if (base < 2 || base > 36) return false;
  const bool negative = !s.empty() && s[0] == '-';
  const std::string digits = s.substr(negative ? 1 : 0);
  if (digits.empty()) return false;
  for (char c : digits) {
    if (DigitIn(c, base) < 0) return false;
  }
  if (negative && digits[0] == '0') return false;
  if (!allow_leading_zeros && digits[0] == '0' && digits.size() > 1) return false;
  errno = 0;
  long long value = strtoll(s.c_str(), nullptr, base);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  *result = static_cast<int>(value);
  return true;
}

// Not empty, an optional '-', digits with at most one '.', no leading '0' unless a
// '.' follows or it is alone, finite, and no negative zero.
bool ModelFloat64(const std::string& s, double* result) {
  const bool negative = !s.empty() && s[0] == '-';
  const std::string body = s.substr(negative ? 1 : 0);
  int points = 0;
  int digits = 0;
  for (char c : body) {
    if (c == '.') {
      points++;
    } else if (c >= '0' && c <= '9') {
      digits++;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1) return false;
  if (body[0] == '0' && body.size() > 1 && body[1] != '.') return false;
  double value = strtod(s.c_str(), nullptr);
  if (!std::isfinite(value) || (negative && value == 0)) return false;
  *result = value;
  return true;
}

void CheckInt(const std::string& s, int base, bool allow_leading_zeros) {
  int expected = 0;
  int value = 0;
  const bool valid = ModelInt(s, base, allow_leading_zeros, &expected);
  FUZZ_EXPECT(vesk::ToInt(s, &value, base, allow_leading_zeros) == valid);
  if (valid) FUZZ_EXPECT(value == expected);

  short short_value = 0;
  const bool short_valid = valid && expected >= -32768 && expected <= 32767;
  FUZZ_EXPECT(vesk::ToShort(s, &short_value, base, allow_leading_zeros) == short_valid);
  if (short_valid) FUZZ_EXPECT(short_value == expected);

  // The fatal form allows leading zeros and ends the program on invalid text.
  int fatal_expected = 0;
  const bool fatal_valid = ModelInt(s, base, true, &fatal_expected);
  try {
    FUZZ_EXPECT(vesk::ToInt(s, base) == fatal_expected && fatal_valid);
  } catch (const fuzz::Ended&) {
    FUZZ_EXPECT(!fatal_valid);
  }
}

void CheckChar(const std::string& s, bool allow_leading_zeros) {
  char value = 0;
  int number = 0;
  const bool quoted = s.size() == 3 && s[0] == '\'' && s[2] == '\'';
  const bool valid =
      quoted || (ModelInt(s, 10, allow_leading_zeros, &number) && number >= 0 && number <= 255);
  FUZZ_EXPECT(vesk::ToChar(s, &value, allow_leading_zeros) == valid);
  if (valid) FUZZ_EXPECT(value == (quoted ? s[1] : static_cast<char>(number)));
}

void CheckFloat(const std::string& s) {
  double expected = 0;
  double value = 0;
  const bool valid = ModelFloat64(s, &expected);
  FUZZ_EXPECT(vesk::ToFloat64(s, &value) == valid);
  if (valid) FUZZ_EXPECT(value == expected);

  float narrow = 0;
  const bool narrow_valid = valid && std::isfinite(static_cast<float>(expected));
  FUZZ_EXPECT(vesk::ToFloat(s, &narrow) == narrow_valid);
  if (narrow_valid) FUZZ_EXPECT(narrow == static_cast<float>(expected));
}

void CheckPointer(const std::string& s) {
  bool valid = s.size() <= sizeof(void*) * 2;
  for (char c : s) valid = valid && DigitIn(c, 16) >= 0;
  void* value = nullptr;
  FUZZ_EXPECT(vesk::ToPointer(s, &value) == valid);
  if (valid) FUZZ_EXPECT(reinterpret_cast<uintptr_t>(value) == strtoull(s.c_str(), nullptr, 16));
}

void CheckBool(const std::string& s) {
  bool value = false;
  const bool valid = s == "true" || s == "false";
  FUZZ_EXPECT(vesk::ToBool(s, &value) == valid);
  if (valid) FUZZ_EXPECT(value == (s == "true"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  // Mostly the bases in use, sometimes any (those outside 2..36 are refused).
  const uint8_t choice = provider.ConsumeIntegral<uint8_t>();
  const int base = choice < 128 ? (choice & 1 ? 10 : 16) : choice - 128 - 30;
  const bool allow_leading_zeros = provider.ConsumeBool();
  const std::string text = provider.ConsumeRemainingBytesAsString();

  CheckInt(text, base, allow_leading_zeros);
  CheckChar(text, allow_leading_zeros);
  CheckFloat(text);
  CheckPointer(text);
  CheckBool(text);
  return 0;
}
