#pragma once

#include <array>

#include "board/DoubleIndex.h"

namespace Kestrune::Zentavo::ChestRules {

// The level chest opens once the player has reached its threshold level; opening moves the
// threshold on by `interval` levels.
bool LevelChestOpens(int totalLevelNum, int boxLevelNum);
int NextLevelThreshold(int boxLevelNum, int interval);

// The star chest opens full; stars beyond a full chest count toward the next one, and a full chest
// takes no more stars.
bool StarChestOpens(int boxStarNum, int maxStars);
int StarsAfterOpening(int boxStarNum, int maxStars);
int StarsAfterWin(int boxStarNum, int wonStars, int maxStars);

// A chest's coin prize for a draw 0..9: per prize its coins (X) and its share of the ten draws (Y).
using Prizes = std::array<DoubleIndex, 3>;
int CoinPrize(int draw, const Prizes& prizes);

}  // namespace Kestrune::Zentavo::ChestRules
