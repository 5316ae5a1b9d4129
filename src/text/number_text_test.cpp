/*
 * Checks the display form of numbers, with and without the sign position, mainly at the points
 * where plain notation gives way to the exponent form.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace netloom {
namespace {

TEST(NumberText, Forms) {
  struct Case {
    float value;
    const char* expected;
  } cases[] = {
      {0, " 0"},
      {37, " 37"},
      {-5, "-5"},
      {1234567, " 1234567"},
      {10000000, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {0.5f, " .5"},
      {2.5f, " 2.5"},
      {0.0001234f, " .0001234"},
      {0.00001234f, " 1.234E-05"},
      {-0.5f, "-.5"},
      {100, " 100"},
      {9999999, " 9999999"},
      {0.12f, " .12"},
      {1.5e-10f, " 1.5E-10"},
      {3.402823e38f, " 3.402823E+38"},
      {1.2345678f, " 1.234568"},
      {-0.0f, " 0"},
  };
  // The neighbours 9999999 and 10000000, and .0001234 and 1.234E-05, mark the two switches of
  // notation.
  for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.expected) << c.value;
}

TEST(NumberText, BareFormDropsTheSignPosition) {
  EXPECT_EQ(bareNumberText(37), "37");
  // The minus goes with the sign position, so -5 and 5 read the same.
  EXPECT_EQ(bareNumberText(-5), "5");
  EXPECT_EQ(bareNumberText(0), "0");
  EXPECT_EQ(bareNumberText(0.5f), ".5");
}

}  // namespace
}  // namespace netloom
