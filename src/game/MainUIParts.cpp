// MainUI's constructor and destructor: the one place where the type of every window it holds is
// complete. A new window adds its include and its make_unique here.
#include "ads/RewardedAdFlow.h"
#include "data/LocalFiles.h"
#include "data/ServerClock.h"
#include "economy/Economy.h"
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
  // In the order the parts use each other.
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
  rewardedAds = std::make_unique<RewardedAdFlow>(*this);
  economy = std::make_unique<Economy>(*this);
}

MainUI::~MainUI() = default;

}  // namespace Kestrune::Zentavo
