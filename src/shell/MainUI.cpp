#include "shell/MainUI.h"

#include "platform/RunStorage.h"
#include "platform/SceneManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {
struct CurrentMainUI {
  WeakRef<MainUI> instance;
};
}  // namespace

MainUI* MainUI::Instance() { return RunStorage::Get<CurrentMainUI>().instance.Get(); }

void MainUI::Awake() {
  RunStorage::Get<CurrentMainUI>().instance = this;
  SceneManager::Get().KeepAcrossLoads(&Node());
}

void MainUI::OnDestroy() {
  auto& current = RunStorage::Get<CurrentMainUI>().instance;
  if (current.Get() == this) current = nullptr;
}

void MainUI::StartGame(int level) {
  levelNum = level;
  SceneManager::Get().Load("Game");
}

}  // namespace Kestrune::Zentavo
