/*
 * Each case rounds a reading and compares the printed result, so both functions are checked at
 * once.
 */
#include "routing/header_time.h"

#include <gtest/gtest.h>

namespace netloom {
namespace {

TEST(HeaderTime, RoundsToTheNearestSecondWithOneReading) {
  // Hundredths of 49 stay and 50 go up; the carries cross months and years, with 1996 and 2000 as
  // leap years and 1900 as none.
  struct Case {
    LocalTime reading;
    const char* expected;
  } cases[] = {
      {{1994, 3, 15, 21, 7, 33, 40}, "03-15-1994 21:07:33"},
      {{1994, 3, 15, 21, 7, 33, 50}, "03-15-1994 21:07:34"},
      {{1994, 12, 31, 23, 59, 59, 49}, "12-31-1994 23:59:59"},
      {{1994, 12, 31, 23, 59, 59, 50}, "01-01-1995 00:00:00"},
      {{1996, 2, 28, 23, 59, 59, 99}, "02-29-1996 00:00:00"},
      {{1900, 2, 28, 23, 59, 59, 99}, "03-01-1900 00:00:00"},
      {{2000, 2, 29, 23, 59, 59, 50}, "03-01-2000 00:00:00"},
      {{1994, 4, 30, 23, 59, 59, 50}, "05-01-1994 00:00:00"},
      {{1994, 4, 30, 10, 59, 59, 50}, "04-30-1994 11:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(headerTimestamp(roundToSecond(c.reading)), c.expected) << c.expected;
  }
}

}  // namespace
}  // namespace netloom
