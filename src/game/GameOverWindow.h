#pragma once

#include <array>
#include <memory>

#include "platform/UiButton.h"
#include "platform/UiGraph.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "shell/MyWindow.h"
#include "shell/ParticleWrapper.h"

namespace Kestrune::Zentavo {

class MainUI;

// The game-over window of a won level: the stars won, the level's coins, and the ways to collect them.
class GameOverWindow {
 public:
  explicit GameOverWindow(MainUI& ui) : ui(ui) {}

  // Builds the window on its first showing, then shows `starNum` stars coming one by one.
  void Show(int starNum);
  void Continue_OnClick();
  void Ad_OnClick();
  // Pays the level's coins (twice with `isDouble`) and leaves the game.
  void Rewarded(bool isDouble);

 private:
  void Build();

  MainUI& ui;
  MyWindow* window = nullptr;
  Platform::UiText* coinLabel = nullptr;
  Platform::UiComponent* title = nullptr;
  // "aniStar" of the title: the stars come one by one, each with its particle and sound.
  Platform::UiTransition* starTransition = nullptr;
  Platform::UiText* levelLabel = nullptr;
  Platform::UiButton* btnAd = nullptr;
  Platform::UiButton* btnContinue = nullptr;
  std::array<Platform::UiObject*, 3> starLoaders{};
  std::array<Platform::UiGraph*, 3> winStarGraphs{};
  std::array<std::shared_ptr<ParticleWrapper>, 3> winStarWrappers;
};

}  // namespace Kestrune::Zentavo
