/*
 * Pure arithmetic for both chests: the functions take counts and limits and return a verdict or a
 * new count, and storing it is left to the caller.
 */
#include "economy/ChestRules.h"

namespace Kestrune::Zentavo::ChestRules {

bool LevelChestOpens(int totalLevelNum, int boxLevelNum) {
  return totalLevelNum >= boxLevelNum;
}

int NextLevelThreshold(int boxLevelNum, int interval) {
  return boxLevelNum + interval;
}

bool StarChestOpens(int boxStarNum, int maxStars) {
  return boxStarNum >= maxStars;
}

int StarsAfterOpening(int boxStarNum, int maxStars) {
  return boxStarNum - maxStars;
}

int StarsAfterWin(int boxStarNum, int wonStars, int maxStars) {
  return boxStarNum < maxStars ? boxStarNum + wonStars : boxStarNum;
}

// With shares 5, 3 and 2, draws 0 to 4 give the first prize, 5 to 7 the second, and 8 and 9 the
// third, whose own share is not read.
int CoinPrize(int draw, const Prizes& prizes) {
  if (draw < prizes[0].Y) return prizes[0].X;
  if (draw < prizes[0].Y + prizes[1].Y) return prizes[1].X;
  return prizes[2].X;
}

}  // namespace Kestrune::Zentavo::ChestRules
