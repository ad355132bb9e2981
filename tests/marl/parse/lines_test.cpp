/*
 * Checks the line and token helpers of the text parsers against small tables. ReadMeaningfulLine
 * takes lines from a stream until one has content, while the two tokenizers differ in whether
 * empty pieces survive. The number conversions accept bad text and give a value, but HexDigitValue
 * ends the process on a bad digit, so that case goes through EndsInHostCheck.
 */
#include "marl/parse/Lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/HostCheck.h"

using Tokens = std::vector<std::string>;

namespace {

TEST(ReadMeaningfulLine, SkipsCommentsAndBlankLinesAndCounts) {
  // The counter takes in skipped lines too: the header, the blank line and key=value make 3, then
  // a blank, a lone "#" and the last text make 6. The closing blank line makes 7, and reaching the
  // end of input adds nothing. Tabs inside a line stay; spaces, tabs and \r at its end go.
  std::istringstream in("# header\n\n  key=value   # note\r\n\t\r\n#\nlast\tline \t\r\n   \n");
  std::string line;
  int counter = 0;
  ASSERT_TRUE(marl::ReadMeaningfulLine(in, line, &counter));
  EXPECT_EQ(line, "key=value");
  EXPECT_EQ(counter, 3);
  ASSERT_TRUE(marl::ReadMeaningfulLine(in, line, &counter));
  EXPECT_EQ(line, "last\tline");
  EXPECT_EQ(counter, 6);
  EXPECT_FALSE(marl::ReadMeaningfulLine(in, line, &counter));
  EXPECT_EQ(counter, 7);
}

TEST(ReadMeaningfulLine, OnlyCommentsGivesFailedStream) {
  std::istringstream in("# a\n   # b\n\n");
  std::string line;
  EXPECT_FALSE(marl::ReadMeaningfulLine(in, line));
  std::istringstream empty("");
  EXPECT_FALSE(marl::ReadMeaningfulLine(empty, line));
}

TEST(ReadMeaningfulLine, LastLineWithoutNewlineAndHighBytes) {
  // Bytes above 127 are text, not blanks: the final \xa0, a no-break space in Latin-1, must not be
  // trimmed, nor the space before it. A last line without a newline still counts as read.
  std::istringstream in("\xc3\xa9t\xc3\xa9 \xa0");
  std::string line;
  ASSERT_TRUE(marl::ReadMeaningfulLine(in, line));
  EXPECT_EQ(line, "\xc3\xa9t\xc3\xa9 \xa0");
}

TEST(Tokenize, Table) {
  struct Case {
    const char* text;
    const char* delimiters;
    Tokens expected;
  };
  // Each character of the delimiters separates by itself, and empty pieces are dropped wherever
  // they fall. With no delimiters the whole text is one token.
  const Case cases[] = {
      {"a b c", " ", {"a", "b", "c"}},
      {"  a   b  ", " ", {"a", "b"}},
      {"", " ", {}},
      {"   ", " ", {}},
      {"/home/user//x/", "/", {"home", "user", "x"}},
      {"a=b", "=", {"a", "b"}},
      {"a=b=c", "=", {"a", "b", "c"}},
      {"=key", "=", {"key"}},
      {"a,b;c", ",;", {"a", "b", "c"}},
      {"no delimiter", "", {"no delimiter"}},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::Tokenize(c.text, c.delimiters), c.expected) << c.text;
}

TEST(TokenizeKeepEmpty, Table) {
  struct Case {
    const char* text;
    Tokens expected;
  };
  // Empty pieces at the start and in the middle are kept, but nothing is added after a final
  // delimiter: "a," gives one token, "a,," gives "a" and "", and "" gives none.
  const Case cases[] = {
      {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}},
      {"a,", {"a"}},       {"a,,", {"a", ""}},       {"", {}},
      {",", {""}},         {",,", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(marl::TokenizeKeepEmpty(c.text, ","), c.expected) << c.text;
}

TEST(Conversions, ToIntsAndToFloats) {
  // Reading stops at the first character that does not fit, so "7up" gives 7 and "x" gives 0.
  // Values beyond the range of int are held at its limits instead of wrapping round.
  EXPECT_EQ(marl::ToInts({"12", "-3", "x", "7up", "", "99999999999", "-99999999999"}),
            (std::vector<int>{12, -3, 0, 7, 0, INT_MAX, INT_MIN}));
  EXPECT_EQ(marl::ToFloats({"1.5", "-2", "abc", "1e3"}), (std::vector<float>{1.5f, -2.0f, 0.0f, 1000.0f}));
}

TEST(HexDigitValue, DigitsOfEitherCase) {
  const std::string digits = "0123456789abcdef";
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(marl::HexDigitValue(digits[i]), i);
    EXPECT_EQ(marl::HexDigitValue(static_cast<char>(toupper(digits[i]))), i);
  }
  // '\xff' is negative where char is signed, so it must be refused like the letters past f.
  for (char c : {'g', 'G', ' ', 'x', '\xff'}) {
    EXPECT_TRUE(testsupport::EndsInHostCheck([c] { marl::HexDigitValue(c); }, "0")) << c;
  }
}

}  // namespace
