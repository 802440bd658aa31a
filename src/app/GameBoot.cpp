/*
 * Ties names to code and starts the first scene. RegisterGame registers the behaviours used by
 * templates and the Game scene; StartApp calls it, adds the StartUp, Loading and Main scenes and
 * then loads StartUp alone. The functions given to Register are only stored at that point, and
 * they build a scene's nodes when that scene is loaded.
 */
#include "app/GameBoot.h"

#include "ads/AdsManager.h"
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
#include "shell/AnalyticsManager.h"
#include "shell/EventScript.h"
#include "shell/Loading.h"
#include "shell/MainUI.h"
#include "shell/SoundManager.h"
#include "shell/StartUp.h"
#include "shell/UpdateManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void RegisterGame() {
  UiRoot::Get().SetKeyHandler(GameKeys::Answer);
  // The string is the name that template files use, so it must stay as it is even if the class is
  // renamed.
  Templates::RegisterBehaviour<GameController>("GameController");
  Templates::RegisterBehaviour<FrameAnim>("FrameAnim");
  Templates::RegisterBehaviour<HintAnim>("HintAnim");
  SceneManager::Get().Register(
      "Game", [] { SceneManager::Get().CreateNode("StartGame02")->AddBehaviour<StartGame02>(); });
}

void StartApp(int level) {
  RegisterGame();
  SceneManager& scenes = SceneManager::Get();
  // The first scene also holds the services that live for the whole run.
  scenes.Register("StartUp", [&scenes] {
    scenes.CreateNode("StartUp")->AddBehaviour<StartUp>();
    scenes.CreateNode("EventScript")->AddBehaviour<EventScript>();
    scenes.CreateNode("SoundManager")->AddBehaviour<SoundManager>();
    scenes.CreateNode("GameDataManager")->AddBehaviour<GameDataManager>();
    scenes.CreateNode("AnalyticsManager")->AddBehaviour<AnalyticsManager>();
    scenes.CreateNode("UpdateManager")->AddBehaviour<UpdateManager>();
  });
  // The loading scene starts the ad network with the other SDKs; its first ad loads from then on.
  scenes.Register("Loading", [&scenes] {
    scenes.CreateNode("Loading")->AddBehaviour<Loading>();
    AdsManager::Initialize();
  });
  // `level` is captured by value because this function can run after StartApp has returned.
  // `scenes` refers to the manager itself and not to a local object, so capturing it by reference
  // holds.
  scenes.Register(
      "Main", [&scenes, level] { scenes.CreateNode("MainUI")->AddBehaviour<MainUI>()->BeginStartUp(level); });
  // Loading comes last, so the other scenes are already registered when the first one's code runs.
  scenes.Load("StartUp");
}

}  // namespace Kestrune::Zentavo
