#pragma once

#include <vector>

#include "platform/Sequence.h"
#include "platform/UiButton.h"
#include "platform/UiList.h"

namespace Kestrune::Zentavo {

class MainUI;

// The main page's level list: pages of level buttons, open with their stars or locked, and the
// buttons that turn the pages. It grows a page at a time as levels open.
class LevelListPage {
 public:
  // Level buttons on one page of the list.
  static constexpr int levelViewNum = 16;

  explicit LevelListPage(MainUI& ui) : ui(ui) {}

  // Reads the stars won and builds the list on the main page.
  void Build();
  // The result of a won level: records its stars and opens the next level.
  void ChangeLevelList(int level, int starNum);

  Platform::UiList* List() const { return levelList; }
  const std::vector<Platform::UiButton*>& Items() const { return levelListItems; }
  Platform::UiButton* LeftButton() const { return btnLeft; }
  Platform::UiButton* RightButton() const { return btnRight; }

 private:
  // Adds `count` level buttons from level `first` + 1 on, open or locked by `starArray`.
  void AddLevelItems(int first, int count);
  bool CanTurn(int by) const;
  // Enables the page buttons that lead somewhere.
  void SetLevelPageButton();
  void TurnPage(int by);
  void OnScrollEnd();

  MainUI& ui;
  Platform::UiList* levelList = nullptr;
  std::vector<Platform::UiButton*> levelListItems;
  int levelTotalViewNum = 0;
  Platform::UiButton* btnLeft = nullptr;
  Platform::UiButton* btnRight = nullptr;
  bool isListScrollDone = false;
  // A locked level's shake, stopped when another starts.
  Platform::SequenceHandle shake;
  // Stars won per open level (index = level - 1); its length is the number of open levels.
  std::vector<int> starArray;
};

}  // namespace Kestrune::Zentavo
