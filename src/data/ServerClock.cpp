/*
 * Holds a server time in whole seconds that a once-a-second sequence advances, and derives dates,
 * weekdays and remaining times from it. The weekday and the cool-down both go through
 * GetServerDateTime, so the fallback to the device clock is in one place. The static helpers work
 * on their arguments alone.
 */
#include "data/ServerClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "data/DateTimeHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

Platform::DateTime ServerClock::GetServerDateTime() const {
  if (nowServerTime <= 0) return Platform::DateTime::NowLocal();
  return DateTimeHelper::TimeStampToDateTime(nowServerTime);
}

int ServerClock::GetRemainSecond(int startTime, int periodTime, int nowTime) {
  const int64_t r = int64_t{startTime} + periodTime - nowTime;
  int64_t remain = r;
  // Past the first period the overrun is folded into the current one: start 100, period 60 and now
  // 250 give r = -90, and 60 - 90 % 60 leaves 30, up to the period end at 280. A zero period skips
  // the modulo, which would divide by zero.
  if (r < 0) remain = periodTime == 0 ? r : periodTime - (-r) % periodTime;
  return static_cast<int>(
      std::clamp<int64_t>(remain, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string ServerClock::GetTimeTextBySecond(int totalSecond) {
  // A count-down that has run past its end shows its end.
  const int total = std::max(totalSecond, 0);
  const int hours = total / 3600;
  const int minutes = total / 60 % 60;
  const int seconds = total % 60;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  }
  return text;
}

int ServerClock::GetSecondByTimeSpan(std::chrono::seconds ts, bool isLong) {
  if (!isLong && ts.count() > 3600) return 10000;
  return static_cast<int>(ts.count());
}

int ServerClock::GetDayOfWeek() const {
  const int weekday = GetServerDateTime().weekday;
  // The platform's weekday has Sunday as 0; moving it to 7 puts it after Saturday.
  return weekday == 0 ? 7 : weekday;
}

int ServerClock::GetXXSecond(int coolTime, const std::string& xxDateTime) const {
  if (xxDateTime.empty()) return 0;
  const auto start = DateTime::Parse(xxDateTime);
  if (!start) return 0;
  const int elapsed =
      GetSecondByTimeSpan(std::chrono::seconds(GetServerDateTime().unixSeconds - start->unixSeconds), false);
  // A clock set back makes the span negative; the wait still never exceeds one cool-down.
  return std::clamp(coolTime - elapsed, 0, coolTime);
}

Sequence ServerClock::NowServerTimeUpdate() {
  for (;;) {
    ++nowServerTime;
    co_await WaitSeconds{1};
  }
}

}  // namespace Kestrune::Zentavo
