#include "data/ConfigText.h"
#include "platform/Log.h"
#include "platform/UiController.h"
#include "platform/UiTransition.h"
#include "ads/AdsManager.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {
constexpr int kFirstStarClip = 13;
}

void MainUI::ShowGameOver(int starNum) {
  if (gameOverWin == nullptr) {
    ShowMyWindow(gameOverWin, packageName, "PopUpGameOver");
    UiComponent* content = gameOverWin->ContentPane();
    gameOverCoinLabel = TransformHelper::GFindChildAs<UiText>(content, "coinLabel");
    gameOverTitle = TransformHelper::GFindChildAs<UiComponent>(content, "title");
    gameOverTransition = gameOverTitle != nullptr ? gameOverTitle->GetTransition("aniStar") : nullptr;
    gameOverLevelLabel = TransformHelper::GFindChildAs<UiText>(gameOverTitle, "levelLabel");
    gameOverGGragh = TransformHelper::GFindChildAs<UiGraph>(content, "adNode");
    gameOverBtnAd = TransformHelper::GFindChildAs<UiButton>(content, "btnAd");
    gameOverBtnContinue = TransformHelper::GFindChildAs<UiButton>(content, "btnContinue");
    if (gameOverBtnAd != nullptr) {
      gameOverBtnAd->onClick.Add([this] { GameOverBtnAd_OnClick(); });
      gameOverBtnAd->SetTitleMarkup(LanguageReader::GetText("Common", "common02"));
    }
    if (gameOverBtnContinue != nullptr) {
      gameOverBtnContinue->onClick.Add([this] { GameOverBtnContinue_OnClick(); });
      gameOverBtnContinue->SetTitleMarkup(LanguageReader::GetText("Common", "common03"));
    }
    // Closing the window is the same as continuing.
    if (auto* closeBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn")) {
      closeBtn->onClick.Set([this] { GameOverBtnContinue_OnClick(); });
    }
    for (int i = 0; i < 3; ++i) {
      const std::string digit = std::to_string(i + 1);
      starLoaders[i] = TransformHelper::GFindChildByName(gameOverTitle, "star0" + digit);
      winStarGGraphs[i] = TransformHelper::GFindChildAs<UiGraph>(gameOverTitle, "WinStarParticle0" + digit);
      winStarWrapper[i] = GenerateParticle("WinStarParticle", winStarGGraphs[i], false);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (starLoaders[i] != nullptr) starLoaders[i]->SetVisible(i < starNum);
    if (winStarWrapper[i]) winStarWrapper[i]->Hide();
  }
  if (gameOverCoinLabel != nullptr) gameOverCoinLabel->SetText(std::to_string(ConfigText::LevelCoinNum()));
  if (gameOverLevelLabel != nullptr) {
    gameOverLevelLabel->SetMarkup(LanguageReader::GetText("Home", "home08") + " [size=80]" + std::to_string(LevelNum()) +
                                  "[/size]");
  }
  if (UiObject* n16 = gameOverWin->ContentPane() != nullptr ? gameOverWin->ContentPane()->GetChild("n16") : nullptr) {
    n16->SetVisible(true);
  }
  ShowMainPage(1);
  if (mainPage != nullptr) mainPage->SetTouchable(false);
  gameOverWin->Show();
  if (gameOverTransition == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    gameOverTransition->SetHook("WinStarParticle0" + std::to_string(i + 1), [this, i, starNum] {
      if (starNum <= i) return;
      PlayParticle(winStarWrapper[i]);
      SoundManager::Instance()->PlayOneClip(ResourceManager::GetClip(kFirstStarClip + i), false);
    });
  }
  gameOverTransition->Play();
}

void MainUI::GameOverBtnContinue_OnClick() {
  PlayButtonClip();
  GameOverRewarded(false);
}

void MainUI::GameOverBtnAd_OnClick() {
  PlayButtonClip();
  if (!AdsManager::Instance()->ShowRewarded(2)) ShowCoinNoAdWin();
}

void MainUI::GameOverRewarded(bool isDouble) {
  ReceiveCoin(ConfigText::LevelCoinNum(), isDouble);
  SendUploadData();
  if (gameOverWin != nullptr) gameOverWin->Hide();
  PlayCoinAnim(gameOverWin);
  if (UiComponent* gamePlay = GetGComponentByName("GamePlay")) gamePlay->Dispose();
  StartNewestLevelWithoutMainPage();
}

void MainUI::ShowPauseGame() {
  if (pauseWin == nullptr) {
    ShowMyWindow(pauseWin, packageName, "PopUpPauseGame");
    UiComponent* content = pauseWin->ContentPane();
    pauseBtnSwitch01 = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch01");
    pauseBtnSwitch02 = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch02");
    pauseBtnContact = TransformHelper::GFindChildAs<UiButton>(content, "btnContact");
    pauseBtnHomePage = TransformHelper::GFindChildAs<UiButton>(content, "btnHomePage");
    pauseBtnLevelList = TransformHelper::GFindChildAs<UiButton>(content, "btnLevelList");
    if (pauseBtnSwitch01 != nullptr) pauseBtnSwitch01->onChanged.Add([this] { PauseBtnSwith01_OnClick(); });
    if (pauseBtnSwitch02 != nullptr) pauseBtnSwitch02->onChanged.Add([this] { PauseBtnSwith02_OnClick(); });
    if (pauseBtnContact != nullptr) pauseBtnContact->onClick.Add([this] { PauseBtnContact_OnClick(); });
    if (pauseBtnHomePage != nullptr) pauseBtnHomePage->onClick.Add([this] { PauseBtnHomePage_OnClick(); });
    if (pauseBtnLevelList != nullptr) pauseBtnLevelList->onClick.Add([this] { PauseBtnLevelList_OnClick(); });
    const std::pair<const char*, const char*> texts[] = {
        {"titleLabel", "setting01"}, {"textLabel01", "setting02"}, {"textLabel02", "setting03"}, {"textLabel03", "setting04"}};
    for (const auto& [name, key] : texts) {
      if (auto* text = TransformHelper::GFindChildAs<UiText>(content, name)) {
        text->SetMarkup(LanguageReader::GetText("SettingWin", key));
      }
    }
  }
  if (pauseBtnSwitch01 != nullptr) pauseBtnSwitch01->SetSelected(isMusicOn);
  if (pauseBtnSwitch02 != nullptr) pauseBtnSwitch02->SetSelected(isSoundOn);
  pauseWin->Show();
}

void MainUI::PauseBtnSwith01_OnClick() {
  PlayButtonClip();
  ChangeMusic(pauseBtnSwitch01->Selected());
}

void MainUI::PauseBtnSwith02_OnClick() {
  PlayButtonClip();
  ChangeSound(pauseBtnSwitch02->Selected());
}

void MainUI::PauseBtnContact_OnClick() {
  PlayButtonClip();
  ContactUs();
}

void MainUI::PauseBtnHomePage_OnClick() {
  PlayButtonClip();
  StartSequence(EnterHomePage(1));
  RefreshSelfRankVal();
}

void MainUI::PauseBtnLevelList_OnClick() {
  PlayButtonClip();
  StartSequence(EnterHomePage(2));
}

Sequence MainUI::EnterHomePage(int status) {
  HideAllParticles();
  if (pauseWin != nullptr) pauseWin->Hide();
  co_await NextFrame{};
  if (UiComponent* gamePlay = GetGComponentByName("GamePlay")) gamePlay->Dispose();
  ShowMainPage(status);
  StartNewestLevelWithoutMainPage();
  PopRankDaley();
}

}  // namespace Kestrune::Zentavo
