// MainUI's constructor and destructor: the one place where the type of every window it holds is
// complete. A new window adds its include and its make_unique here.
#include "ads/RewardedAdFlow.h"
#include "data/LocalFiles.h"
#include "data/ServerClock.h"
#include "economy/ChestWindows.h"
#include "economy/DailyRewardWindow.h"
#include "economy/NoAdWindow.h"
#include "economy/OpenChestScene.h"
#include "economy/RewardFlight.h"
#include "economy/RouletteWindow.h"
#include "economy/StoreWindow.h"
#include "economy/TaskWindow.h"
#include "economy/Wallet.h"
#include "game/GameOverWindow.h"
#include "game/PauseWindow.h"
#include "net/ProgressSync.h"
#include "net/RemoteConfig.h"
#include "shell/AfterLevelSequence.h"
#include "shell/LevelListPage.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/NameWindow.h"
#include "shell/ParticleEffects.h"
#include "shell/RankingWindow.h"
#include "shell/SettingsWindow.h"
#include "shell/TipsWindow.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

MainUI::MainUI() {
  // In the order the parts use each other: the wallet before the windows that pay, the open-chest
  // scene before the chest buttons that open it.
  localFiles = std::make_unique<LocalFiles>();
  clock = std::make_unique<ServerClock>();
  remoteConfig = std::make_unique<RemoteConfig>();
  progressSync = std::make_unique<ProgressSync>(*this);
  windows = std::make_unique<WindowStack>(*this);
  tips = std::make_unique<TipsWindow>(packageName);
  particles = std::make_unique<ParticleEffects>();
  page = std::make_unique<MainPage>(*this);
  levels = std::make_unique<LevelListPage>(*this);
  afterLevel = std::make_unique<AfterLevelSequence>(*this);
  settings = std::make_unique<SettingsWindow>(*this);
  rating = std::make_unique<RatingWindow>(*this);
  gameOver = std::make_unique<GameOverWindow>(*this);
  pause = std::make_unique<PauseWindow>(*this);
  ranking = std::make_unique<RankingWindow>(*this);
  nameWindow = std::make_unique<NameWindow>(*this);
  wallet = std::make_unique<Wallet>(*this);
  rewardedAds = std::make_unique<RewardedAdFlow>(*this);
  rewardFlight = std::make_unique<RewardFlight>(*this);
  daily = std::make_unique<DailyRewardWindow>(*this, *wallet, *this);
  task = std::make_unique<TaskWindow>(*this, *wallet, *this);
  roulette = std::make_unique<RouletteWindow>(*this, *wallet, *this);
  store = std::make_unique<StoreWindow>(*this, *wallet, *this);
  noAd = std::make_unique<NoAdWindow>(*this);
  openChest = std::make_unique<OpenChestScene>(*wallet, *this);
  chests = std::make_unique<ChestWindows>(*this, *openChest, *this);
}

MainUI::~MainUI() = default;

}  // namespace Kestrune::Zentavo
