#include "economy/RewardFlight.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::PlayCoinAnim(MyWindow* myWindow) {
  rewardFlight->PlayCoinAnim(myWindow);
}

}  // namespace Kestrune::Zentavo
