#pragma once

#include <array>
#include <memory>

#include "platform/UiButton.h"
#include "platform/UiComponent.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiList.h"
#include "platform/UiLoader.h"
#include "platform/UiProgressBar.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

class MainUI;
enum class MainPageTab;

// The main page: its tabs (store, home, levels), the play button with its level-up animation, the
// coin label, the chest, ranking, roulette and task buttons. It finds its parts when it builds the
// page and handles its own buttons; the parts that other subsystems fill are public.
class MainPage {
 public:
  explicit MainPage(MainUI& ui) : ui(ui) {}

  // Builds the page in place of the loading page.
  void Build();
  // The fixed texts of the home tab.
  void HandleLanguageText();
  void Show(MainPageTab tab);
  // Opens the newest open level.
  void Play();
  // The newest level was won: the next one opens, with the day's task and the ranking entry.
  void ChangeLevelNum();
  // The play button's level-up animation, followed by the after-level pop-ups.
  void PlayAddLevelAnim();

  // The parts that the subsystems showing on the page fill in: the coin label and its flights, the
  // chest buttons, the ranking and task buttons, the name.
  Platform::UiComponent* mainPage = nullptr;
  Platform::UiController* mainPageController = nullptr;
  // The store page's list.
  Platform::UiList* list = nullptr;
  Platform::UiText* nameLabe = nullptr;
  Platform::UiButton* btnEdit = nullptr;
  Platform::UiText* coinLabe = nullptr;
  std::shared_ptr<ParticleWrapper> coinsWrapper;
  Platform::UiGraph* coinsCollectGGraph = nullptr;
  Platform::UiObject* coinsTarget = nullptr;
  Platform::UiButton* btnLevelChest = nullptr;
  Platform::UiButton* btnStarChest = nullptr;
  Platform::UiProgressBar* barStarChest = nullptr;
  Platform::UiController* btnStarController = nullptr;
  std::array<std::shared_ptr<ParticleWrapper>, 2> chestOpenWrappers;
  std::shared_ptr<ParticleWrapper> starChestHitWrapper;
  std::array<Platform::UiObject*, 3> starsOB{};
  std::array<Platform::UiGraph*, 3> starsGGraph{};
  std::array<std::shared_ptr<ParticleWrapper>, 3> trailWrappers;
  Platform::UiTransition* aniStarTransition = nullptr;
  Platform::UiTransition* aniChestTransition = nullptr;
  Platform::UiList* btnLeftList = nullptr;
  Platform::UiButton* btnRank = nullptr;
  Platform::UiButton* btnRoulette = nullptr;
  Platform::UiText* btnRankTimeLabel = nullptr;
  Platform::UiText* btnRankRankLabel = nullptr;
  std::shared_ptr<ParticleWrapper> rankChangeWrapper;
  Platform::UiList* btnRightList = nullptr;
  Platform::UiButton* btnTask = nullptr;
  Platform::UiText* btnTaskTimeLabel = nullptr;
  Platform::UiText* btnTaskNumLabel = nullptr;
  Platform::UiLoader* btnTaskAinGLoader = nullptr;
  Platform::UiLoader* btnTaskGLoader = nullptr;
  Platform::UiTransition* btnTaskTransition = nullptr;
  std::shared_ptr<ParticleWrapper> collectWrapper;
  std::shared_ptr<ParticleWrapper> progressCompleteWrapper;
  Platform::UiButton* btnPlay = nullptr;
  Platform::UiText* btnPlayTitle = nullptr;
  // A new level was unlocked and the play button's level-up animation has not run yet.
  bool isLevelNumChanged = false;

 private:
  void BuildChestButtons();
  void BuildSideButtons();
  void BuildPlayButton();

  MainUI& ui;
  Platform::UiButton* btnHome = nullptr;
  Platform::UiButton* btnStore = nullptr;
  Platform::UiButton* btnLevel = nullptr;
  std::shared_ptr<ParticleWrapper> starIconWrapper;
  std::shared_ptr<ParticleWrapper> levelUnlockWrapper;
  Platform::UiTransition* btnPlayTranstion = nullptr;
};

}  // namespace Kestrune::Zentavo
