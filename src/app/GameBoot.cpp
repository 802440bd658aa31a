#include "app/GameBoot.h"

#include "data/PlayerDataKey.h"
#include "game/FrameAnim.h"
#include "game/GameController.h"
#include "game/GameDataManager.h"
#include "game/GameKeys.h"
#include "game/HintAnim.h"
#include "game/StartGame02.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "shell/MainUI.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void RegisterGame() {
  UiRoot::Get().SetKeyHandler(GameKeys::Answer);
  Templates::RegisterBehaviour<GameController>("GameController");
  Templates::RegisterBehaviour<FrameAnim>("FrameAnim");
  Templates::RegisterBehaviour<HintAnim>("HintAnim");
  SceneManager::Get().Register("Game", [] { SceneManager::Get().CreateNode("StartGame02")->AddBehaviour<StartGame02>(); });
}

void StartLevelDirectly(int level) {
  RegisterGame();
  SoundManager::Instance();
  GameDataManager::Instance();
  UiPackage::AddPackage("Main");
  MainUI* mainUI = MainUI::Instance();
  if (mainUI == nullptr) mainUI = SceneManager::Get().CreateNode("MainUI")->AddBehaviour<MainUI>();
  // As the start-up does without a game server: a stored level means a returning player.
  if (MainUI::GetIntByKey(PlayerDataKey::totalLevelNum) != 0) {
    mainUI->InitOldPlayerLocal();
    mainUI->InitOldPlayer();
  } else {
    mainUI->InitNewPlayer();
  }
  mainUI->ChangeMusic(mainUI->isMusicOn);
  mainUI->ChangeSound(mainUI->isSoundOn);
  mainUI->StartGame(level > 0 ? level : mainUI->totalLevelNum);
}

}  // namespace Kestrune::Zentavo
