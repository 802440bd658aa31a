#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/DoubleIndex.h"

namespace Kestrune::Zentavo {

// The fixed settings of the economy, the chests, the player name and the server choice. The store
// page, the analytics key, the support mail and the server choice come from the deployment settings.
class ConfigText {
 public:
  // The solve packs: X solves for Y coins.
  static const std::vector<DoubleIndex>& StoreSolves();
  // Reward of day 1 to 7 of the daily reward: coins on days 1 to 6, solves on day 7.
  static const std::array<int, 7>& DailyCoinNum();
  // Coin prize of roulette prize levels 1 to 6; level 1 pays a solve instead.
  static const std::array<int, 6>& RouletteCoinNum();
  static int BoxMaxStarNum() { return 20; }
  static int BoxIntervalLevelNum() { return 10; }
  static int LevelCoinNum() { return 50; }
  static int RouletteCoolTime() { return 600; }
  static int RouletteNum() { return 5; }
  static int CoinCoolTime() { return 600; }
  static int CoinFreeNum() { return 5; }
  static int CoinStoreNum() { return 50; }
  // The chest's coin prizes: X coins with weight Y out of 10.
  static const std::array<DoubleIndex, 3>& BoxOpenCoinNum();
  static int NameCharNum() { return 12; }
  // The app's store page: the deployment's store-page prefix and the package identifier.
  static const std::string& GooglePlayUrl();
  // The game's page on the web, which the rating prompt opens on a computer (an app store's market://
  // address opens nowhere there); empty: the prompt is not shown.
  static const std::string& GameWebPageUrl();
  static const std::string& AnalyticsAppKey();
  static const std::string& AppEmail();
  static int CommentCoin() { return 50; }
  static int AllLevelNum() { return 1000; }
  // True selects the production game server and ad units, false the development ones.
  static bool IsOnline();

 private:
  struct Deployment {
    Deployment();
    std::string googlePlayUrl;
    std::string gameWebPageUrl;
    std::string analyticsAppKey;
    std::string appEmail;
    bool isOnline;
  };
  static const Deployment& Settings();
};

}  // namespace Kestrune::Zentavo
