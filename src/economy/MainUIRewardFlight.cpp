#include "economy/RewardFlight.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::PlayCoinAnim(MyWindow* myWindow) {
  rewardFlight->PlayCoinAnim(myWindow);
}

Platform::Sequence MainUI::StartRewardCoinAnim(int coinNum) {
  return rewardFlight->StartRewardCoinAnim(coinNum);
}

}  // namespace Kestrune::Zentavo
