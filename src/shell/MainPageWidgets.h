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

// The parts of the main page that the subsystems showing on it fill in: the coin label and its
// flights, the chest buttons, the ranking and task buttons, the name. MainPage finds them when it
// builds the page; MainUI carries them, as it carries the profile, so they keep their names.
struct MainPageWidgets {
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
};

}  // namespace Kestrune::Zentavo
