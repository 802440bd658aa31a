/*
 * Works on a copy of the profile and returns it, so the caller decides when to store the result.
 * The daily allowances depend on the last start, the calendar on the last claim, and the two are
 * judged separately.
 */
#include "economy/DayStartReset.h"

#include "economy/DailyCalendar.h"

namespace Kestrune::Zentavo {

bool IsNewDay(const std::optional<Platform::DateTime>& lastStart, const Platform::DateTime& today) {
  // A last start dated after today is not a new day, so setting the clock back refills nothing.
  return !lastStart || *lastStart < today;
}

PlayerProfile DayStartReset(PlayerProfile profile, const DayStartDates& dates,
                            const DailyAllowance& allowance) {
  if (IsNewDay(dates.lastStart, dates.today)) {
    profile.rouletteNum = allowance.rouletteSpins;
    profile.coinFreeNum = allowance.freeCoinOffers;
    profile.isTaskReward = false;
    profile.taskValue = 0;
  }
  profile.loginDateTime = dates.today.ToText();
  if (dates.lastClaim && dates.lastClaim->DayNumber() > dates.today.DayNumber())
    profile.dailyDateTime = DailyCalendar::CappedClaim(*dates.lastClaim, dates.today).ToText();
  const int day = DailyCalendar::DayToOffer(dates.lastClaim, dates.today, profile.todayNum);
  profile.isDailyReward = day == 0;
  // On 0 the stored day stays, so the calendar still points at the day already claimed.
  if (day != 0) profile.todayNum = day;
  return profile;
}

}  // namespace Kestrune::Zentavo
