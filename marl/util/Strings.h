// The host's text helpers: printf-style formatting into a string and a few
// number-to-text conversions.
#pragma once

#include <string>

namespace marl {

// Formats through one shared, growing buffer. Not re-entrant and for one thread at a
// time: a call made while another is running fails the check "!inthread".
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The float's four bytes as they lie in memory, two lower-case hex digits each.
std::string rawstrFromFloat(float value);
// The inverse; anything rawstrFromFloat would not have produced fails a check.
float floatFromRawstr(const std::string& x);

// At most about three significant figures, thousands grouped by commas.
std::string PrettyFloat(float value);
// The Roman numeral of rid + 1, for rid from 0 to 38.
std::string RomanNumeral(int rid);

// a mod b in 0 .. b - 1, also for negative a (b must be positive).
int PositiveModulo(int a, int b);
// Whether a and b have the same sign and their ratio lies within 1 + e.
bool IsNearlyEqual(double a, double b, double e);
float Lerp(float a, float b, float t);

}  // namespace marl
