/*
 * Hands coin receipts and the spending of a solve to the wallet; AddCoins passes false as the
 * wallet's third argument.
 */
#include "economy/Economy.h"
#include "economy/Wallet.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ReceiveCoin(int num, bool isDouble) {
  economy->wallet->ReceiveCoin(num, isDouble);
}

void MainUI::AddCoins(PlayerProfile& profile, int num) {
  economy->wallet->AddCoins(profile, num, false);
}

void MainUI::ChangeSolveNum() {
  economy->wallet->SpendSolve();
}

}  // namespace Kestrune::Zentavo
