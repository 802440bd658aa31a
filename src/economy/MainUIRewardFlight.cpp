/*
 * Lets the main page start the reward flight through the economy object.
 */
#include "economy/Economy.h"
#include "economy/RewardFlight.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::PlayCoinAnim(MyWindow* myWindow) {
  economy->rewardFlight->PlayCoinAnim(myWindow);
}

}  // namespace Kestrune::Zentavo
