/*
 * Adds and spends coins and solves, either in a change the caller has open or in one of its own.
 */
#include "economy/Wallet.h"

#include "data/ServerClock.h"
#include "economy/TaskRules.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void Wallet::AddCoins(PlayerProfile& profile, int num, bool isDouble) {
  // The waiting coins grow by the doubled amount too: 50 with `isDouble` adds 100 to both
  // counters.
  const int amount = isDouble ? 2 * num : num;
  profile.totalCoinNum += amount;
  deltaCoinNum += amount;
}

void Wallet::AddSolves(PlayerProfile& profile, int num, bool isDouble) {
  profile.totalSolveNum += isDouble ? 2 * num : num;
  ui.isOnlyGold = false;
}

void Wallet::ReceiveCoin(int num, bool isDouble) {
  ui.Change([&](PlayerProfile& profile) { AddCoins(profile, num, isDouble); });
}

void Wallet::ReceiveSolve(int num, bool isDouble) {
  ui.Change([&](PlayerProfile& profile) { AddSolves(profile, num, isDouble); });
}

void Wallet::SpendSolve() {
  // Takes one without looking at the total, so the caller makes sure a solve is left.
  ui.Change([](PlayerProfile& profile) { profile.totalSolveNum -= 1; });
  ui.isOnlyGold = false;
  if (ui.clock->dayOfWeek == TaskRules::kSolveDay) ui.AddTaskValue(1);
  ui.isUseSolve = true;
}

}  // namespace Kestrune::Zentavo
