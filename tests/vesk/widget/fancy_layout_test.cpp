// Line breaking and run splitting of fancy text with a measure of 10 pixels per
// character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marl/vesk/widget/FancyTextLayout.h"

namespace {

using vesk::MarkupReader;
using vesk::MarkupState;

vesk::Font* NoFont(uintptr_t) { return nullptr; }

int TenPixels(const vesk::TextStyle&, char, bool, bool) { return 10; }

// Characters twice as wide while bold.
int BoldIsWide(const vesk::TextStyle& style, char, bool, bool) {
  return style.flags & vesk::kTextBold ? 20 : 10;
}

std::string Tag(const std::string& commands) { return "\x01" + commands + "\x01"; }

std::string Break(const std::string& text, int width, const vesk::CharMeasure& measure = TenPixels) {
  std::string result;
  EXPECT_TRUE(
      vesk::AddSoftReturns(MarkupReader(text, 0.025f, NoFont), MarkupState(), width, measure, &result));
  return result;
}

TEST(SoftReturnsTest, BreaksAsTheTextAsks) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const Case kCases[] = {
      // Fits: unchanged, newlines kept.
      {"hello world", 200, "hello world"},
      {"a\n\nb", 200, "a\n\nb"},
      // The first word, the space and one more letter fit: the break is at the space,
      // which is dropped.
      {"hello world", 70, "hello\nworld"},
      // The break is at the last space that was reached; the spaces after it go.
      {"hello   world", 70, "hello  \nworld"},
      {"hello   world", 55, "hello\nworld"},
      // No space: the last hyphen point, with "-" appended.
      {"abcdefgh", 55, "abcd-\nefgh"},
      // No room for a hyphen either: before the character that overflows.
      {"abc", 15, "a\nb\nc"},
      // Not even one character fits: one per line all the same, each line ended.
      {"ab", 5, "a\nb\n"},
      // A break inside the second line.
      {"aa bb cc", 50, "aa bb\ncc"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.expected, Break(c.text, c.width)) << c.text << " in " << c.width;
}

TEST(SoftReturnsTest, MarkupIsCopiedAndMeasuredInItsStyle) {
  // Bold letters (and hyphens) are 20 wide: after "ab" and a bold "c" no bold hyphen
  // fits, so the first line ends at the hyphen point after "b"; the tag starts the
  // second line, which breaks at its space.
  std::string text = "ab" + Tag("B") + "cd ef";
  EXPECT_EQ("ab-\n" + Tag("B") + "cd\nef", Break(text, 50, BoldIsWide));
  // A break before a tagged character carries the tag to the next line.
  std::string tagged = "a" + Tag("B") + "b";
  EXPECT_EQ("a\n" + Tag("B") + "b", Break(tagged, 15));
}

TEST(SoftReturnsTest, MarkupErrorsFail) {
  std::string result;
  EXPECT_FALSE(vesk::AddSoftReturns(MarkupReader("ab" + Tag("Q") + "c", 0.025f, NoFont), MarkupState(), 100,
                                    TenPixels, &result));
}

std::vector<vesk::TextLine> Split(const std::string& text) {
  std::vector<vesk::TextLine> lines;
  EXPECT_TRUE(vesk::SplitIntoRuns(MarkupReader(text, 0.025f, NoFont), MarkupState(), &lines));
  return lines;
}

TEST(RunsTest, EmptyLinesKeepOneEmptyRun) {
  std::vector<vesk::TextLine> lines = Split("a\n\nb");
  ASSERT_EQ(3u, lines.size());
  ASSERT_EQ(1u, lines[1].runs.size());
  EXPECT_EQ("", lines[1].runs[0].text);
  EXPECT_EQ("a", lines[0].runs[0].text);
  EXPECT_EQ("b", lines[2].runs[0].text);
}

TEST(RunsTest, StyleChangesCloseRuns) {
  std::vector<vesk::TextLine> lines = Split("ab" + Tag("B") + "cd\nef" + Tag("/B") + Tag("U"));
  ASSERT_EQ(2u, lines.size());
  ASSERT_EQ(2u, lines[0].runs.size());
  EXPECT_EQ("ab", lines[0].runs[0].text);
  EXPECT_EQ(0, lines[0].runs[0].style.flags);
  EXPECT_EQ("cd", lines[0].runs[1].text);
  EXPECT_EQ(vesk::kTextBold, lines[0].runs[1].style.flags);
  // The style carries into the next line; the closing tags leave an empty last run.
  ASSERT_EQ(2u, lines[1].runs.size());
  EXPECT_EQ("ef", lines[1].runs[0].text);
  EXPECT_EQ(vesk::kTextBold, lines[1].runs[0].style.flags);
  EXPECT_EQ("", lines[1].runs[1].text);
  EXPECT_EQ(vesk::kTextUnderline, lines[1].runs[1].style.flags);
}

TEST(RunsTest, JustificationIsTheOneAtTheFirstCharacter) {
  std::vector<vesk::TextLine> lines = Split("ab" + Tag("J1") + "c\nd\n" + Tag("J0") + "e");
  ASSERT_EQ(3u, lines.size());
  EXPECT_FLOAT_EQ(0.5f, lines[0].horz_justify);
  EXPECT_FLOAT_EQ(1, lines[1].horz_justify);
  EXPECT_FLOAT_EQ(0, lines[2].horz_justify);
}

}  // namespace
