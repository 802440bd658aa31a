/*
 * Passes three chest and star updates of the main page to the chest windows that the economy
 * object holds.
 */
#include "economy/ChestWindows.h"
#include "economy/Economy.h"
#include "economy/OpenChestScene.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::SetBoxLevelStatus() {
  economy->chests->SetBoxLevelStatus();
}

void MainUI::SetBoxStarStatus() {
  economy->chests->SetBoxStarStatus();
}

void MainUI::ChangeStarNum() {
  economy->chests->ChangeStarNum();
}

}  // namespace Kestrune::Zentavo
