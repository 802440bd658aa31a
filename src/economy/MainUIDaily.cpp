#include "economy/DailyRewardWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ShowDailyWin() {
  daily->Show();
}

void MainUI::DailyRewarded(bool isDouble) {
  daily->Rewarded(isDouble);
}

}  // namespace Kestrune::Zentavo
