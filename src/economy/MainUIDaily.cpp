/*
 * Hands the daily reward's showing and its pay-out, isDouble unchanged, to the daily window.
 */
#include "economy/DailyRewardWindow.h"
#include "economy/Economy.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ShowDailyWin() {
  economy->daily->Show();
}

void MainUI::DailyRewarded(bool isDouble) {
  economy->daily->Rewarded(isDouble);
}

}  // namespace Kestrune::Zentavo
