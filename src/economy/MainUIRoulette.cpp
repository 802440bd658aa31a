#include "economy/RouletteWindow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::BtnRoulette_OnClick(Platform::UiEventContext&) {
  roulette->Open();
}

void MainUI::RouletteBtnStart_OnClick() {
  roulette->BtnStart_OnClick();
}

void MainUI::RouletteRewarded() {
  roulette->Rewarded();
}

void MainUI::RouletteEnd(int priceLevel) {
  roulette->End(priceLevel);
}

}  // namespace Kestrune::Zentavo
