/*
 * Sells solve packs for coins and gives free coins for a watched ad, in two lists: one on the main
 * page, one in the store window. Both lists share one cool-down, `secondsLeft`, and one count-down
 * sequence that writes to the buttons of both. A free-coin tap leads to an ad, whose pay-out books
 * the coins and restarts the cool-down, or removes the offer from both lists when none is left. A
 * pack tap is matched to its pack by the button's position in the list. NoAdWindow's display is
 * built here too.
 */
#include "economy/StoreWindow.h"

#include <algorithm>

#include "ads/AdKind.h"
#include "data/ConfigText.h"
#include "data/ServerClock.h"
#include "economy/NoAdWindow.h"
#include "economy/Wallet.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiPackage.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kHomePage = 1;
// Solve packs in each store list.
constexpr int kPacks = 3;

std::string StoreText(std::string_view key) {
  return LanguageReader::GetText("StoreWin", key);
}

void SetMarkupOf(const UiObject* parent, std::string_view name, std::string_view markup) {
  if (auto* text = TransformHelper::GFindChildAs<UiText>(parent, name)) text->SetMarkup(markup);
}

// Disposes the list's free-coin item, if it has one.
void RemoveFreeItem(StoreList& store) {
  // A list without an item gives null here, so removing twice does no harm.
  if (UiObject* free = store.freeItem.Get()) free->Dispose();
  // With both references cleared, SetFreeCoinTitles passes over this list.
  store.freeItem = nullptr;
  store.freeButton = nullptr;
}

}  // namespace

// The texts and the close handler are set on the first call only; later calls just show the window
// again.
void NoAdWindow::Show() {
  if (window == nullptr) {
    ui.windows->Build(window, ui.packageName, "PopUpNoAd");
    UiComponent* content = window->ContentPane();
    SetMarkupOf(content, "titleLabel", LanguageReader::GetText("CoinWin", "coin05"));
    SetMarkupOf(content, "textLabel", LanguageReader::GetText("CoinWin", "coin03"));
    if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
      ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
      ok->onClick.Add([this](UiEventContext& context) { ui.windows->Close(context); });
    }
  }
  window->Show();
}

// Starts from an empty record but does not clear `target`: filling the same list twice would add
// its items twice. The free item is added first, so it stands above the packs.
void StoreWindow::FillStoreList(StoreList& store, UiList* target, int packs) {
  store = StoreList{};
  if (target == nullptr) return;
  if (auto free = UiPackage::CreateObject(ui.packageName, "StroeListItem02")) {
    SetMarkupOf(free.get(), "nameLabel",
                FormatText(StoreText("store02"), {std::to_string(ConfigText::CoinStoreNum())}));
    auto* button = TransformHelper::GFindChildAs<UiButton>(free.get(), "btn");
    if (button != nullptr) {
      button->SetTitleMarkup(StoreText("store03"));
      button->onClick.Add([this] { FreeCoin_OnClick(); });
    }
    store.freeButton = button;
    // The list takes over the item here and `free` is empty afterwards, which is why the button
    // was looked up before.
    store.freeItem = target->AddChild(std::move(free));
  }
  const std::string coin = "<img src='ui://" + ui.packageName + "/coin' width='56' height='56'/>";
  // Y is the price in coins and X the solves gained: a pack with X 5 and Y 100 takes 100 coins and
  // adds 5 solves.
  const auto& solves = ConfigText::StoreSolves();
  // Bounded by the configured packs as well: asked for 3 with 2 configured, it adds 2.
  for (int k = 0; k < packs && k < static_cast<int>(solves.size()); ++k) {
    auto pack = UiPackage::CreateObject(ui.packageName, "StroeListItem03");
    // Stops instead of skipping, so that a button's position in `packButtons` stays equal to its
    // pack's index.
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
    if (button != nullptr) button->onClick.Add([this](UiEventContext& context) { Pack_OnClick(context); });
    // A missing button is stored as null to hold its place; Pack_OnClick relies on the positions.
    store.packButtons.push_back(button);
    target->AddChild(std::move(pack));
  }
  if (profile.coinFreeNum < 1) RemoveFreeItem(store);
}

// The list is filled before the count-down starts, as the count-down writes to its button. Without
// a free item there is nothing to count for.
void StoreWindow::BuildStorePage(UiList* target) {
  FillStoreList(page, target, kPacks);
  if (!page.freeItem) return;
  secondsLeft = ui.clock->GetXXSecond(ConfigText::CoinCoolTime(), profile.coinDateTime);
  RestartCountDown();
}

void StoreWindow::Open() {
  ui.PlayButtonClip();
  if (window == nullptr) {
    ui.windows->Build(window, ui.packageName, "PopUpStore");
    UiComponent* content = window->ContentPane();
    if (auto* title = TransformHelper::GFindChildAs<UiText>(content, "titleLabel")) {
      title->SetMarkup(LanguageReader::GetText("Home", "home07"));
    }
    FillStoreList(windowList, TransformHelper::GFindChildAs<UiList>(content, "list"), kPacks);
    // The window's free-coin button joins a count-down that may already run.
    if (secondsLeft > 0) SetFreeCoinTitles(ServerClock::GetTimeTextBySecond(secondsLeft));
  }
  window->Show();
}

