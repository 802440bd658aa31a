/*
 * Changes the coin and solve totals and writes each new total to Preferences at once. Coins are
 * also added to deltaCoinNum, which the reward flight later shows and clears.
 */
#include "data/PlayerDataKey.h"
#include "platform/Preferences.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using Platform::Preferences;

void MainUI::ReceiveCoin(int num, bool isDouble) {
  const int amount = isDouble ? 2 * num : num;
  totalCoinNum += amount;
  // Not stored: it holds coins already in the total whose flight is still to come.
  deltaCoinNum += amount;
  Preferences::Get().SetInt(PlayerDataKey::totalCoinNum, totalCoinNum);
}

void MainUI::ReceiveSolve(int num, bool isDouble) {
  totalSolveNum += isDouble ? 2 * num : num;
  Preferences::Get().SetInt(PlayerDataKey::totalSolveNum, totalSolveNum);
  isOnlyGold = false;
}

// Thursday's task counts the solves spent.
void MainUI::ChangeSolveNum() {
  totalSolveNum -= 1;
  Preferences::Get().SetInt(PlayerDataKey::totalSolveNum, totalSolveNum);
  isOnlyGold = false;
  if (dayOfWeek == 4) AddTaskValue(1);
  isUseSolve = true;
}

}  // namespace Kestrune::Zentavo
