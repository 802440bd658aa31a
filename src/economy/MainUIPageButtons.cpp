#include "data/ServerClock.h"
#include "economy/ChestWindows.h"
#include "economy/RouletteWindow.h"
#include "economy/TaskWindow.h"
#include "platform/UiButton.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::BuildEconomyButtons() {
  if (page->btnLevelChest != nullptr)
    page->btnLevelChest->onClick.Add([this] { chests->BtnLevelChest_OnClick(); });
  if (page->btnStarChest != nullptr)
    page->btnStarChest->onClick.Add([this] { chests->BtnStarChest_OnClick(); });
  if (page->btnRoulette != nullptr) page->btnRoulette->onClick.Add([this] { roulette->Open(); });
  if (Platform::UiButton* button = page->btnTask) {
    button->SetVisible(!isTaskReward && task->IsTaskDay() && totalLevelNum >= clock->taskUserLevel);
    button->onClick.Add([this](Platform::UiEventContext& c) { BtnTask_OnClick(c); });
    task->SetTaskButton();
  }
}

}  // namespace Kestrune::Zentavo
