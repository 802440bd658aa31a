/*
 * Runs the end of a won level: the window with its stars and coins, and the bookkeeping behind it.
 * MainUI::WinLevel pays the level's coins and leaves a note in the profile until the stars are
 * recorded; FinishPendingWin works from that note when the game stopped in between. Show builds
 * the window on demand and starts the star animation, whose hooks add a particle and a sound.
 * Continuing or closing leads to Rewarded, which hides the window and disposes the game screen.
 */
#include "game/GameOverWindow.h"

#include "ads/AdKind.h"
#include "data/ConfigText.h"
#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/SoundManager.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {
// Clips 13, 14 and 15 go with the first, second and third star, as Show adds the star's index to
// this.
constexpr int kFirstStarClip = 13;
}  // namespace

// Called from Show only while `window` is null, so the click handlers are added once. Labels and
// star images that the layout lacks stay null, and Show skips them.
void GameOverWindow::Build() {
  ui.windows->Build(window, ui.packageName, "PopUpGameOver");
  UiComponent* content = window->ContentPane();
  coinLabel = TransformHelper::GFindChildAs<UiText>(content, "coinLabel");
  title = TransformHelper::GFindChildAs<UiComponent>(content, "title");
  starTransition = title != nullptr ? title->GetTransition("aniStar") : nullptr;
  levelLabel = TransformHelper::GFindChildAs<UiText>(title, "levelLabel");
  btnAd = TransformHelper::GFindChildAs<UiButton>(content, "btnAd");
  btnContinue = TransformHelper::GFindChildAs<UiButton>(content, "btnContinue");
  if (btnAd != nullptr) {
    btnAd->onClick.Add([this] { Ad_OnClick(); });
    btnAd->SetTitleMarkup(LanguageReader::GetText("Common", "common02"));
  }
  if (btnContinue != nullptr) {
    btnContinue->onClick.Add([this] { Continue_OnClick(); });
    btnContinue->SetTitleMarkup(LanguageReader::GetText("Common", "common03"));
  }
  // Closing the window is the same as continuing.
  if (auto* closeBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn")) {
    closeBtn->onClick.Set([this] { Continue_OnClick(); });
  }
  for (int i = 0; i < 3; ++i) {
    const std::string digit = std::to_string(i + 1);
    starLoaders[i] = TransformHelper::GFindChildByName(title, "star0" + digit);
    winStarGraphs[i] = TransformHelper::GFindChildAs<UiGraph>(title, "WinStarParticle0" + digit);
    winStarWrappers[i] = ui.GenerateParticle("WinStarParticle", winStarGraphs[i], false);
  }
}

void GameOverWindow::Show(int starNum) {
  if (window == nullptr) Build();
  for (int i = 0; i < 3; ++i) {
    // The window is reused, so both branches matter: with 2 stars, indices 0 and 1 are shown and
    // index 2 is hidden again after an earlier 3-star win.
    if (starLoaders[i] != nullptr) starLoaders[i]->SetVisible(i < starNum);
    if (winStarWrappers[i]) winStarWrappers[i]->Hide();
  }
  // The coin and the amount are one centred line, whatever the amount's width.
  if (coinLabel != nullptr) {
    coinLabel->SetMarkup("<img src='ui://Main/coin' width='110' height='110'/> " +
                         std::to_string(ConfigText::LevelCoinNum()));
  }
  if (levelLabel != nullptr) {
    levelLabel->SetMarkup(LanguageReader::GetText("Home", "home08") + " [size=80]" +
                          std::to_string(ui.LevelNum()) + "[/size]");
  }
  if (UiObject* n16 = window->ContentPane() != nullptr ? window->ContentPane()->GetChild("n16") : nullptr) {
    n16->SetVisible(true);
  }
  ui.ShowMainPage(MainPageTab::Home);
  if (ui.page->mainPage != nullptr) ui.page->mainPage->SetTouchable(false);
  window->Show();
  if (starTransition == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    // Set anew on each showing because the hook holds its own copy of `starNum`. The animation has
    // hooks for three stars, so those not won return before any particle or sound.
    starTransition->SetHook("WinStarParticle0" + std::to_string(i + 1), [this, i, starNum] {
      if (starNum <= i) return;
      ui.PlayParticle(winStarWrappers[i]);
      SoundManager::Instance()->PlayEffect(kFirstStarClip + i);
    });
  }
  starTransition->Play();
}

void GameOverWindow::Continue_OnClick() {
  ui.PlayButtonClip();
  Rewarded(false);
}

void GameOverWindow::Ad_OnClick() {
  ui.PlayButtonClip();
  ui.AskForRewardedAd(AdKind::LevelCoinsDoubled);
}

void GameOverWindow::Rewarded(bool isDouble) {
  // Only the extra share is paid here, as WinLevel has already credited the basic one. If a level
  // gave 20 coins, the player would have 20 before this line and 40 after a doubled reward.
  if (isDouble) ui.ReceiveCoin(ConfigText::LevelCoinNum(), false);
  ui.SendUploadData();
  if (window != nullptr) window->Hide();
  ui.PlayCoinAnim(window);
  if (UiComponent* gamePlay = MainUI::GetGComponentByName("GamePlay")) gamePlay->Dispose();
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

namespace {
constexpr int kStarsPerLevel = 4;
}  // namespace

void MainUI::WinLevel(int level, int starNum) {
  // The coins and the note go in one transaction; the progress file is another store, so the note
  // lets the next start finish a win that a kill cut off after the pay-out.
  Change([&](PlayerProfile& p) {
    AddCoins(p, ConfigText::LevelCoinNum());
    // Packs level and stars into one number: level 7 with 3 stars is 7 * 4 + 3 = 31, which
    // FinishPendingWin splits into 31 / 4 = 7 and 31 % 4 = 3. `starNum` must stay within 0 to 3,
    // or it would spill into the level.
    p.wonLevelPending = level * kStarsPerLevel + starNum;
  });
  ChangeLevelList(level, starNum);
  // Cleared last: a note still present at the next start means that the record may be missing.
  Change([](PlayerProfile& p) { p.wonLevelPending = 0; });
}

void MainUI::FinishPendingWin() {
  wonLevelPending = GetIntByKey(PlayerDataKey::wonLevelPending);
  if (wonLevelPending <= 0) return;
  const int level = wonLevelPending / kStarsPerLevel;
  const int starNum = wonLevelPending % kStarsPerLevel;
  const auto stars = JsonHelper::GetStarArray();
  const size_t index = static_cast<size_t>(level - 1);
  // The size test must come first, since a list too short for this level has no entry to compare.
  // A record with at least as many stars means that only the clearing of the note was cut off, so
  // nothing is written twice.
  if (index >= stars.size() || stars[index] < starNum) {
    Platform::Log::Write("The win of level " + std::to_string(level) +
                         " was paid before the game stopped; its record is written now");
    ChangeLevelList(level, starNum);
  }
  Change([](PlayerProfile& p) { p.wonLevelPending = 0; });
}

void MainUI::ShowGameOver(int starNum) {
  gameOver->Show(starNum);
}
void MainUI::GameOverRewarded(bool isDouble) {
  gameOver->Rewarded(isDouble);
}

}  // namespace Kestrune::Zentavo
