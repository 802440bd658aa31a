#include "economy/DailyRewardWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ShowDailyWin() {
  daily->Show();
}

void MainUI::DailyRewarded(bool isDouble) {
  daily->Rewarded(isDouble);
}

void MainUI::DailyBtnContinue_OnClick() {
  daily->BtnContinue_OnClick();
}

}  // namespace Kestrune::Zentavo
