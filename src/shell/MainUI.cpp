#include "shell/MainUI.h"

#include "platform/Analytics.h"
#include "platform/RunStorage.h"
#include "platform/SceneManager.h"
#include "shell/MainPage.h"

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
  if (page->mainPage != nullptr) page->mainPage->SetVisible(false);
  SceneManager::Get().Load("Game");
  isUseSolve = false;
  // The starts of the newest level are counted for the first-try task; the level and its count are
  // saved together, so that a count never belongs to another level.
  if (level == totalLevelNum) {
    Change([level](PlayerProfile& p) {
      if (level == p.task01Key) {
        p.task01Value += 1;
      } else {
        p.task01Key = level;
        p.task01Value = 1;
      }
    });
  }
  const std::string label = "level" + std::to_string(level);
  if (IsRegisteredUser()) AnalyticsService::Get().Event("registered-user", label);
  AnalyticsService::Get().Event("New-Max-level", label);
}

}  // namespace Kestrune::Zentavo
