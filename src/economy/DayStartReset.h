#pragma once

#include <optional>

#include "data/PlayerProfile.h"
#include "platform/DateTime.h"

namespace Kestrune::Zentavo {

// What every day gives afresh.
struct DailyAllowance {
  int rouletteSpins = 0;
  int freeCoinOffers = 0;
};

// The dates the day-start update compares, read from the profile's texts by the caller: the date of
// the previous start and of the last daily claim (none when missing or unreadable), and today's
// local midnight.
struct DayStartDates {
  std::optional<Platform::DateTime> lastStart;
  std::optional<Platform::DateTime> lastClaim;
  Platform::DateTime today;
};

// The profile after the first start of `dates.today`'s update: on a new day the roulette spins and the
// free-coin offers are refilled and the day's task starts from nothing; every start records today as
// the last one and offers the daily calendar's day (DailyCalendar::DayToOffer).
PlayerProfile DayStartReset(PlayerProfile profile, const DayStartDates& dates,
                            const DailyAllowance& allowance);

// The server date is later than the date of the previous start (a missing one counts as earlier).
bool IsNewDay(const std::optional<Platform::DateTime>& lastStart, const Platform::DateTime& today);

}  // namespace Kestrune::Zentavo
