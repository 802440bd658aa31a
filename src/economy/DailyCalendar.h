#pragma once

#include <array>
#include <optional>

#include "platform/DateTime.h"

namespace Kestrune::Zentavo::DailyCalendar {

// Days in the reward calendar; the day after the last starts it again.
inline constexpr int kDays = 7;

// The day of the calendar to offer on `today` (a local midnight), for a player whose last claim was
// on `lastClaim` (a local midnight, or none) on calendar day `lastDay`: 0 when today's reward was
// claimed already, the day after `lastDay` when the last claim was the day before, else day 1.
// Days are calendar dates, so a day that a clock change makes 23 or 25 hours long is one day. A claim
// dated after today (a clock that ran ahead) counts as today's: the day-start stores today in its
// place (CappedClaim), so it holds back no more than today's reward.
int DayToOffer(const std::optional<Platform::DateTime>& lastClaim, const Platform::DateTime& today,
               int lastDay);
// The last claim's date lies more than one date before `today`'s, so the calendar starts again.
bool MissedADay(const Platform::DateTime& lastClaim, const Platform::DateTime& today);
// The date to keep as the last claim's: a claim dated after `today` is taken as today's.
Platform::DateTime CappedClaim(const Platform::DateTime& lastClaim, const Platform::DateTime& today);

// A stored day outside the calendar shows as its nearest day.
int ClampDay(int day);

// What a claim of calendar day `day` pays (doubled by the ad): coins on the first six days, solves
// on the last.
struct Reward {
  int coins = 0;
  int solves = 0;
};
Reward RewardOf(int day, const std::array<int, kDays>& amounts, bool isDouble);

}  // namespace Kestrune::Zentavo::DailyCalendar
