#include "economy/RouletteWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::RouletteRewarded() {
  roulette->Rewarded();
}

}  // namespace Kestrune::Zentavo
