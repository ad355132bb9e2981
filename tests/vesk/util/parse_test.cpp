/*
 * Exercises the string parsers in their two forms. The checked form takes a result pointer and
 * returns whether the text was accepted; the other returns the value itself and ends the process
 * on bad text, so its failures run in a child process and are judged by exit code and output.
 * Tables of texts drive the larger tests, and the text is streamed into the failure message so
 * that a failing row can be found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "marl/vesk/util/Parse.h"
#include "tests/support/ChildProcess.h"

namespace {

TEST(Parse, Bool) {
  bool value = false;
  EXPECT_TRUE(vesk::ToBool("true", &value));
  EXPECT_TRUE(value);
  EXPECT_TRUE(vesk::ToBool("false", &value));
  EXPECT_FALSE(value);
  for (const char* bad : {"", "True", "1", "yes", "true ", " false"}) {
    // Set back to true for each text, so a parser that wrote false before failing would be caught.
    value = true;
    EXPECT_FALSE(vesk::ToBool(bad, &value)) << bad;
    EXPECT_TRUE(value) << "result untouched on failure";
  }
}

// One row for ToInt. The value is compared only when ok is true; in failing rows it is a filler.
struct IntCase {
  const char* text;
  int base;
  bool leading_zeros;
  bool ok;
  int value;
};

TEST(Parse, Int) {
  // The limits come in pairs: 2147483647 passes and 2147483648 fails, and likewise one step past
  // INT32_MIN. "007" depends on the leading_zeros flag, while "-0" and "-05" fail even with it
  // set.
  const IntCase cases[] = {
      {"ff", 16, false, true, 255},          {"FF", 16, false, true, 255},
      {"0x10", 16, false, false, 0},         {"-12", 10, false, true, -12},
      {"-0", 10, true, false, 0},            {"-05", 10, true, false, 0},
      {"007", 10, false, false, 0},          {"007", 10, true, true, 7},
      {"0", 10, false, true, 0},             {"2147483647", 10, false, true, 2147483647},
      {"2147483648", 10, false, false, 0},   {"-2147483648", 10, false, true, INT32_MIN},
      {"-2147483649", 10, false, false, 0},  {"99999999999999999999", 10, false, false, 0},
      {"", 10, false, false, 0},             {"-", 10, false, false, 0},
      {"+5", 10, false, false, 0},           {" 5", 10, false, false, 0},
      {"5 ", 10, false, false, 0},           {"12a", 10, false, false, 0},
      {"z", 36, false, true, 35},            {"101", 2, false, true, 5},
      {"2", 2, false, false, 0},
  };
  for (const IntCase& c : cases) {
    // No row expects -999, so finding it afterwards shows that a failed call wrote nothing.
    int value = -999;
    EXPECT_EQ(vesk::ToInt(c.text, &value, c.base, c.leading_zeros), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_EQ(value, -999) << c.text;
    }
  }
}

// Both ends of the 16-bit range pass and the next number beyond each fails, so the value must not
// be narrowed silently.
TEST(Parse, ShortRange) {
  short value = 0;
  EXPECT_TRUE(vesk::ToShort("32767", &value, 10, false));
  EXPECT_EQ(value, 32767);
  EXPECT_TRUE(vesk::ToShort("-32768", &value, 10, false));
  EXPECT_EQ(value, -32768);
  EXPECT_FALSE(vesk::ToShort("32768", &value, 10, false));
  EXPECT_FALSE(vesk::ToShort("-32769", &value, 10, false));
}

TEST(Parse, Char) {
  struct Case {
    std::string text;
    bool ok;
    char value;
  };
  // Two notations are accepted: one character between single quotes, taken literally even if it is
  // a quote or backslash, and a decimal code from 0 to 255. Thus "65" and "'A'" give the same
  // result.
  const Case cases[] = {
      {"'A'", true, 'A'}, {"65", true, 'A'},   {"256", false, 0},   {"'''", true, '\''},
      {"'\\'", true, '\\'}, {"'\n'", true, '\n'}, {"'\t'", true, '\t'}, {"0", true, '\0'},
      {"255", true, '\xff'}, {"-1", false, 0},  {"'AB'", false, 0},  {"''", false, 0},
  };
  for (const Case& c : cases) {
    char value = 'z';
    EXPECT_EQ(vesk::ToChar(c.text, &value, false), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  char value = 0;
  EXPECT_FALSE(vesk::ToChar("065", &value, false));
  EXPECT_TRUE(vesk::ToChar("065", &value, true));
  EXPECT_EQ(value, 'A');
}

TEST(Parse, Float64AndFloat) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // The accepted values are sums of powers of two, so they are exact in both float and double and
  // can be compared with EXPECT_EQ.
  const Case cases[] = {
      {".5", true, 0.5},   {"05", false, 0},   {"1e5", false, 0},  {"-0", false, 0},
      {"-0.0", false, 0},  {"1.", true, 1.0},  {"0", true, 0.0},   {"0.25", true, 0.25},
      {"-2.5", true, -2.5}, {"", false, 0},    {"-", false, 0},    {".", false, 0},
      {"1.2.3", false, 0}, {"+1", false, 0},   {" 1", false, 0},   {"inf", false, 0},
      {"nan", false, 0},   {"-.5", true, -0.5},
  };
  for (const Case& c : cases) {
    double value = 99;
    EXPECT_EQ(vesk::ToFloat64(c.text, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    float single = 99;
    EXPECT_EQ(vesk::ToFloat(c.text, &single), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(single, static_cast<float>(c.value)) << c.text;
    }
  }
  // A 1 with 400 zeros exceeds the largest double, about 1.8e308. With 50 zeros it fits a double
  // but not a float, whose limit is about 3.4e38.
  double huge = 0;
  EXPECT_FALSE(vesk::ToFloat64("1" + std::string(400, '0'), &huge));
  float single = 0;
  EXPECT_TRUE(vesk::ToFloat64("1" + std::string(50, '0'), &huge));
  EXPECT_FALSE(vesk::ToFloat("1" + std::string(50, '0'), &single)) << "too large for a float";
}

TEST(Parse, Pointer) {
  void* value = nullptr;
  EXPECT_TRUE(vesk::ToPointer("1a2B", &value));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(value), 0x1A2Bu);
  EXPECT_TRUE(vesk::ToPointer("", &value));
  EXPECT_EQ(value, nullptr);
  EXPECT_TRUE(vesk::ToPointer("123456789", &value)) << "9 digits fit a 64-bit pointer";
  EXPECT_EQ(reinterpret_cast<uintptr_t>(value), 0x123456789u);
  // Sixteen hex digits fill 64 bits exactly; the first bad text below has seventeen and must fail
  // rather than wrap.
  EXPECT_TRUE(vesk::ToPointer("ffffffffffffffff", &value));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(value), UINTPTR_MAX);
  for (const char* bad : {"1ffffffffffffffff", "0x10", "-1", "g", " 1", "1 "}) {
    EXPECT_FALSE(vesk::ToPointer(bad, &value)) << bad;
  }
}

TEST(Parse, FatalFormsEndWithTheirCheckText) {
  struct Case {
    std::function<void()> call;
    const char* check;
  };
  const Case cases[] = {
      {[] { vesk::ToBool("yes"); }, "ToBool(s, &result)."},
      {[] { vesk::ToChar("300"); }, "ToChar(s, &result, true)."},
      {[] { vesk::ToInt("x", 10); }, "ToInt(s, &result, base, true)."},
      {[] { vesk::ToPointer("zz"); }, "ToPointer(s, &result)."},
  };
  for (const Case& c : cases) {
    // The call ends its process, so it needs a child to keep the test program alive.
    auto child = testsupport::RunInChild(c.call);
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.exit_code, 255);
    EXPECT_NE(child.out.find(std::string("\n\n") + c.check + "\n"), std::string::npos) << child.out;
    EXPECT_NE(child.out.find("Parse.cpp:"), std::string::npos) << child.out;
  }
  // Good text comes back as the return value. Leading zeros are accepted here, in line with the
  // true in the check text above.
  EXPECT_EQ(vesk::ToInt("007", 10), 7);
  EXPECT_EQ(vesk::ToChar("'x'"), 'x');
  EXPECT_TRUE(vesk::ToBool("true"));
}

}  // namespace
