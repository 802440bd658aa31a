#pragma once

#include <string>
#include <vector>

#include "platform/Sequence.h"
#include "platform/UiButton.h"

namespace Kestrune::Zentavo {

class MainUI;

// The outline of a guide's mask over a page of `size` with a rectangular hole at `opening`, as one
// shape: the pieces of a mask drawn apart round to different output pixels at some scales and leave a
// light seam between them. The hole is joined to the outer edge along the line of its top side.
std::vector<Platform::Vec2> GuideMaskOutline(Platform::Vec2 size, Platform::Rect opening);
// Where a guide's bubble of `bubble` size goes on a page of `page` size: beside the opening, above it
// when the page has room there under its header, else below it; centred across.
Platform::Vec2 GuideBubblePoint(Platform::Rect opening, Platform::Vec2 bubble, Platform::Vec2 page);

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
  // The bubble goes beside the opening (GuideBubblePoint).
  Platform::Sequence ShowGuideWin(int type, Platform::Vec2 windowPoint, Platform::Vec2 arrowPoint,
                                  float arrowRotate, std::string titleStr, Platform::UiButton* gButton);
  void ShowStarChestGuide(std::string titleStr);
  void ShowTaskGuide();

  MainUI& ui;
};

}  // namespace Kestrune::Zentavo
