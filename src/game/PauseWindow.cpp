/*
 * Runs the in-game pause popup and its two ways back to the main page. The window is built on the
 * first showing and then reused, while its switches are set from MainUI's sound state at each
 * showing. Both exits go through one sequence that hides the popup, drops the game screen and
 * opens the chosen tab.
 */
#include "game/PauseWindow.h"

#include "platform/UiText.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/RankingWindow.h"
#include "shell/SettingsWindow.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// The callbacks capture this object, so it must outlive the window. Show calls this only while
// there is no window, because a second run would wire the handlers again. A child missing from the
// package is skipped.
void PauseWindow::Build() {
  ui.windows->Build(window, ui.packageName, "PopUpPauseGame");
  UiComponent* content = window->ContentPane();
  btnSwitch01 = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch01");
  btnSwitch02 = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch02");
  btnContact = TransformHelper::GFindChildAs<UiButton>(content, "btnContact");
  btnHomePage = TransformHelper::GFindChildAs<UiButton>(content, "btnHomePage");
  btnLevelList = TransformHelper::GFindChildAs<UiButton>(content, "btnLevelList");
  if (btnSwitch01 != nullptr) btnSwitch01->onChanged.Add([this] { Switch01_OnClick(); });
  if (btnSwitch02 != nullptr) btnSwitch02->onChanged.Add([this] { Switch02_OnClick(); });
  if (btnContact != nullptr) btnContact->onClick.Add([this] { Contact_OnClick(); });
  if (btnHomePage != nullptr) btnHomePage->onClick.Add([this] { HomePage_OnClick(); });
  if (btnLevelList != nullptr) btnLevelList->onClick.Add([this] { LevelList_OnClick(); });
  const std::pair<const char*, const char*> texts[] = {{"titleLabel", "setting01"},
                                                       {"textLabel01", "setting02"},
                                                       {"textLabel02", "setting03"},
                                                       {"textLabel03", "setting04"}};
  for (const auto& [name, key] : texts) {
    if (auto* text = TransformHelper::GFindChildAs<UiText>(content, name)) {
      text->SetMarkup(LanguageReader::GetText("SettingWin", key));
    }
  }
}

void PauseWindow::Show() {
  if (window == nullptr) Build();
  if (btnSwitch01 != nullptr) btnSwitch01->SetSelected(ui.isMusicOn);
  if (btnSwitch02 != nullptr) btnSwitch02->SetSelected(ui.isSoundOn);
  window->Show();
}

// Reads the button without a null check: Build wires this handler only when the button was found,
// so a call from elsewhere needs the same condition.
void PauseWindow::Switch01_OnClick() {
  ui.PlayButtonClip();
  ui.ChangeMusic(btnSwitch01->Selected());
}

void PauseWindow::Switch02_OnClick() {
  ui.PlayButtonClip();
  ui.ChangeSound(btnSwitch02->Selected());
}

void PauseWindow::Contact_OnClick() {
  ui.PlayButtonClip();
  SettingsWindow::ContactUs();
}

// The sequence waits a frame, so the rank refresh runs before the main page is shown, not after
// it.
void PauseWindow::HomePage_OnClick() {
  ui.PlayButtonClip();
  ui.StartSequence(EnterHomePage(MainPageTab::Home));
  ui.ranking->RefreshSelfRankVal();
}

void PauseWindow::LevelList_OnClick() {
  ui.PlayButtonClip();
  ui.StartSequence(EnterHomePage(MainPageTab::Levels));
}

// The game screen is looked up after the wait, so one that has gone by then is skipped. It is
// disposed of before the main page is shown.
Sequence PauseWindow::EnterHomePage(MainPageTab tab) {
  ui.HideAllParticles();
  if (window != nullptr) window->Hide();
  co_await NextFrame{};
  if (UiComponent* gamePlay = MainUI::GetGComponentByName("GamePlay")) gamePlay->Dispose();
  ui.ShowMainPage(tab);
  ui.PopRankDaley();
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

void MainUI::ShowPauseGame() {
  pause->Show();
}

}  // namespace Kestrune::Zentavo
