// Comparing colours in tests.
#pragma once

#include <gtest/gtest.h>

#include "marl/vesk/base/Color.h"

namespace widgettest {

// Compares the four channels with ==, without any tolerance. The failure message prints the actual
// colour first and the expected one second, so swapping the arguments leaves the verdict unchanged
// but makes the message misleading.
inline ::testing::AssertionResult SameColor(const vesk::Color& expected, const vesk::Color& actual) {
  if (expected.red == actual.red && expected.green == actual.green && expected.blue == actual.blue &&
      expected.alpha == actual.alpha) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.red << ", " << actual.green << ", " << actual.blue << ", " << actual.alpha
         << ") instead of (" << expected.red << ", " << expected.green << ", " << expected.blue << ", "
         << expected.alpha << ")";
}

}  // namespace widgettest
