#include "shell/MainUI.h"

#include "data/PlayerDataKey.h"
#include "platform/Analytics.h"
#include "platform/Preferences.h"
#include "platform/RunStorage.h"
#include "platform/SceneManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

MainUI* MainUI::Instance() {
  return RunInstance<MainUI>::Get();
}

void MainUI::Awake() {
  RunInstance<MainUI>::Set(this);
  SceneManager::Get().KeepAcrossLoads(&Node());
}

void MainUI::OnDestroy() {
  RunInstance<MainUI>::Clear(this);
}

void MainUI::StartGame(int level) {
  HideAllParticles();
  levelNum = level;
  if (mainPage != nullptr) mainPage->SetVisible(false);
  SceneManager::Get().Load("Game");
  isUseSolve = false;
  // The starts of the newest level are counted for the first-try task; the level and its count are
  // saved together, so that a count never belongs to another level.
  if (level == totalLevelNum) {
    Preferences::Get().WriteTogether([this, level] {
      if (level == task01Key) {
        task01Value += 1;
      } else {
        task01Key = level;
        Preferences::Get().SetInt(PlayerDataKey::task01Key, task01Key);
        task01Value = 1;
      }
      Preferences::Get().SetInt(PlayerDataKey::task01Value, task01Value);
    });
  }
  const std::string label = "level" + std::to_string(level);
  if (IsRegisteredUser()) AnalyticsService::Get().Event("registered-user", label);
  AnalyticsService::Get().Event("New-Max-level", label);
}

}  // namespace Kestrune::Zentavo
