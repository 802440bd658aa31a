#include "economy/NoAdWindow.h"
#include "economy/StoreWindow.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ShowCoinNoAdWin() {
  noAd->Show();
}

void MainUI::BuildStorePage() {
  store->BuildStorePage(page->list);
}

void MainUI::BtnAdd_OnClick() {
  store->Open();
}

void MainUI::FreeCoinRewarded() {
  store->FreeCoinRewarded();
}

}  // namespace Kestrune::Zentavo
