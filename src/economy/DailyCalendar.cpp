/*
 * Decides which calendar day a player may claim and what it pays, from dates and amounts passed
 * in, with no state of its own.
 */
#include "economy/DailyCalendar.h"

#include <algorithm>

namespace Kestrune::Zentavo::DailyCalendar {

int DayToOffer(const std::optional<Platform::DateTime>& lastClaim, const Platform::DateTime& today,
               int lastDay) {
  if (!lastClaim) return 1;
  // The same-day test comes first so that a claim dated ahead, capped to today, gives 0. After
  // that, a claim yesterday on day 3 offers day 4, and on day 7 offers day 1.
  if (CappedClaim(*lastClaim, today).DayNumber() == today.DayNumber()) return 0;
  if (MissedADay(*lastClaim, today)) return 1;
  return lastDay >= kDays ? 1 : lastDay + 1;
}

bool MissedADay(const Platform::DateTime& lastClaim, const Platform::DateTime& today) {
  return today.DayNumber() - lastClaim.DayNumber() > 1;
}

Platform::DateTime CappedClaim(const Platform::DateTime& lastClaim, const Platform::DateTime& today) {
  return lastClaim.DayNumber() > today.DayNumber() ? today : lastClaim;
}

int ClampDay(int day) {
  return std::clamp(day, 1, kDays);
}

Reward RewardOf(int day, const std::array<int, kDays>& amounts, bool isDouble) {
  // The day is 1-based and the table 0-based; clamping keeps the index inside it.
  const int amount = amounts[static_cast<size_t>(ClampDay(day) - 1)] * (isDouble ? 2 : 1);
  if (day < kDays) return {amount, 0};
  return {0, amount};
}

}  // namespace Kestrune::Zentavo::DailyCalendar
