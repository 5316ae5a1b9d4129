/*
 * Rounds a clock reading to the second, then prints it in month-first order; the rounding comes
 * first because the printing leaves the hundredths out.
 */
#include "routing/header_time.h"

#include <cstdio>

namespace netloom {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

}  // namespace

LocalTime roundToSecond(const LocalTime& reading) {
  LocalTime t = reading;
  bool roundUp = t.hundredths >= 50;
  t.hundredths = 0;
  if (!roundUp) return t;
  // A unit that overflows restarts and passes one on; the first that does not ends the carry, so
  // 10:59:59.50 gives 11:00:00 with the date untouched.
  if (++t.second < 60) return t;
  t.second = 0;
  if (++t.minute < 60) return t;
  t.minute = 0;
  if (++t.hour < 24) return t;
  t.hour = 0;
  if (++t.day <= daysInMonth(t.year, t.month)) return t;
  t.day = 1;
  if (++t.month <= 12) return t;
  t.month = 1;
  ++t.year;
  return t;
}

std::string headerTimestamp(const LocalTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace netloom
