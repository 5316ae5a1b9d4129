/*
 * Pins down how the start of a text is read as a single-precision number: the accepted forms,
 * where reading stops, rounding, and both ends of the range. Results are compared exactly and not
 * within a tolerance, as each text has one nearest single value.
 */
#include "text/leading_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace netloom {
namespace {

TEST(LeadingNumber, Table) {
  struct Case {
    std::string text;
    float expected;
  } cases[] = {
      {"24", 24},
      {"024", 24},
      {"24x", 24},
      {"24.0", 24},
      {" 24", 24},
      {"\t\n 24", 24},
      {".12", 0.12f},
      {"1A3", 1},
      {"-12", -12},
      {"+7", 7},
      {"-Unpublished-", 0},
      {"", 0},
      {"1E3", 1000},
      {"&HFFFF", -1},
      {"&hff", 255},
      {"&B101", 5},
      {"&O17", 15},
      {"&Q17", 15},
      {"&17", 15},
      {"&H", 0},
      {"&", 0},
      {"&H10000", 0},
      {"&18", 1},
      {"1e", 1},
      {"2.5D2", 250},
      {"2.5d-1", 0.25f},
      {"6 1", 6},
      {".", 0},
      {"-.5", -0.5f},
      {"1.2.3", 1.2f},
      {"E5", 0},
      {"x24", 0},
      {"&H7FFF", 32767},
      {"&H8000", -32768},
      {"1E+2", 100},
      {"0.000", 0},
      {"12345678", 12345678},
      {"16777217", 16777216},
      {"\r24", 0},
  };
  // The quotes make leading blanks and empty texts visible in a failure message. "16777217" lies
  // midway between two singles and is expected to round to the even one, 16777216.
  for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.expected) << "'" << c.text << "'";
}

TEST(LeadingNumber, RoundsOnceToTheNearestSingleValue) {
  // 1.00000005960464477539 lies exactly between two singles; a hair above
  // must round up, which rounding through double first would lose.
  EXPECT_EQ(leadingNumber("1.000000059604644775390625001"), std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(leadingNumber("0.1"), 0.1f);
  EXPECT_EQ(leadingNumber("3.4028235e38"), std::numeric_limits<float>::max());
}

TEST(LeadingNumber, BeyondTheSingleRange) {
  const float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(leadingNumber("1E39"), largest);
  EXPECT_EQ(leadingNumber("-1E39"), -largest);
  // The exponent has far more digits than an integer type holds, so this checks that it is capped
  // and does not wrap round.
  EXPECT_EQ(leadingNumber("1E99999999999999999999"), largest);
  EXPECT_EQ(leadingNumber("1E-50"), 0);
  EXPECT_EQ(leadingNumber("1E-99999999999999999"), 0);
  EXPECT_EQ(leadingNumber("1.4E-45"), std::numeric_limits<float>::denorm_min());
  // No exponent is written here; the count of digits alone must reveal the overflow.
  EXPECT_EQ(leadingNumber(std::string(400, '9')), largest);
  // The zeros behind the point are not stored but still shift the scale, down to -401.
  EXPECT_EQ(leadingNumber("0." + std::string(400, '0') + "1"), 0);
}

TEST(LeadingNumber, NeverReadsPastTheText) {
  const std::string digits = "123456";
  // The view ends after "12" while more digits follow in the same buffer, so reading too far would
  // change the result.
  EXPECT_EQ(leadingNumber(std::string_view(digits).substr(0, 2)), 12);
  const std::string exponent = "5E12";
  // The view is "5E": an exponent letter without digits counts as exponent 0.
  EXPECT_EQ(leadingNumber(std::string_view(exponent).substr(0, 2)), 5);
}

}  // namespace
}  // namespace netloom
