// The fancy-text markup reader.
#include <gtest/gtest.h>

#include <string>

#include "ColorMatch.h"
#include "marl/vesk/base/Log.h"
#include "marl/vesk/widget/FancyTextMarkup.h"

namespace {

using widgettest::SameColor;

using vesk::kMarkupChar;
using vesk::kMarkupEnd;
using vesk::kMarkupError;
using vesk::MarkupReader;
using vesk::MarkupState;

// Two stand-ins for fonts: only their addresses matter to the reader.
alignas(8) char gFontA[8];
// This address is never resolved by ResolveOnlyA. It serves as the font of the base style and as
// an address that an F command must reject.
alignas(8) char gFontB[8];
vesk::Font* FontA() { return reinterpret_cast<vesk::Font*>(gFontA); }

// Returning null is how the resolver tells the reader that an address is not a font, which turns
// the tag into an error.
vesk::Font* ResolveOnlyA(uintptr_t address) {
  return address == reinterpret_cast<uintptr_t>(gFontA) ? FontA() : nullptr;
}

// The same byte opens and closes a tag. It stays in a literal of its own because a hex escape
// takes in every hex digit after it, so "\x01B" would be a single character.
std::string Tag(const std::string& commands) { return "\x01" + commands + "\x01"; }

// The address is written as bare lowercase digits without a prefix, the form the F command reads.
// The cast to unsigned long long matches %llx whatever the width of a pointer.
std::string Hex(const void* pointer) {
  return vesk::Format("%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
}

// The starting values differ from those the tests set, so a command that was ignored shows up. A
// lost J command, for example, would leave 0.5, which no test expects.
MarkupState Base() {
  MarkupState state;
  state.style = vesk::TextStyle(vesk::kBlack, 0.025f, reinterpret_cast<vesk::Font*>(gFontB), 0);
  state.horz_justify = 0.5f;
  return state;
}

// Reads the first character of the text.
struct FirstRead {
  // This has no default value; ReadFirst assigns it before returning.
  vesk::MarkupResult result;
  char ch = 0;
  bool changed = false;
  MarkupState state = Base();
  size_t pos = 0;
};

FirstRead ReadFirst(const std::string& text) {
  FirstRead read;
  MarkupReader reader(text, 0.025f, ResolveOnlyA);
  // Read advances the position and updates the state in place, so one call leaves everything the
  // tests inspect in the returned struct.
  read.result = reader.Read(&read.pos, &read.state, &read.ch, &read.changed);
  return read;
}

TEST(MarkupTest, PlainCharactersLeaveTheStyleAlone) {
  FirstRead read = ReadFirst("ab");
  EXPECT_EQ(kMarkupChar, read.result);
  EXPECT_EQ('a', read.ch);
  EXPECT_FALSE(read.changed);
  EXPECT_EQ(1u, read.pos);
  EXPECT_EQ(0, read.state.style.flags);
}

TEST(MarkupTest, FlagsAreSetAndClearedAndTagsReadTogether) {
  // Both tags are consumed by one Read: the first sets three flags, the second clears italic, and
  // bold and underline remain when x is returned.
  FirstRead read = ReadFirst(Tag("BIU") + Tag("/I") + "x");
  EXPECT_EQ(kMarkupChar, read.result);
  EXPECT_EQ('x', read.ch);
  EXPECT_TRUE(read.changed);
  EXPECT_EQ(vesk::kTextBold | vesk::kTextUnderline, read.state.style.flags);
}

TEST(MarkupTest, ColoursTakeSixOrEightLowercaseDigits) {
  // Six digits give red, green and blue, and alpha is then fully opaque.
  FirstRead green = ReadFirst(Tag("C00ff00") + "g");
  ASSERT_EQ(kMarkupChar, green.result);
  EXPECT_TRUE(SameColor(vesk::Color(0, 1, 0, 1), green.state.style.color));

  FirstRead translucent = ReadFirst(Tag("C00ff0080") + "g");
  ASSERT_EQ(kMarkupChar, translucent.result);
  // The fourth pair is alpha: hex 80 is 128 out of 255.
  EXPECT_FLOAT_EQ(128 / 255.0f, translucent.state.style.color.alpha);
  EXPECT_FLOAT_EQ(1, translucent.state.style.color.green);

  // Opaque white, as the host's texts start.
  FirstRead white = ReadFirst(Tag("Cffffffff") + "w");
  ASSERT_EQ(kMarkupChar, white.result);
  EXPECT_TRUE(SameColor(vesk::kWhite, white.state.style.color));

  // A command letter may follow the digits directly.
  FirstRead then_bold = ReadFirst(Tag("Cff0000B") + "r");
  ASSERT_EQ(kMarkupChar, then_bold.result);
  // Only lowercase letters count as digits, so the capital B ends the run after six and is read as
  // the bold command.
  EXPECT_TRUE(SameColor(vesk::Color(1, 0, 0, 1), then_bold.state.style.color));
  EXPECT_EQ(vesk::kTextBold, then_bold.state.style.flags);
}

TEST(MarkupTest, NumbersScaleTheSizeAndSetTheJustification) {
  // S is a factor on the base size, 2 * 0.025 = 0.05, while J sets the justification itself. No
  // separator is needed between the commands.
  FirstRead read = ReadFirst(Tag("S2J1") + "x");
  ASSERT_EQ(kMarkupChar, read.result);
  EXPECT_FLOAT_EQ(0.05f, read.state.style.size);
  EXPECT_FLOAT_EQ(1, read.state.horz_justify);
  // A number may start with its decimal point, as .25 does.
  FirstRead half = ReadFirst(Tag("S0.5J.25") + "x");
  ASSERT_EQ(kMarkupChar, half.result);
  EXPECT_FLOAT_EQ(0.0125f, half.state.style.size);
  EXPECT_FLOAT_EQ(0.25f, half.state.horz_justify);
}

TEST(MarkupTest, JustificationIsClampedToTheLine) {
  struct Case {
    std::string number;
    float expected;
  };
  // Numbers above 1 are cut to 1 rather than refused, even one of 31 digits that no integer type
  // here could hold.
  const Case kCases[] = {
      {"0", 0}, {".75", 0.75f}, {"1", 1}, {"1.5", 1}, {"99999999999", 1}, {"3" + std::string(30, '0'), 1},
  };
  for (const Case& c : kCases) {
    FirstRead read = ReadFirst(Tag("J" + c.number) + "x");
    ASSERT_EQ(kMarkupChar, read.result) << c.number;
    EXPECT_FLOAT_EQ(c.expected, read.state.horz_justify) << c.number;
  }
}

TEST(MarkupTest, FontsMustBeLive) {
  FirstRead live = ReadFirst(Tag("F" + Hex(gFontA)) + "x");
  ASSERT_EQ(kMarkupChar, live.result);
  EXPECT_EQ(FontA(), live.state.style.font);
  // Any other address, none, or more digits than a pointer holds is an error.
  EXPECT_EQ(kMarkupError, ReadFirst(Tag("F" + Hex(gFontB)) + "x").result);
  EXPECT_EQ(kMarkupError, ReadFirst(Tag("F") + "x").result);
  // A 1 and sixteen zeros are 17 hex digits, one more than 64 bits hold. Dropping the overflow
  // would turn the address into zero.
  EXPECT_EQ(kMarkupError, ReadFirst(Tag("F1" + std::string(16, '0')) + "x").result);
  // The digits are well formed here, but the resolver does not know the address.
  EXPECT_EQ(kMarkupError, ReadFirst(Tag("Fdeadbeef") + "x").result);
}

TEST(MarkupTest, MalformedTagsAreErrors) {
  // A leading zero is fine before a decimal point, as in S0.5 above, but not before another digit,
  // as in S01.
  const char* const kBad[] = {
      "C00ff0",      // five digits
      "C00ff00f",    // seven digits
      "C00ff000ff",  // nine digits
      "C00FF00",     // uppercase digits end the run after two
      "C",           // no digits
      "/X",          // only B, I and U can be cleared
      "/",           // nothing to clear
      "X",           // unknown command
      "J",           // no number
      "J1.2.3",      // not a number
      "S",           // no number
      "S01",         // not a number either
  };
  for (const char* commands : kBad) {
    // The x after the tag makes sure that the error comes from the commands and not from the text
    // running out.
    EXPECT_EQ(kMarkupError, ReadFirst(Tag(commands) + "x").result) << commands;
  }
  // A tag left open.
  EXPECT_EQ(kMarkupError, ReadFirst("\x01"
                                    "B")
                              .result);
}

TEST(MarkupTest, TagsAtTheEndStillApply) {
  FirstRead read = ReadFirst(Tag("B"));
  // There is no character to return, yet the flag and the changed marker are already set, so a
  // caller must look at the state even at the end.
  EXPECT_EQ(kMarkupEnd, read.result);
  EXPECT_TRUE(read.changed);
  EXPECT_EQ(vesk::kTextBold, read.state.style.flags);
  EXPECT_EQ(kMarkupEnd, ReadFirst("").result);
}

TEST(MarkupTest, AnEmptyTagChangesNothingButIsRead) {
  FirstRead read = ReadFirst(Tag("") + "x");
  EXPECT_EQ(kMarkupChar, read.result);
  EXPECT_EQ('x', read.ch);
  // Two marker bytes and the x make three.
  EXPECT_EQ(3u, read.pos);
}

}  // namespace
