/*
 * Checks the table kGlConstants and the two searches over it, LookupGlConstant from name to value
 * and GlConstantName from value to name. The values are compared with those of the system headers,
 * and a final count ties the compared lists to the size of the table. Order matters as well,
 * because several names share a value and the first entry decides which name is returned.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "marl/glbind/GlConstants.h"
#include "tests/marl/glbind/HeaderConstants.h"

namespace {

using marl::GlConstantName;
using marl::kGlConstants;
using marl::kGlConstantTableSize;
using marl::LookupGlConstant;

// Counts up to the first entry with a null name, so the table must have such an entry or the loop
// would run past its end.
size_t NamedEntries() {
  size_t n = 0;
  while (kGlConstants[n].name != nullptr) ++n;
  return n;
}

TEST(GlConstants, TableHas587EntriesEndingEmpty) {
  EXPECT_EQ(587u, kGlConstantTableSize);
  // Equal only if the first null name is in the last slot: 586 names and one end entry.
  EXPECT_EQ(kGlConstantTableSize - 1, NamedEntries());
  EXPECT_EQ(nullptr, kGlConstants[kGlConstantTableSize - 1].name);
  EXPECT_EQ(0, kGlConstants[kGlConstantTableSize - 1].value);
}

TEST(GlConstants, NamesAreUniqueAndWithoutPrefix) {
  std::set<std::string> seen;
  for (size_t i = 0; i < NamedEntries(); ++i) {
    std::string name = kGlConstants[i].name;
    // insert reports false in second when the name was already there, which exposes duplicates.
    EXPECT_TRUE(seen.insert(name).second) << name;
    EXPECT_NE(0u, name.size());
    EXPECT_NE(0, name.compare(0, 3, "GL_")) << name;
  }
}

TEST(GlConstants, ValuesMatchTheSystemHeaders) {
  for (const HeaderConstant& h : kHeaderConstants) {
    int value = LookupGlConstant(h.name, std::strlen(h.name));
    // Both sides are compared as 32-bit patterns, because a mask such as 0xFFFFFFFF comes back
    // from the lookup as the int -1.
    EXPECT_EQ(static_cast<uint32_t>(h.value), static_cast<uint32_t>(value)) << h.name;
  }
}

// Names the system headers lack under these spellings (the extension names of
// features that later became core, and two Windows extensions), and the one
// whose value later headers changed.
TEST(GlConstants, ExtensionNamesMatchTheirCoreValues) {
  const HeaderConstant kAliases[] = {
      {"COLOR_TABLE_FORMAT_EXT", GL_COLOR_TABLE_FORMAT},
      {"COLOR_TABLE_WIDTH_EXT", GL_COLOR_TABLE_WIDTH},
      {"COLOR_TABLE_RED_SIZE_EXT", GL_COLOR_TABLE_RED_SIZE},
      {"COLOR_TABLE_GREEN_SIZE_EXT", GL_COLOR_TABLE_GREEN_SIZE},
      {"COLOR_TABLE_BLUE_SIZE_EXT", GL_COLOR_TABLE_BLUE_SIZE},
      {"COLOR_TABLE_ALPHA_SIZE_EXT", GL_COLOR_TABLE_ALPHA_SIZE},
      {"COLOR_TABLE_LUMINANCE_SIZE_EXT", GL_COLOR_TABLE_LUMINANCE_SIZE},
      {"COLOR_TABLE_INTENSITY_SIZE_EXT", GL_COLOR_TABLE_INTENSITY_SIZE},
      {"DOUBLE_EXT", GL_DOUBLE},
      {"MAX_ELEMENTS_VERTICES_WIN", GL_MAX_ELEMENTS_VERTICES},
      {"MAX_ELEMENTS_INDICES_WIN", GL_MAX_ELEMENTS_INDICES},
      // Extension presence flags are defined as 1, like GL_EXT_bgra.
      {"WIN_swap_hint", GL_EXT_bgra},
      {"WIN_draw_range_elements", GL_EXT_bgra},
  };
  for (const HeaderConstant& h : kAliases) {
    EXPECT_EQ(h.value, LookupGlConstant(h.name, std::strlen(h.name))) << h.name;
  }
  // OpenGL 1.1 assigns 0xFFFFF; later headers widen it to every bit.
  int all_attrib_bits = LookupGlConstant("ALL_ATTRIB_BITS", 15);
  EXPECT_EQ(0xFFFFF, all_attrib_bits);
  // Requires only that the 20 bits of the table's value are all set in the header's, so it holds
  // for the narrow and the wide definition.
  EXPECT_EQ(static_cast<uint32_t>(all_attrib_bits),
            GL_ALL_ATTRIB_BITS & static_cast<uint32_t>(all_attrib_bits));
  // The 1 is ALL_ATTRIB_BITS, checked just above. A name added to the table without an entry in
  // one of the two lists makes this fail.
  EXPECT_EQ(NamedEntries(), std::size(kHeaderConstants) + std::size(kAliases) + 1);
}

TEST(GlConstants, OrderStartsAndEndsAsListed) {
  const char* kFirst[] = {"VERSION_1_1", "ACCUM", "LOAD", "RETURN", "MULT", "ADD", "NEVER"};
  for (size_t i = 0; i < std::size(kFirst); ++i) EXPECT_STREQ(kFirst[i], kGlConstants[i].name);
  const char* kLast[] = {"SCISSOR_BIT", "ALL_ATTRIB_BITS", "CLIENT_PIXEL_STORE_BIT",
                         "CLIENT_VERTEX_ARRAY_BIT", "CLIENT_ALL_ATTRIB_BITS"};
  size_t start = NamedEntries() - std::size(kLast);
  for (size_t i = 0; i < std::size(kLast); ++i) EXPECT_STREQ(kLast[i], kGlConstants[start + i].name);
  // The attribute bits are the 24 entries before the end.
  EXPECT_STREQ("CURRENT_BIT", kGlConstants[NamedEntries() - 24].name);
}

TEST(GlConstants, LookupIsExactAndCaseSensitive) {
  EXPECT_EQ(GL_TRIANGLES, LookupGlConstant("TRIANGLES", 9));
  EXPECT_EQ(GL_TRIANGLE_STRIP, LookupGlConstant("TRIANGLE_STRIP", 14));
  // Only the first `length` characters count.
  EXPECT_EQ(GL_LINE, LookupGlConstant("LINES", 4));
  EXPECT_EQ(marl::kGlUnknownName, LookupGlConstant("triangles", 9));
  EXPECT_EQ(marl::kGlUnknownName, LookupGlConstant("TRIANGLE", 8));
  EXPECT_EQ(marl::kGlUnknownName, LookupGlConstant("GL_TRIANGLES", 12));
  EXPECT_EQ(marl::kGlUnknownName, LookupGlConstant("", 0));
  // -1 is a genuine value here, so it cannot serve as the mark for an unknown name.
  EXPECT_EQ(-1, LookupGlConstant("CLIENT_ALL_ATTRIB_BITS", 22));
}

TEST(GlConstants, NameOfAValueIsItsFirstEntry) {
  struct Case {
    int value;
    const char* name;
  };
  // Several of these values are shared: 1 is also LINES, 0x100 also DEPTH_BUFFER_BIT and 0x4000
  // also COLOR_BUFFER_BIT. Moving entries in the table can therefore change the names returned.
  const Case kCases[] = {{0, "POINTS"},
                         {1, "VERSION_1_1"},
                         {0x100, "ACCUM"},
                         {0x4000, "LIGHT0"},
                         {0x1700, "MODELVIEW"},
                         {0x8074, "VERTEX_ARRAY"},
                         {0x80000, "SCISSOR_BIT"},
                         {-1, "CLIENT_ALL_ATTRIB_BITS"},
                         {0x0500, "INVALID_ENUM"}};
  for (const Case& c : kCases) EXPECT_STREQ(c.name, GlConstantName(c.value)) << c.value;
  EXPECT_EQ(nullptr, GlConstantName(0x1234567));
  // The unknown mark must not match any entry, or a failed lookup would be turned back into a
  // name.
  EXPECT_EQ(nullptr, GlConstantName(marl::kGlUnknownName));
}

}  // namespace
