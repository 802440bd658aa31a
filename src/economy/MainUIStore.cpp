#include <algorithm>

#include "ads/AdsManager.h"
#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "economy/NoAdWindow.h"
#include "economy/StoreList.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiButton.h"
#include "platform/UiPackage.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kHomePage = 1;

std::string StoreText(std::string_view key) {
  return LanguageReader::GetText("StoreWin", key);
}

void SetMarkupOf(const UiObject* parent, std::string_view name, std::string_view markup) {
  if (auto* text = TransformHelper::GFindChildAs<UiText>(parent, name)) text->SetMarkup(markup);
}

// Disposes the list's free-coin item, if it has one.
void RemoveFreeItem(StoreList& store) {
  if (UiObject* free = store.freeItem.Get()) free->Dispose();
  store.freeItem = nullptr;
  store.freeButton = nullptr;
}

}  // namespace

void MainUI::ShowCoinNoAdWin() {
  if (noAd->window == nullptr) {
    ShowMyWindow(noAd->window, packageName, "PopUpNoAd");
    UiComponent* content = noAd->window->ContentPane();
    SetMarkupOf(content, "titleLabel", LanguageReader::GetText("CoinWin", "coin05"));
    SetMarkupOf(content, "textLabel", LanguageReader::GetText("CoinWin", "coin03"));
    if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
      ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
      ok->onClick.Add([this](UiEventContext& context) { CloseBtn_OnClick(context); });
    }
  }
  noAd->window->Show();
}

void MainUI::FillStoreList(StoreList& store, UiList* target, int packs) {
  store = StoreList{};
  if (target == nullptr) return;
  if (auto free = UiPackage::CreateObject(packageName, "StroeListItem02")) {
    SetMarkupOf(free.get(), "nameLabel",
                FormatText(StoreText("store02"), {std::to_string(ConfigText::CoinStoreNum())}));
    auto* button = TransformHelper::GFindChildAs<UiButton>(free.get(), "btn");
    if (button != nullptr) {
      button->SetTitleMarkup(StoreText("store03"));
      button->onClick.Add([this](UiEventContext& context) { Item02_OnClick(context); });
    }
    store.freeButton = button;
    store.freeItem = target->AddChild(std::move(free));
  }
  const std::string coin = "<img src='ui://" + packageName + "/coin' width='56' height='56'/>";
  const auto& solves = ConfigText::StoreSolves();
  for (int k = 0; k < packs && k < static_cast<int>(solves.size()); ++k) {
    auto pack = UiPackage::CreateObject(packageName, "StroeListItem03");
    if (!pack) break;
    SetMarkupOf(pack.get(), "nameLabel",
                FormatText(StoreText("store05"), {coin, std::to_string(solves[k].Y)}));
    SetMarkupOf(pack.get(), "title", StoreText("store04"));
    if (auto* prompt = TransformHelper::GFindChildByName(
            TransformHelper::GFindChildByName(pack.get(), "iconNode"), "IconStorePrompt")) {
      if (auto* num = TransformHelper::GFindChildAs<UiText>(prompt, "numLabel"))
        num->SetText(std::to_string(solves[k].X));
    }
    auto* button = TransformHelper::GFindChildAs<UiButton>(pack.get(), "btn");
    if (button != nullptr) button->onClick.Add([this](UiEventContext& context) { Item03_OnClick(context); });
    store.packButtons.push_back(button);
    target->AddChild(std::move(pack));
  }
  if (coinFreeNum < 1) RemoveFreeItem(store);
}

void MainUI::BuildStorePage() {
  FillStoreList(*storePage, list, stroeItemNum);
  if (!storePage->freeItem) return;
  coinSecond = GetXXSecond(ConfigText::CoinCoolTime(), coinDateTime);
  coinCountDown.Stop();
  coinCountDown = StartSequence(CoinCountDown());
}

void MainUI::BtnAdd_OnClick() {
  PlayButtonClip();
  if (storeWin == nullptr) {
    ShowMyWindow(storeWin, packageName, "PopUpStore");
    UiComponent* content = storeWin->ContentPane();
    if (auto* title = TransformHelper::GFindChildAs<UiText>(content, "titleLabel")) {
      title->SetMarkup(LanguageReader::GetText("Home", "home07"));
    }
    FillStoreList(*storeWinList, TransformHelper::GFindChildAs<UiList>(content, "list"), 3);
    // The window's free-coin button joins a count-down that may already run.
    if (coinSecond > 0) SetFreeCoinTitles(GetTimeTextBySecond(coinSecond));
  }
  storeWin->Show();
}

