#include "marl/vesk/util/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToValidUtf8, KeepsValidTextAndReplacesEachBadByte) {
  struct Case {
    std::string text;
    std::string valid;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"\xFF\xFE bad", r + r + " bad"},
      {std::string("a\0b", 3), "a" + r + "b"},
      {"\x80x", r + "x"},                              // stray continuation byte
      {"\xC3", r},                                     // truncated at the end
      {"\xE2\x82x", r + r + "x"},                      // truncated in the middle
      {"\xC0\xAF", r + r},                             // overlong
      {"\xE0\x80\xAF", r + r + r},                     // overlong, three bytes
      {"\xED\xA0\x80", r + r + r},                     // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},             // above U+10FFFF
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},        // U+10FFFF itself
  };
  for (const Case& c : cases) EXPECT_EQ(vesk::ToValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
