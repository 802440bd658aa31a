#pragma once

#include <array>
#include <memory>

#include "platform/UiButton.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

class MainUI;
enum class MainPageTab;

// The main page: its tabs (store, home, levels), the play button with its level-up animation, the
// coin label, the chest, ranking, roulette and task buttons. It finds the parts other subsystems
// fill (MainPageWidgets, carried by MainUI) and handles its own buttons.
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

 private:
  void BuildChestButtons();
  void BuildSideButtons();
  void BuildPlayButton();

  MainUI& ui;
  Platform::UiButton* btnHome = nullptr;
  Platform::UiButton* btnStore = nullptr;
  Platform::UiButton* btnLevel = nullptr;
  Platform::UiButton* btnSetting = nullptr;
  Platform::UiButton* btnAdd = nullptr;
  Platform::UiGraph* coinsGraph = nullptr;
  Platform::UiText* btnLevelLabel = nullptr;
  Platform::UiController* btnLevelController = nullptr;
  Platform::UiTransition* btnLevelTransition = nullptr;
  Platform::UiTransition* levelOpenTransition = nullptr;
  Platform::UiTransition* btnStarTransition = nullptr;
  Platform::UiTransition* starOpenTransition = nullptr;
  std::array<Platform::UiGraph*, 2> chestOpenGGraphs{};
  Platform::UiGraph* btnStarHitGGragh = nullptr;
  Platform::UiTransition* btnRankTransition = nullptr;
  Platform::UiGraph* starIconGGraph = nullptr;
  std::shared_ptr<ParticleWrapper> starIconWrapper;
  Platform::UiGraph* rankChangeGGraph = nullptr;
  Platform::UiButton* btnRoulette = nullptr;
  Platform::UiGraph* collectGGraph = nullptr;
  Platform::UiGraph* progressCompleteGGraph = nullptr;
  Platform::UiGraph* btnPlayGGraph = nullptr;
  std::shared_ptr<ParticleWrapper> levelUnlockWrapper;
  Platform::UiTransition* btnPlayTranstion = nullptr;
};

}  // namespace Kestrune::Zentavo
