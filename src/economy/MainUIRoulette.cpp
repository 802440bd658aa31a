/*
 * Passes the roulette's reward on to the roulette window.
 */
#include "economy/Economy.h"
#include "economy/RouletteWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::RouletteRewarded() {
  economy->roulette->Rewarded();
}

}  // namespace Kestrune::Zentavo
