/*
 * Routes store actions to the store window and the missing-advertisement notice to its own; the
 * store page goes into the page's list.
 */
#include "economy/Economy.h"
#include "economy/NoAdWindow.h"
#include "economy/StoreWindow.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ShowCoinNoAdWin() {
  economy->noAd->Show();
}

void MainUI::BuildStorePage() {
  economy->store->BuildStorePage(page->list);
}

void MainUI::BtnAdd_OnClick() {
  economy->store->Open();
}

void MainUI::FreeCoinRewarded() {
  economy->store->FreeCoinRewarded();
}

}  // namespace Kestrune::Zentavo
