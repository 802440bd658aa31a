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
};

}  // namespace Kestrune::Zentavo
