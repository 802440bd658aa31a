#include "game/StartGame02.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::RefreshGamePrompt() {
  if (GetGComponentByName("GamePlay") == nullptr) return;
  if (StartGame02* game = StartGame02::Instance()) game->SetPrompt();
}

// The booster's solve is only lent: the hint spends it at once, which writes the count back.
void MainUI::FreeBoosterRewarded() {
  StartGame02* game = StartGame02::Instance();
  if (game == nullptr) return;
  totalSolveNum += 1;
  game->StartPrompt();
}

}  // namespace Kestrune::Zentavo
