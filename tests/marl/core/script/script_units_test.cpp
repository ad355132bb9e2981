// Script values turned into what the library draws with.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "marl/core/script/ScriptUnits.h"

namespace {

TEST(ScriptUnits, ColoursAreClampedToZeroToOneAndNanIsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float r, g, b;
    std::optional<float> a;
    vesk::Color expected;
  };
  // A missing alpha means opaque, but a given NaN alpha becomes 0 like any other channel.
  // Infinities go to the nearer end: inf gives 1 and -inf gives 0.
  const Case cases[] = {
      {0.25f, 0.5f, 0.75f, std::nullopt, vesk::Color(0.25f, 0.5f, 0.75f, 1)},
      {0, 1, 0, 0.5f, vesk::Color(0, 1, 0, 0.5f)},
      {2, -1, inf, -inf, vesk::Color(1, 0, 1, 0)},
      {nan, nan, 1, nan, vesk::Color(0, 0, 1, 0)},
  };
  for (const Case& c : cases) {
    // The values are printed on failure because the inputs alone would not show which channel went
    // wrong.
    vesk::Color got = marl::ToColor(c.r, c.g, c.b, c.a);
    EXPECT_EQ(got, c.expected) << c.r << " " << c.g << " " << c.b << " -> " << got.red << " " << got.green
                               << " " << got.blue << " " << got.alpha;
  }
}

}  // namespace
