#pragma once

#include <memory>

#include "platform/UiButton.h"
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
  std::shared_ptr<ParticleWrapper> starIconWrapper;
  std::shared_ptr<ParticleWrapper> levelUnlockWrapper;
  Platform::UiTransition* btnPlayTranstion = nullptr;
};

}  // namespace Kestrune::Zentavo
