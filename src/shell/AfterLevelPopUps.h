#pragma once

#include <vector>

#include "data/PlayerProfile.h"

namespace Kestrune::Zentavo {

// What comes up on the main page after a won level that unlocked a new one, in the order shown.
enum class AfterLevelPopUp {
  DailyReward,         // the first daily reward, held back until level 4 for a new player
  Rating,              // the rating prompt
  Task,                // the task window, once today's task is complete and not claimed
  PlayerName,          // the name window at the ranking's entry level
  StarChestGuide,      // the guide to the star chest after the first won level
  FullStarChestGuide,  // the guide to the first full star chest
  TaskGuide,           // the guide to the task button at the task level, on a day with a task
  RankResult,          // the result of a finished ranking period, when one is pending
};

// What the choice depends on beside the profile.
struct AfterLevelDay {
  // 1 Monday to 7 Sunday; 0 while the date is unknown.
  int dayOfWeek = 0;
  // Today's task target (0 on a day without a task).
  int taskTarget = 0;
  int rankUserLevel = 0;
  int taskUserLevel = 0;
  // The stars a full star chest holds.
  int fullStarChest = 0;
  // Whether the game has a web page to rate it on; without one the rating prompt is not shown.
  bool canRate = true;
};

// The pop-ups to show, in order; at most one guide.
std::vector<AfterLevelPopUp> AfterLevelPopUps(const PlayerProfile& profile, const AfterLevelDay& day);

}  // namespace Kestrune::Zentavo
