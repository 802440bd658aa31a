#include "platform/UiController.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::ShowMainPage(int status) {
  if (mainPage == nullptr) return;
  mainPage->SetVisible(true);
  if (Platform::UiController* page = mainPage->GetController("page")) page->SetSelectedIndex(status);
}

void MainUI::StartNewestLevelWithoutMainPage() {
  if (mainPage == nullptr) StartGame(totalLevelNum);
}

}  // namespace Kestrune::Zentavo
