#include "shell/AfterLevelPopUps.h"

namespace Kestrune::Zentavo {

namespace {

// The rating prompt comes at level 7 and every fifth level after it until the player has rated.
constexpr int kFirstRatingLevel = 7;
constexpr int kRatingEvery = 5;
// A new player's first daily reward waits until this level.
constexpr int kFirstDailyLevel = 4;
// The star chest's guide follows the first won level.
constexpr int kStarChestGuideLevel = 2;

bool IsTaskDay(int dayOfWeek) {
  return dayOfWeek >= 1 && dayOfWeek <= 5;
}

}  // namespace

std::vector<AfterLevelPopUp> AfterLevelPopUps(const PlayerProfile& profile, const AfterLevelDay& day) {
  using enum AfterLevelPopUp;
  const int level = profile.totalLevelNum;
  std::vector<AfterLevelPopUp> shown;
  if (level == kFirstDailyLevel && profile.isFirstLogin) shown.push_back(DailyReward);
  if (level >= kFirstRatingLevel && level % kRatingEvery == kFirstRatingLevel % kRatingEvery &&
      !profile.isComment && day.canRate)
    shown.push_back(Rating);
  if (IsTaskDay(day.dayOfWeek) && !profile.isTaskReward && profile.taskValue >= day.taskTarget)
    shown.push_back(Task);
  if (level == day.rankUserLevel && !profile.isChangedName) shown.push_back(PlayerName);
  if (level == kStarChestGuideLevel) {
    shown.push_back(StarChestGuide);
  } else if (profile.isFirstStarBox && profile.boxStarNum >= day.fullStarChest) {
    shown.push_back(FullStarChestGuide);
  } else if (level == day.taskUserLevel && IsTaskDay(day.dayOfWeek)) {
    shown.push_back(TaskGuide);
  }
  shown.push_back(RankResult);
  return shown;
}

}  // namespace Kestrune::Zentavo
