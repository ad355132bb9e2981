/*
 * Tests the helpers that turn Lua arguments into OpenGL values: enum names, bit strings, masks,
 * numbers, tables and matrices, plus the errors raised for bad arguments. Each test works directly
 * on the stack of a fresh Lua state, mostly by evaluating an expression with Push and passing the
 * resulting index to a helper. Arrays returned by the readers belong to the caller and are
 * released with std::free.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "marl/glbind/GlArgs.h"
#include "marl/glbind/GlConstants.h"

namespace {

using marl::kGlUnknownName;

class GlArgs : public ::testing::Test {
 protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
  }
  void TearDown() override { lua_close(L); }

  // Leaves the value of `expression` on the stack and returns its index.
  int Push(const std::string& expression) {
    std::string chunk = "return " + expression;
    EXPECT_EQ(0, luaL_dostring(L, chunk.c_str())) << lua_tostring(L, -1);
    return lua_gettop(L);
  }

  lua_State* L = nullptr;
};

// Errors report the arguments as the script passed them, so reading a number as a
// name must not turn it into text.
TEST_F(GlArgs, ParsingANumberLeavesItANumber) {
  const int index = Push("12345");
  EXPECT_EQ(kGlUnknownName, marl::ParseGlEnumArgument(L, index));
  EXPECT_EQ(LUA_TNUMBER, lua_type(L, index));
  // The stack height must not change either, or the indexes of later arguments counted from the
  // top would shift.
  EXPECT_EQ(index, lua_gettop(L));
}

TEST_F(GlArgs, ParseJoinsNamesAsTheAlgorithmSays) {
  struct Case {
    const char* text;
    int value;
  };
  // Values of recognised parts are ORed and unknown parts ignored: "LINE_LOOP,LINES" gives 2 | 1 =
  // 3. A joined result of 0 counts as unknown, yet "POINTS" alone must still give its real value
  // 0.
  const Case kCases[] = {
      {"TRIANGLES", GL_TRIANGLES},
      {"COLOR_BUFFER_BIT,DEPTH_BUFFER_BIT", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT},
      // No trimming: the part after ", " starts with a space.
      {"COLOR_BUFFER_BIT, DEPTH_BUFFER_BIT", GL_COLOR_BUFFER_BIT},
      // The only recognised part is worth 0.
      {"POINTS,NOT_A_NAME", kGlUnknownName},
      {"NOT_A_NAME,COLOR_BUFFER_BIT", GL_COLOR_BUFFER_BIT},
      {"LINE_LOOP,LINES", GL_LINE_LOOP | GL_LINES},
      {"COLOR_BUFFER_BIT,", GL_COLOR_BUFFER_BIT},
      {",COLOR_BUFFER_BIT", GL_COLOR_BUFFER_BIT},
      // After a comma the next character is not taken as a comma.
      {"CURRENT_BIT,,DEPTH_BUFFER_BIT", GL_CURRENT_BIT},
      {"POINTS", GL_POINTS},
      {"triangles", kGlUnknownName},
      {"", kGlUnknownName},
      {",", kGlUnknownName},
  };
  for (const Case& c : kCases) {
    lua_pushstring(L, c.text);
    EXPECT_EQ(c.value, marl::ParseGlEnumArgument(L, -1)) << c.text;
    lua_pop(L, 1);
  }
}

TEST_F(GlArgs, ParseRejectsNumbersAndNonStrings) {
  lua_pushnumber(L, GL_TEXTURE_2D);
  EXPECT_EQ(kGlUnknownName, marl::ParseGlEnumArgument(L, -1));
  lua_pushboolean(L, 1);
  EXPECT_EQ(kGlUnknownName, marl::ParseGlEnumArgument(L, -1));
  lua_newtable(L);
  EXPECT_EQ(kGlUnknownName, marl::ParseGlEnumArgument(L, -1));
  // One past the top is a valid index with nothing in it, which is how an argument the script left
  // out appears.
  EXPECT_EQ(kGlUnknownName, marl::ParseGlEnumArgument(L, lua_gettop(L) + 1));
}

TEST_F(GlArgs, BitStrings) {
  EXPECT_EQ(10, marl::BitStringToInt("1010"));
  EXPECT_EQ(0, marl::BitStringToInt("0"));
  EXPECT_EQ(0xF0F0, marl::BitStringToInt("1111000011110000"));
  EXPECT_EQ(1, marl::BitStringToInt("0000000000000000000000000000000000001"));
  // Forty ones are more than an int holds; the 32 bits that remain are all set, which reads as -1.
  EXPECT_EQ(-1, marl::BitStringToInt(std::string(40, '1').c_str()));
  EXPECT_STREQ("1111000011110000", marl::IntToBitString(0xF0F0));
  // Only the low 16 bits are printed: 0x30005 loses its 0x30000 and leaves 0x0005.
  EXPECT_STREQ("0000000000000101", marl::IntToBitString(0x30005));
  EXPECT_STREQ("1111111111111111", marl::IntToBitString(-1));
  EXPECT_TRUE(marl::IsBitString("0101", 4));
  for (const char* bad : {"", "10a", "1 0", "2", "-1"})
    EXPECT_FALSE(marl::IsBitString(bad, strlen(bad))) << bad;
  // The length of 3 includes the embedded NUL, so the check must not stop there. The literal is in
  // two pieces because "\01" would be read as a single octal escape.
  EXPECT_FALSE(
      marl::IsBitString("1\0"
                        "1",
                        3));
}

TEST_F(GlArgs, MasksAreNumbersOrBitStrings) {
  // The stack starts empty, so these five values get the indexes 1 to 5 used below. The string
  // '1010' is read in base 2 and the number 10 as it stands, so both give 10. '-1' is refused
  // although Lua itself could convert it to a number.
  Push("'1010'");
  Push("10");
  Push("'10x'");
  Push("true");
  Push("'-1'");
  EXPECT_TRUE(marl::IsGlMask(L, 1));
  EXPECT_EQ(10u, marl::GlMaskArg(L, 1));
  EXPECT_TRUE(marl::IsGlMask(L, 2));
  EXPECT_EQ(10u, marl::GlMaskArg(L, 2));
  EXPECT_FALSE(marl::IsGlMask(L, 3));
  EXPECT_FALSE(marl::IsGlMask(L, 4));
  EXPECT_FALSE(marl::IsGlMask(L, 5));
}

TEST_F(GlArgs, NumberConversionsAreDefinedForEveryDouble) {
  EXPECT_EQ(2, marl::NumberToInt(2.9));
  EXPECT_EQ(-2, marl::NumberToInt(-2.9));
  EXPECT_EQ(0, marl::NumberToInt(std::nan("")));
  // Signed conversion clamps at the ends of the int range, while the unsigned one below wraps.
  EXPECT_EQ(INT_MAX, marl::NumberToInt(1e20));
  EXPECT_EQ(INT_MIN, marl::NumberToInt(-1e20));
  EXPECT_EQ(0xFFFFFFFFu, marl::NumberToUnsigned(-1));
  // Wrapping is modulo 2^32 = 4294967296, so 5 remains here, and -1 above becomes 2^32 - 1.
  EXPECT_EQ(5u, marl::NumberToUnsigned(4294967296.0 + 5));
  EXPECT_EQ(3000000000u, marl::NumberToUnsigned(3e9));
  EXPECT_EQ(0u, marl::NumberToUnsigned(std::nan("")));
  // A double this large is a multiple of 2^32, so wrapping gives 0 too.
  EXPECT_EQ(0u, marl::NumberToUnsigned(1e30));
  EXPECT_EQ(0u, marl::NumberToUnsigned(-HUGE_VAL));
}

TEST_F(GlArgs, TableReadersConvertAndPad) {
  int t = Push("{1, 2.5, '3', 'x', true, -2.7, 257}");
  size_t n = 0;
  // The 10 asks for at least ten elements, but n still reports the seven in the table.
  double* d = marl::ReadGlTable<double>(L, t, 10, &n);
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(7u, n);
  // '3' converts to 3, 'x' and true become 0, and the last three zeros are padding.
  const double kDoubles[] = {1, 2.5, 3, 0, 0, -2.7, 257, 0, 0, 0};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(kDoubles[i], d[i]) << i;
  std::free(d);

  int* ints = marl::ReadGlTable<int>(L, t, 0, &n);
  ASSERT_NE(nullptr, ints);
  EXPECT_EQ(-2, ints[5]);
  EXPECT_EQ(2, ints[1]);
  std::free(ints);

  uint8_t* bytes = marl::ReadGlTable<uint8_t>(L, t, 0, &n);
  ASSERT_NE(nullptr, bytes);
  // Bytes keep the low 8 bits: 257 - 256 = 1, and -2.7 is first cut to -2, then 256 - 2 = 254.
  EXPECT_EQ(1, bytes[6]);
  EXPECT_EQ(254, bytes[5]);
  std::free(bytes);

  float* floats = marl::ReadGlTable<float>(L, t, 0, &n);
  ASSERT_NE(nullptr, floats);
  EXPECT_FLOAT_EQ(2.5f, floats[1]);
  std::free(floats);

  int b = Push("{true, false, 1, 'x'}");
  uint8_t* flags = marl::ReadGlBoolTable(L, b, 0, &n);
  ASSERT_NE(nullptr, flags);
  EXPECT_EQ(4u, n);
  // Only the boolean true sets a flag; the number 1 and the string, which Lua itself treats as
  // true, give 0.
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), (std::vector<int>(flags, flags + 4)));
  std::free(flags);
}

TEST_F(GlArgs, MatrixReaderTakesColumnsFromTheFirstRow) {
  int m = Push("{{1, 2, 3}, {4, 5}, {6, 7, 8, 9}}");
  ASSERT_TRUE(marl::IsGlRowTable(L, m));
  size_t rows = 0;
  size_t columns = 0;
  double* v = marl::ReadGlMatrix<double>(L, m, 0, &rows, &columns);
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(3u, rows);
  EXPECT_EQ(3u, columns);
  // Rows follow one another with three columns each: the short second row is padded with 0 and the
  // 9 of the third is dropped.
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 0, 6, 7, 8}), (std::vector<double>(v, v + 9)));
  std::free(v);

  for (const char* not_rows : {"{1, {2}}", "{{1}, 2}", "{}", "5", "'x'"}) {
    EXPECT_FALSE(marl::IsGlRowTable(L, Push(not_rows))) << not_rows;
  }
}

TEST_F(GlArgs, AllocationRefusesAbsurdSizes) {
  // 2^40 elements of 8 bytes are 2^43 bytes, which a 64-bit size_t can still express, so this is
  // refused for its size and not for overflow.
  void* p = marl::AllocGlArray(size_t{1} << 40, 8);
  EXPECT_EQ(nullptr, p);
  void* q = marl::AllocGlArray(0, 8);
  // An empty array is still a real pointer, so a null result means failure and nothing else.
  EXPECT_NE(nullptr, q);
  std::free(q);
}

int RaiseArgument(lua_State* L) { return marl::GlArgumentError(L, "Accum"); }
int RaiseString(lua_State* L) { return marl::GlStringArgumentError(L, "Accum"); }

TEST_F(GlArgs, ErrorsNameTheFunction) {
  lua_pushcfunction(L, RaiseArgument);
  // The helpers raise a Lua error, so they have to run inside a protected call.
  ASSERT_NE(0, lua_pcall(L, 0, 0, 0));
  EXPECT_STREQ("incorrect argument to function 'gl.Accum'", lua_tostring(L, -1));
  lua_pushcfunction(L, RaiseString);
  ASSERT_NE(0, lua_pcall(L, 0, 0, 0));
  EXPECT_STREQ("incorrect string argument to function 'gl.Accum'", lua_tostring(L, -1));
}

}  // namespace
