#include "economy/Wallet.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ReceiveCoin(int num, bool isDouble) {
  wallet->ReceiveCoin(num, isDouble);
}

void MainUI::AddCoins(PlayerProfile& profile, int num) {
  wallet->AddCoins(profile, num, false);
}

void MainUI::ChangeSolveNum() {
  wallet->SpendSolve();
}

}  // namespace Kestrune::Zentavo
