#ifndef NETLOOM_ROUTING_HEADER_TIME_H_
#define NETLOOM_ROUTING_HEADER_TIME_H_

#include <string>

#include "platform/platform.h"

namespace netloom {

/// The clock reading rounded to the nearest second, carrying into the date:
/// 23:59:59.50 on 12-31-1994 gives 01-01-1995 00:00:00.
LocalTime roundToSecond(const LocalTime& reading);

/// "MM-DD-YYYY HH:MM:SS" of a rounded reading.
std::string headerTimestamp(const LocalTime& rounded);

}  // namespace netloom

#endif  // NETLOOM_ROUTING_HEADER_TIME_H_
