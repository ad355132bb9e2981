/*
 * Tests the string, float-text and number helpers of marl, mostly by comparing results against
 * tables of expected values. Inputs that a helper must refuse run through EndsInHostCheck, since a
 * failed check ends the process, and the text of the check that has to fail is compared too. Tests
 * of buffer growth run in a child for the same reason and report through exit codes. The custom
 * printf conversions are registered inside those children, so the test process keeps its own
 * printf table.
 */
#include "marl/util/Strings.h"

#include <gtest/gtest.h>
#include <printf.h>

#include <climits>
#include <cmath>
#include <string>

#include "tests/support/HostCheck.h"

using testsupport::EndsInHostCheck;
using testsupport::RunInChild;

namespace {

TEST(FormatString, FormatsLikePrintf) {
  EXPECT_EQ(marl::FormatString("%d", 42), "42");
  // 2.25 is exact in binary, so one decimal is a tie, which goes to the even digit: 2.2, not 2.3.
  EXPECT_EQ(marl::FormatString("%s-%03d|%.1f", "ab", 7, 2.25), "ab-007|2.2");
  EXPECT_EQ(marl::FormatString("%s", ""), "");
}

TEST(FormatString, LongResultGrowsTheBuffer) {
  auto child = RunInChild([] {
    std::string expected(5000, 'q');
    // An EXPECT in the child would only mark the child's copy of the test state, so a mismatch is
    // passed up as exit code 3. A failed host check shows as 1, with its text in child.err.
    if (marl::FormatString("%s", expected.c_str()) != expected) _exit(3);
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

TEST(FormatString, EveryLengthAcrossBufferGrowth) {
  // Lengths that land exactly on, just below and just past each buffer size the
  // growth rules produce, in rising and then falling order.
  auto child = RunInChild([] {
    for (int n = 0; n <= 300; ++n) {
      // The letter changes with each length, so characters left over from the previous result
      // would not pass as this one.
      std::string text(static_cast<size_t>(n), 'a' + n % 26);
      if (marl::FormatString("%s", text.c_str()) != text) _exit(3);
    }
    for (int n = 300; n >= 0; --n) {
      std::string text(static_cast<size_t>(n), 'z');
      // Each result here is shorter than the one before, so a stale tail would show after the
      // closing ">". The separate code 4 tells this pass from the rising one.
      if (marl::FormatString("<%s>", text.c_str()) != "<" + text + ">") _exit(4);
    }
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.exit_code, 0) << child.err;
}

// A printf conversion whose output comes from another FormatString call.
int PrintNested(FILE* stream, const printf_info*, const void* const*) {
  // Runs while the outer FormatString is still formatting, which is exactly the reentry the test
  // needs.
  return fprintf(stream, "%s", marl::FormatString("inner").c_str());
}
// Tells glibc that the conversion consumes one int argument. The type is stored only if the array
// has room, while the count is returned either way.
int NestedArgInfo(const printf_info*, size_t n, int* argtypes, int*) {
  if (n > 0) argtypes[0] = PA_INT;
  return 1;
}

// A conversion whose output grows fourfold on every use, starting past any buffer
// size that other tests leave behind.
int PrintGrowing(FILE* stream, const printf_info*, const void* const*) {
  // Static, so the length carries over from one formatting attempt to the next: 65536 characters,
  // then 262144. A buffer sized after the first attempt is therefore too small for the second.
  static size_t length = 1 << 16;
  std::string text(length, 'g');
  length *= 4;
  return fprintf(stream, "%s", text.c_str());
}

TEST(FormatString, OutputThatKeepsGrowingFailsTheCheck) {
  EXPECT_TRUE(EndsInHostCheck(
      [] {
        // Replaces the standard %G, which takes a double, by one that takes an int; hence the
        // plain 1 passed below.
        register_printf_specifier('G', PrintGrowing, NestedArgInfo);
        const char* format = "%G";
        marl::FormatString(format, 1);
      },
      "noresize == false"));
}

TEST(FormatString, ReentryFailsTheCheck) {
  EXPECT_TRUE(EndsInHostCheck(
      [] {
        register_printf_specifier('W', PrintNested, NestedArgInfo);
        const char* format = "outer %W";
        marl::FormatString(format, 1);
      },
      "!inthread"));
}

// The text is the four bytes from the lowest address up: 1.0f is 0x3f800000, stored little-endian
// as 00 00 80 3f.
TEST(RawFloat, BytesInMemoryOrder) {
  EXPECT_EQ(marl::rawstrFromFloat(1.0f), "0000803f");
  EXPECT_EQ(marl::rawstrFromFloat(-2.0f), "000000c0");
  EXPECT_EQ(marl::rawstrFromFloat(0.0f), "00000000");
}

TEST(RawFloat, RoundTrip) {
  const float values[] = {0.0f, -0.0f, 1.0f, -1.5f, 3.14159f, 1e-30f, 3.4e38f, INFINITY};
  for (float v : values) {
    float back = marl::floatFromRawstr(marl::rawstrFromFloat(v));
    // Comparing the raw text catches a lost sign of zero, which the next line cannot, as -0.0f ==
    // 0.0f.
    EXPECT_EQ(marl::rawstrFromFloat(back), marl::rawstrFromFloat(v)) << v;
    EXPECT_EQ(back, v);
  }
}

TEST(RawFloat, InvalidTextFailsItsCheck) {
  struct Case {
    const char* text;
    const char* check;
  };
  // Each row reaches a different point of the parser. "0000803F" reads as valid hex but is written
  // back in lower case, so only the round-trip check stops it. In "-1000000" the first "%2x" takes
  // "-1", which is outside 0..255.
  const Case cases[] = {
      {"803f", "x.size() == 8"},
      {"0000803f0", "x.size() == 8"},
      {"0000803F", "rawstrFromFloat(rv) == x"},
      {"zz00803f", "sscanf(x.c_str() + i * 2, \"%2x\", &v)"},
      {"-1000000", "v >= 0 && v < 256"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_TRUE(EndsInHostCheck([text] { marl::floatFromRawstr(text); }, c.check)) << c.text;
  }
}

TEST(PrettyFloat, Table) {
  struct Case {
    float value;
    const char* text;
  };
  // Digits are cut, not rounded: 999.9 gives 999 and 12345.6 gives 12,345. Magnitudes below 100
  // fill four characters, so the sign of -1.5 costs a decimal place.
  const Case cases[] = {
      {3.14159265f, "3.14"}, {12.3333f, "12.3"},   {123.456f, "123"},  {1234567.0f, "1,234,567"},
      {-123.4f, "-,123"},    {0.0f, "0.00"},       {1000.0f, "1,000"}, {999.9f, "999"},
      {-1.5f, "-1.5"},       {12345.6f, "12,345"}, {100.0f, "100"},    {5.0f, "5.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::PrettyFloat(c.value), c.text) << c.value;
}

TEST(RomanNumeral, Table) {
  const char* expected[] = {"I",      "II",    "III",   "IV",     "V",      "VI",      "VII",   "VIII",
                            "IX",     "X",     "XI",    "XII",    "XIII",   "XIV",     "XV",    "XVI",
                            "XVII",   "XVIII", "XIX",   "XX",     "XXI",    "XXII",    "XXIII", "XXIV",
                            "XXV",    "XXVI",  "XXVII", "XXVIII", "XXIX",   "XXX",     "XXXI",  "XXXII",
                            "XXXIII", "XXXIV", "XXXV",  "XXXVI",  "XXXVII", "XXXVIII", "XXXIX"};
  for (int rid = 0; rid <= 38; ++rid) EXPECT_EQ(marl::RomanNumeral(rid), expected[rid]) << rid;
}

TEST(RomanNumeral, OutOfRangeFails) {
  EXPECT_TRUE(EndsInHostCheck([] { marl::RomanNumeral(-1); }, "rid >= 0"));
  // 39 would be the numeral for 40, the first one refused.
  EXPECT_TRUE(EndsInHostCheck([] { marl::RomanNumeral(39); }, "rid < 40"));
}

TEST(Numbers, PositiveModulo) {
  EXPECT_EQ(marl::PositiveModulo(-1, 5), 4);
  EXPECT_EQ(marl::PositiveModulo(-5, 5), 0);
  // C++ gives -6 % 5 = -1; moving that into 0..4 makes 4.
  EXPECT_EQ(marl::PositiveModulo(-6, 5), 4);
  EXPECT_EQ(marl::PositiveModulo(7, 5), 2);
  EXPECT_EQ(marl::PositiveModulo(0, 3), 0);
}

TEST(Numbers, PositiveModuloOfLargeOperandsStaysInRange) {
  struct Case {
    int a, b, expected;
  };
  // In the first row a + b is 4100000000, past INT_MAX, so a formula such as (a % b + b) % b would
  // overflow.
  const Case cases[] = {
      {2000000000, 2100000000, 2000000000},
      {-2000000000, 2100000000, 100000000},
      {INT_MAX, INT_MAX, 0},
      {INT_MAX - 1, INT_MAX, INT_MAX - 1},
      {INT_MIN, INT_MAX, INT_MAX - 1},  // INT_MIN = -INT_MAX - 1
      {INT_MIN, 2, 0},
      {INT_MAX, 2, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::PositiveModulo(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

TEST(Numbers, IsNearlyEqual) {
  struct Case {
    double a, b, e;
    bool expected;
  };
  // The tolerance is relative, not absolute: 1 and -1 are 2 apart yet must differ at e = 5, while
  // -3 and -3.2 are 0.2 apart and match at e = 0.1. Zero matches only zero here, whatever e is,
  // and NaN does not match itself.
  const Case cases[] = {
      {1.0, 1.05, 0.1, true}, {1.05, 1.0, 0.1, true},  {1.0, -1.0, 5, false}, {1.0, 2.0, 0.1, false},
      {2.0, 1.0, 0.1, false}, {1.0, 2.0, 1.0, true},   {0.0, 0.0, 0, true},   {1.0, 0.0, 10, false},
      {0.0, 1.0, 10, false},  {-3.0, -3.2, 0.1, true}, {5.0, 5.0, 0, true},   {NAN, NAN, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::IsNearlyEqual(c.a, c.b, c.e), c.expected) << c.a << " " << c.b;
  EXPECT_TRUE(EndsInHostCheck([] { marl::IsNearlyEqual(1, 1, -0.5); }, "e >= 0"));
}

TEST(Numbers, Lerp) {
  EXPECT_FLOAT_EQ(marl::Lerp(2, 4, 0), 2);
  EXPECT_FLOAT_EQ(marl::Lerp(2, 4, 1), 4);
  EXPECT_FLOAT_EQ(marl::Lerp(2, 4, 0.25f), 2.5f);
  // The factor is not clamped: 2 + (4 - 2) * 2 = 6.
  EXPECT_FLOAT_EQ(marl::Lerp(2, 4, 2), 6);
}

}  // namespace
