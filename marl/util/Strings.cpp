#include "marl/util/Strings.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "marl/debug/Check.h"

namespace marl {
namespace {

// The shared formatting buffer: it keeps its largest size, so steady-state formatting
// allocates only the result.
std::vector<char>* gFormatBuffer = nullptr;
bool inthread = false;

std::string FormatInto(std::vector<char>& buffer, const char* format, va_list args) {
  bool noresize = false;  // true once grown to a reported length, which must then fit
  for (;;) {
    va_list attempt;
    va_copy(attempt, args);
    int n = vsnprintf(buffer.data(), buffer.size() - 1, format, attempt);
    va_end(attempt);
    // An encoding error stays one however large the buffer gets.
    if (n < 0) return std::string();
    size_t length = static_cast<size_t>(n);
    if (length >= buffer.size()) {
      MARL_CHECK(noresize == false);
      noresize = true;
      buffer.resize(length + 2);
    } else if (length == buffer.size() - 1) {
      buffer.resize(buffer.size() * 2);
    } else {
      return std::string(buffer.data(), length);
    }
  }
}

}  // namespace

std::string FormatString(const char* format, ...) {
  MARL_CHECK(!inthread);
  inthread = true;
  if (!gFormatBuffer) gFormatBuffer = new std::vector<char>(2);
  va_list args;
  va_start(args, format);
  std::string result = FormatInto(*gFormatBuffer, format, args);
  va_end(args);
  inthread = false;
  return result;
}

std::string rawstrFromFloat(float value) {
  unsigned char bytes[sizeof(float)];
  memcpy(bytes, &value, sizeof(bytes));
  static const char kHex[] = "0123456789abcdef";
  std::string beef;
  for (unsigned char b : bytes) {
    beef += kHex[b >> 4];
    beef += kHex[b & 15];
  }
  MARL_CHECK(beef.size() == 8);
  return beef;
}

float floatFromRawstr(const std::string& x) {
  MARL_CHECK(x.size() == 8);
  unsigned char bytes[sizeof(float)];
  for (int i = 0; i < 4; ++i) {
    int v = -1;  // stays out of range when the scan finds nothing
    MARL_CHECK(sscanf(x.c_str() + i * 2, "%2x", &v));
    MARL_CHECK(v >= 0 && v < 256);
    bytes[i] = static_cast<unsigned char>(v);
  }
  float rv;
  memcpy(&rv, bytes, sizeof(rv));
  MARL_CHECK(rawstrFromFloat(rv) == x);
  return rv;
}

std::string PrettyFloat(float value) {
  std::string text = FormatString("%.2f", value);
  while (text.size() > 4 && text.back() != '.') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text.find('.') == std::string::npos) {
    for (size_t length = text.size(); length > 3; length -= 3) text.insert(length - 3, ",");
  }
  return text;
}

std::string RomanNumeral(int rid) {
  MARL_CHECK(rid >= 0);
  ++rid;
  MARL_CHECK(rid < 40);
  static const char* const kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  return std::string(static_cast<size_t>(rid / 10), 'X') + kOnes[rid % 10];
}

int PositiveModulo(int a, int b) {
  // Adding b only to a negative remainder keeps the sum below b, so it cannot overflow.
  int remainder = a % b;
  return remainder < 0 ? remainder + b : remainder;
}

bool IsNearlyEqual(double a, double b, double e) {
  MARL_CHECK(e >= 0);
  if (a == b) return true;
  double r = a / b;
  if (r < 0) return false;
  if (std::fabs(r) < 1) r = 1 / r;
  return e >= r - 1;
}

float Lerp(float a, float b, float t) { return a * (1 - t) + t * b; }

}  // namespace marl
