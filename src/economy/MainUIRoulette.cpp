#include "economy/RouletteWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::BtnRoulette_OnClick(Platform::UiEventContext&) {
  roulette->Open();
}

void MainUI::RouletteRewarded() {
  roulette->Rewarded();
}

}  // namespace Kestrune::Zentavo
