/*
 * Connects the chest, roulette and task buttons to their economy windows, leaving out a button the
 * page lacks.
 */
#include "data/ServerClock.h"
#include "economy/ChestWindows.h"
#include "economy/Economy.h"
#include "economy/RouletteWindow.h"
#include "economy/TaskWindow.h"
#include "platform/UiButton.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::BuildEconomyButtons() {
  if (page->btnLevelChest != nullptr)
    page->btnLevelChest->onClick.Add([this] { economy->chests->BtnLevelChest_OnClick(); });
  if (page->btnStarChest != nullptr)
    page->btnStarChest->onClick.Add([this] { economy->chests->BtnStarChest_OnClick(); });
  if (page->btnRoulette != nullptr) page->btnRoulette->onClick.Add([this] { economy->roulette->Open(); });
  if (Platform::UiButton* button = page->btnTask) {
    // All three conditions must hold: isTaskReward is still false, it is a task day and
    // totalLevelNum has reached the threshold, so 10 meets a threshold of 10.
    button->SetVisible(!isTaskReward && economy->task->IsTaskDay() && totalLevelNum >= clock->taskUserLevel);
    button->onClick.Add([this](Platform::UiEventContext& c) { BtnTask_OnClick(c); });
    economy->task->SetTaskButton();
  }
}

}  // namespace Kestrune::Zentavo
