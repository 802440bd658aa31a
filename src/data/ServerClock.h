#pragma once

#include <array>
#include <chrono>
#include <string>

#include "board/DoubleIndex.h"
#include "platform/DateTime.h"
#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

// The server's clock and the periods the configuration schedules on it: the weekly ranking and the
// weekday tasks. The start-up sets it from the configuration answer; it then counts on by itself.
class ServerClock {
 public:
  // The server clock (Unix seconds); 0 or less while no server time is known.
  int nowServerTime = 0;
  // The server's date and time, or the device's until the server is known.
  Platform::DateTime GetServerDateTime() const;
  // The server date's day of the week: 1 Monday to 7 Sunday.
  int GetDayOfWeek() const;
  // One second more every second, for the life of the run.
  Platform::Sequence NowServerTimeUpdate();

  // The ranking period: start (Unix seconds), length (seconds) and entry level.
  int rankStartTime = 0;
  int rankPeriod = 0;
  int rankUserLevel = 0;
  // Coin reward of ranking places 1 to 10.
  std::array<int, 10> rankRewardList{};
  // The task period's length (seconds) and entry level; per weekday Monday to Friday the target (X)
  // and the reward (Y).
  int taskPeriod = 0;
  int taskUserLevel = 0;
  std::array<DoubleIndex, 5> taskInfo{};
  // Seconds left in the current ranking period and task period.
  int rankRemain = 0;
  int taskRemain = 0;
  // The weekday (1 Monday to 7 Sunday) of the last day start, the day the tasks and pay-outs keep to.
  int dayOfWeek = 0;

  // Seconds left in the current period of a schedule that began at `startTime` and repeats every
  // `periodTime` seconds.
  static int GetRemainSecond(int startTime, int periodTime, int nowTime);
  // Count-down text: "HH:MM:SS" with all hours, "MM:SS" under an hour, "00:SS" under a minute.
  static std::string GetTimeTextBySecond(int totalSecond);
  // Whole seconds of a span; a short cool-down (`isLong` false) counts any span over an hour as 10000.
  static int GetSecondByTimeSpan(std::chrono::seconds ts, bool isLong);
  // Seconds left of a cool-down of `coolTime` seconds that began at the date-time text `xxDateTime`
  // (empty: none began): never below 0, and never above `coolTime` even when the clock was set back.
  int GetXXSecond(int coolTime, const std::string& xxDateTime) const;
};

}  // namespace Kestrune::Zentavo
