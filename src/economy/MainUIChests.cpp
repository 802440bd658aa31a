#include "economy/ChestWindows.h"
#include "economy/OpenChestScene.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::SetBoxLevelStatus() {
  chests->SetBoxLevelStatus();
}

void MainUI::SetBoxStarStatus() {
  chests->SetBoxStarStatus();
}

void MainUI::BtnLevelChest_OnClick() {
  chests->BtnLevelChest_OnClick();
}

void MainUI::BtnStarChest_OnClick() {
  chests->BtnStarChest_OnClick();
}

void MainUI::ChangeStarNum() {
  chests->ChangeStarNum();
}

}  // namespace Kestrune::Zentavo
