#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace Kestrune::Zentavo {

// Conversions between Unix time stamps (whole seconds) and local date-times.
class DateTimeHelper {
 public:
  static int64_t DateTimeToTimeStamp(const Platform::DateTime& dateTime) { return dateTime.unixSeconds; }
  static Platform::DateTime TimeStampToDateTime(int64_t timeStamp) {
    return Platform::DateTime::FromUnixLocal(timeStamp);
  }
  // The time stamp as the game and its server keep it, in 32 bits. It runs out on 2038-01-19 at
  // 03:14:07 UTC; from then on the value wraps, and the protocol needs wider stamps on both sides.
  static int32_t DateTimeToTimeStamp32(const Platform::DateTime& dateTime) {
    return static_cast<int32_t>(DateTimeToTimeStamp(dateTime));
  }
};

}  // namespace Kestrune::Zentavo
