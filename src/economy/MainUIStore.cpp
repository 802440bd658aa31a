#include <algorithm>

#include "data/ServerClock.h"
#include "economy/NoAdWindow.h"
#include "economy/StoreWindow.h"
#include "platform/DateTime.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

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

int MainUI::GetXXSecond(int coolTime, const std::string& xxDateTime) const {
  if (xxDateTime.empty()) return 0;
  const auto start = DateTime::Parse(xxDateTime);
  if (!start) return 0;
  const int elapsed = ServerClock::GetSecondByTimeSpan(
      std::chrono::seconds(clock->GetServerDateTime().unixSeconds - start->unixSeconds), false);
  // A clock set back makes the span negative; the wait still never exceeds one cool-down.
  return std::clamp(coolTime - elapsed, 0, coolTime);
}

}  // namespace Kestrune::Zentavo
