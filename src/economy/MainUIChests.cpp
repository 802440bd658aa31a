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

void MainUI::ChangeStarNum() {
  chests->ChangeStarNum();
}

}  // namespace Kestrune::Zentavo
