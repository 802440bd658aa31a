#pragma once

#include <string>

#include "economy/StoreList.h"
#include "platform/Sequence.h"
#include "platform/UiEvent.h"
#include "platform/UiList.h"

namespace Kestrune::Zentavo {

class MainUI;
class MyWindow;
class Wallet;
struct PlayerProfile;

// The store: the main page's store page and the store window, each a list of the free-coin offer
// (coins for a watched ad of kind FreeCoins, a few times a day with a cool-down) and the solve packs
// sold for coins, and the window that says the coins are not enough.
class StoreWindow {
 public:
  StoreWindow(PlayerProfile& profile, Wallet& wallet, MainUI& ui)
      : profile(profile), wallet(wallet), ui(ui) {}

  // Builds the store list of the main page's store page into `target`.
  void BuildStorePage(Platform::UiList* target);
  // Opens the store window, built on the first opening.
  void Open();
  // The free-coin item's button and a solve pack's button (the pack whose button `context` names).
  void FreeCoin_OnClick();
  void Pack_OnClick(Platform::UiEventContext& context);
  // The pay-out of a watched free-coin ad.
  void FreeCoinRewarded();

  MyWindow* Window() const { return window; }
  MyWindow* NotEnoughCoinsWindow() const { return publicWin; }
  // Seconds left of the free-coin cool-down.
  int secondsLeft = 0;

 private:
  // Fills a store list: the free-coin item unless no offer is left, then `packs` solve packs.
  void FillStoreList(StoreList& store, Platform::UiList* target, int packs);
  // Counts the free-coin cool-down down once a second, showing it on the free-coin buttons.
  Platform::Sequence CountDown();
  void RestartCountDown();
  // The free-coin buttons of both lists show `title`.
  void SetFreeCoinTitles(const std::string& title);
  void RemoveFreeCoinItems();

  PlayerProfile& profile;
  Wallet& wallet;
  MainUI& ui;
  // The store lists of the store page and of the store window.
  StoreList page;
  StoreList windowList;
  MyWindow* window = nullptr;
  MyWindow* publicWin = nullptr;
  // The running count-down, stopped when a new one starts so that only one counts.
  Platform::SequenceHandle countDown;
};

}  // namespace Kestrune::Zentavo
