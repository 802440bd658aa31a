#pragma once

#include <string>

#include "platform/Sequence.h"
#include "platform/UiButton.h"

namespace Kestrune::Zentavo {

class MainUI;

// The pop-ups and guides that follow a won level which unlocked a new one, in the order that
// AfterLevelPopUps gives.
class AfterLevelSequence {
 public:
  explicit AfterLevelSequence(MainUI& ui) : ui(ui) {}

  Platform::Sequence Run();
  // The ranking button's guide, shown when a name is chosen at the ranking's entry level.
  void ShowRankGuide();

 private:
  // A mask with an opening over `gButton`, an arrow and a bubble, until the button is tapped.
  Platform::Sequence ShowGuideWin(int type, Platform::Vec2 windowPoint, Platform::Vec2 arrowPoint,
                                  float arrowRotate, Platform::Vec2 titlePoint, std::string titleStr,
                                  Platform::UiButton* gButton);
  void ShowStarChestGuide(std::string titleStr);
  void ShowTaskGuide();

  MainUI& ui;
};

}  // namespace Kestrune::Zentavo
