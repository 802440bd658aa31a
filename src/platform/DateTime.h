#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The device's clock and time zone.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  static DeviceClock& Get();

  // Unix time in whole seconds.
  virtual int64_t NowUnixSeconds() const = 0;
  // Seconds to add to UTC to get the local time at that instant.
  virtual int UtcOffsetSeconds(int64_t unixSeconds) const = 0;
};

// A calendar date and time of day in the device's local time, tied to an instant.
struct DateTime {
  int64_t unixSeconds = 0;
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // 0 Sunday to 6 Saturday.
  int weekday = 4;

  static DateTime FromUnixLocal(int64_t unixSeconds);
  static DateTime NowLocal();
  // Local midnight of the same date.
  DateTime DatePart() const;
  // The fixed text form "yyyy-MM-dd HH:mm:ss" of the local time; Parse reads it back.
  std::string ToText() const;
  static std::optional<DateTime> Parse(std::string_view text);
  // The instant of a local calendar time (the earlier one when a clock change repeats it).
  static DateTime FromLocal(int year, int month, int day, int hour, int minute, int second);
  // The number of the local date, counted in days from 1970-01-01: consecutive dates differ by one
  // whatever the hours between their midnights.
  int64_t DayNumber() const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.unixSeconds == b.unixSeconds; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.unixSeconds <=> b.unixSeconds; }
};

}  // namespace Platform
