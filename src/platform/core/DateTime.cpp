/*
 * Converts between Unix seconds and local calendar fields through a count of days since
 * 1970-01-01, with the UTC offset from the device clock. Parse and DatePart go through FromLocal,
 * which finds the Unix seconds and leaves FromUnixLocal to fill the fields.
 */
#include "platform/DateTime.h"

#include <cstdio>

namespace Platform {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, so January and February count to the year before and a leap day
  // comes last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365; the last term keeps an era's final day,
  // 146096, in year 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Rounds down where C++ rounds towards zero: local second -1 falls on day -1, at second 86399.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

DateTime DateTime::FromUnixLocal(int64_t unixSeconds) {
  DateTime result;
  result.unixSeconds = unixSeconds;
  const int64_t local = unixSeconds + DeviceClock::Get().UtcOffsetSeconds(unixSeconds);
  const int64_t days = FloorDiv(local, 86400);
  const int64_t secondOfDay = local - days * 86400;
  CivilFromDays(days, result.year, result.month, result.day);
  result.hour = static_cast<int>(secondOfDay / 3600);
  result.minute = static_cast<int>(secondOfDay / 60 % 60);
  result.second = static_cast<int>(secondOfDay % 60);
  // Day 0 was a Thursday and gives 4, so Sunday is 0; the 11 keeps the sum positive before 1970.
  result.weekday = static_cast<int>(((days % 7) + 11) % 7);
  return result;
}

DateTime DateTime::NowLocal() {
  return FromUnixLocal(DeviceClock::Get().NowUnixSeconds());
}

int64_t DateTime::DayNumber() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

DateTime DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  const int64_t local =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
      minute * 60 + second;
  const DeviceClock& clock = DeviceClock::Get();
  // The offset depends on the Unix time still sought: the first lookup takes local time as UTC,
  // the second uses that estimate, which matters near a clock change.
  int64_t guess = local - clock.UtcOffsetSeconds(local);
  guess = local - clock.UtcOffsetSeconds(guess);
  return FromUnixLocal(guess);
}

DateTime DateTime::DatePart() const {
  return FromLocal(year, month, day, 0, 0, 0);
}

std::string DateTime::ToText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  const std::string copy(text);
  int year, month, day, hour, minute, second;
  char tail = 0;
  // The %c matches only leftover text, so "2024-1-02 03:04:05x", also 19 characters, gives 7 and
  // is refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                  &tail) != 6) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  return FromLocal(year, month, day, hour, minute, second);
}

}  // namespace Platform