void MainUI::Item02_OnClick(UiEventContext&) {
  PlayButtonClip();
  if (coinSecond > 0) {
    ShowCoinNoAdWin();
    return;
  }
  if (!AdsManager::ShowRewarded(AdKind::FreeCoins)) ShowCoinNoAdWin();
}

void MainUI::FreeCoinRewarded() {
  if (coinFreeNum <= 0) return;
  if (mainPageController != nullptr) mainPageController->SetSelectedIndex(kHomePage);
  ReceiveCoin(ConfigText::CoinStoreNum(), false);
  if (storeWin != nullptr && storeWin->IsShowing()) storeWin->Hide();
  PlayCoinAnim(nullptr);
  coinSecond = ConfigText::CoinCoolTime();
  coinDateTime = GetServerDateTime().ToText();
  Preferences::Get().SetString(PlayerDataKey::coinDateTime, coinDateTime);
  coinFreeNum -= 1;
  Preferences::Get().SetInt(PlayerDataKey::coinFreeNum, coinFreeNum);
  if (coinFreeNum <= 0) {
    RemoveFreeCoinItems();
    return;
  }
  coinCountDown.Stop();
  coinCountDown = StartSequence(CoinCountDown());
}

Sequence MainUI::CoinCountDown() {
  while (coinSecond > 0) {
    coinSecond -= 1;
    SetFreeCoinTitles(GetTimeTextBySecond(coinSecond));
    co_await WaitSeconds{1};
  }
  coinSecond = 0;
  SetFreeCoinTitles(StoreText("store03"));
}

void MainUI::SetFreeCoinTitles(const std::string& title) {
  for (StoreList* store : {storePage.get(), storeWinList.get()}) {
    if (UiButton* button = store->freeButton.Get()) button->SetTitleMarkup(title);
  }
}

void MainUI::RemoveFreeCoinItems() {
  coinCountDown.Stop();
  for (StoreList* store : {storePage.get(), storeWinList.get()}) RemoveFreeItem(*store);
}

int MainUI::GetXXSecond(int coolTime, const std::string& xxDateTime) const {
  if (xxDateTime.empty()) return 0;
  const auto start = DateTime::Parse(xxDateTime);
  if (!start) return 0;
  const int elapsed =
      GetSecondByTimeSpan(std::chrono::seconds(GetServerDateTime().unixSeconds - start->unixSeconds), false);
  // A clock set back makes the span negative; the wait still never exceeds one cool-down.
  return std::clamp(coolTime - elapsed, 0, coolTime);
}

void MainUI::Item03_OnClick(UiEventContext& context) {
  PlayButtonClip();
  const auto& solves = ConfigText::StoreSolves();
  size_t k = solves.size();
  for (const StoreList* store : {storePage.get(), storeWinList.get()}) {
    const auto found = std::find(store->packButtons.begin(), store->packButtons.end(), context.sender);
    if (found != store->packButtons.end()) k = static_cast<size_t>(found - store->packButtons.begin());
  }
  if (k >= solves.size()) return;
  const int price = solves[k].Y;
  if (totalCoinNum < price) {
    if (publicWin == nullptr) {
      ShowMyWindow(publicWin, packageName, "PopUpPublic");
      UiComponent* content = publicWin->ContentPane();
      SetMarkupOf(content, "titleLabel", LanguageReader::GetText("CoinWin", "coin01"));
      SetMarkupOf(content, "textLabel", LanguageReader::GetText("CoinWin", "coin02"));
      if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
        ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
        ok->onClick.Add([this](UiEventContext& c) { CloseBtn_OnClick(c); });
      }
    }
    publicWin->Show();
  } else {
    totalCoinNum -= price;
    totalSolveNum += solves[k].X;
    Preferences::Get().SetInt(PlayerDataKey::totalCoinNum, totalCoinNum);
    Preferences::Get().SetInt(PlayerDataKey::totalSolveNum, totalSolveNum);
    if (coinLabe != nullptr) coinLabe->SetText(std::to_string(totalCoinNum));
    ShowTipsWin(StoreText("store06"), true);
    RefreshGamePrompt();
    isOnlyGold = false;
  }
  Log::Write("花费金币");
}

}  // namespace Kestrune::Zentavo
