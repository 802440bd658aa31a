/*
 * Creates the wallet, the reward flight and the windows around one MainUI, and hands the wallet
 * and the scene by reference to the parts that use them. Those references rely on the member
 * order: members are destroyed in reverse, so the chest buttons go before the scene and the wallet
 * goes last.
 */
#include "economy/Economy.h"

#include "economy/ChestWindows.h"
#include "economy/DailyRewardWindow.h"
#include "economy/NoAdWindow.h"
#include "economy/OpenChestScene.h"
#include "economy/RewardFlight.h"
#include "economy/RouletteWindow.h"
#include "economy/StoreWindow.h"
#include "economy/TaskWindow.h"
#include "economy/Wallet.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

// The wallet before the windows that pay, the open-chest scene before the chest buttons that open it.
Economy::Economy(MainUI& ui)
    : wallet(std::make_unique<Wallet>(ui)),
      rewardFlight(std::make_unique<RewardFlight>(ui)),
      daily(std::make_unique<DailyRewardWindow>(ui, *wallet, ui)),
      task(std::make_unique<TaskWindow>(ui, *wallet, ui)),
      roulette(std::make_unique<RouletteWindow>(ui, *wallet, ui)),
      store(std::make_unique<StoreWindow>(ui, *wallet, ui)),
      noAd(std::make_unique<NoAdWindow>(ui)),
      openChest(std::make_unique<OpenChestScene>(*wallet, ui)),
      chests(std::make_unique<ChestWindows>(ui, *openChest, ui)) {}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their
// complete types to delete them.
Economy::~Economy() = default;

}  // namespace Kestrune::Zentavo
