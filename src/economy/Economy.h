#pragma once

#include <memory>

namespace Kestrune::Zentavo {

class ChestWindows;
class DailyRewardWindow;
class MainUI;
class NoAdWindow;
class OpenChestScene;
class RewardFlight;
class RouletteWindow;
class StoreWindow;
class TaskWindow;
class Wallet;

// The economy's parts that MainUI holds: the wallet, the windows that pay through it and the reward
// flight, made in the order they use each other.
struct Economy {
  explicit Economy(MainUI& ui);
  ~Economy();

  std::unique_ptr<Wallet> wallet;
  std::unique_ptr<RewardFlight> rewardFlight;
  std::unique_ptr<DailyRewardWindow> daily;
  std::unique_ptr<TaskWindow> task;
  std::unique_ptr<RouletteWindow> roulette;
  std::unique_ptr<StoreWindow> store;
  std::unique_ptr<NoAdWindow> noAd;
  std::unique_ptr<OpenChestScene> openChest;
  std::unique_ptr<ChestWindows> chests;
};

}  // namespace Kestrune::Zentavo