void StoreWindow::FreeCoin_OnClick() {
  ui.PlayButtonClip();
  if (secondsLeft > 0) {
    ui.ShowCoinNoAdWin();
    return;
  }
  // Nothing is paid yet; the coins come with FreeCoinRewarded.
  ui.AskForRewardedAd(AdKind::FreeCoins);
}

void StoreWindow::FreeCoinRewarded() {
  // A pay-out with no offer left is dropped, which keeps the count from going below 0.
  if (profile.coinFreeNum <= 0) return;
  if (ui.page->mainPageController != nullptr) ui.page->mainPageController->SetSelectedIndex(kHomePage);
  const std::string now = ui.clock->GetServerDateTime().ToText();
  profile.Change([&](PlayerProfile& p) {
    wallet.AddCoins(p, ConfigText::CoinStoreNum(), false);
    p.coinDateTime = now;
    p.coinFreeNum -= 1;
  });
  if (window != nullptr && window->IsShowing()) window->Hide();
  ui.PlayCoinAnim(nullptr);
  secondsLeft = ConfigText::CoinCoolTime();
  // The last offer was just used, for example 1 became 0: the items go, and no new count-down
  // starts.
  if (profile.coinFreeNum <= 0) {
    RemoveFreeCoinItems();
    return;
  }
  RestartCountDown();
}

// The sequence counts from `secondsLeft`, so callers set that first.
void StoreWindow::RestartCountDown() {
  countDown.Stop();
  countDown = ui.StartSequence(CountDown());
}

// From 2 it shows 1 and 0, a second each, and then the free-coin title.
Sequence StoreWindow::CountDown() {
  while (secondsLeft > 0) {
    secondsLeft -= 1;
    SetFreeCoinTitles(ServerClock::GetTimeTextBySecond(secondsLeft));
    co_await WaitSeconds{1};
  }
  // Must come before the titles are set, because SetFreeCoinTitles reads it to decide whether the
  // button is grayed.
  secondsLeft = 0;
  SetFreeCoinTitles(StoreText("store03"));
}

void StoreWindow::SetFreeCoinTitles(const std::string& title) {
  for (StoreList* store : {&page, &windowList}) {
    // Null for a list not yet built or whose offer is gone.
    UiButton* button = store->freeButton.Get();
    if (button == nullptr) continue;
    button->SetTitleMarkup(title);
    // Dimmed while the cool-down counts on it; the button itself still answers a tap, with the
    // window that says no free coins are to be had yet.
    for (size_t i = 0; i < button->NumChildren(); ++i) button->GetChildAt(i)->SetGrayed(secondsLeft > 0);
  }
}

// Ends the count-down for both lists; their solve packs stay.
void StoreWindow::RemoveFreeCoinItems() {
  countDown.Stop();
  for (StoreList* store : {&page, &windowList}) RemoveFreeItem(*store);
}

void StoreWindow::Pack_OnClick(UiEventContext& context) {
  ui.PlayButtonClip();
  const auto& solves = ConfigText::StoreSolves();
  // One past the last pack stands for "not found" and is caught by the check after the loop.
  size_t k = solves.size();
  for (const StoreList* store : {&page, &windowList}) {
    const auto found = std::find(store->packButtons.begin(), store->packButtons.end(), context.sender);
    // The second button of either list gives 1, the index of the second pack.
    if (found != store->packButtons.end()) k = static_cast<size_t>(found - store->packButtons.begin());
  }
  if (k >= solves.size()) return;
  const int price = solves[k].Y;
  // Coins equal to the price are enough: 100 coins buy a pack for 100.
  if (profile.totalCoinNum < price) {
    if (publicWin == nullptr) {
      ui.windows->Build(publicWin, ui.packageName, "PopUpPublic");
      UiComponent* content = publicWin->ContentPane();
      SetMarkupOf(content, "titleLabel", LanguageReader::GetText("CoinWin", "coin01"));
      SetMarkupOf(content, "textLabel", LanguageReader::GetText("CoinWin", "coin02"));
      if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
        ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
        ok->onClick.Add([this](UiEventContext& c) { ui.windows->Close(c); });
      }
    }
    publicWin->Show();
  } else {
    // Price and solves change together, so neither is stored alone. The check above keeps the
    // coins from going below 0.
    profile.Change([&](PlayerProfile& p) {
      p.totalCoinNum -= price;
      p.totalSolveNum += solves[k].X;
    });
    // The purchase does not go through Wallet and leaves its `deltaCoinNum` alone, so the label is
    // written directly.
    if (ui.page->coinLabe != nullptr) ui.page->coinLabe->SetText(std::to_string(profile.totalCoinNum));
    ui.ShowTipsWin(StoreText("store06"), true);
    ui.RefreshGamePrompt();
    // The same reset as in Wallet::AddSolves, needed here because the solves are added directly.
    ui.isOnlyGold = false;
  }
  Log::Write("花费金币");
}

}  // namespace Kestrune::Zentavo
