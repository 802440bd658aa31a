/*
 * Puts together the parts that MainUI owns and runs its game-over and pause windows. Each window
 * is built on its first showing, when its widgets are looked up and its handlers attached; later
 * showings only refresh what can change. The game-over buttons lead to the reward or to an
 * advertisement, and GameOverRewarded then hides the window and disposes the game screen. The
 * pause window passes its switches on to the sound settings and leaves the game through the
 * EnterHomePage sequence.
 */
#include "ads/AdKind.h"
#include "ads/RewardedAdFlow.h"
#include "data/ConfigText.h"
#include "economy/ChestWindows.h"
#include "economy/DailyRewardWindow.h"
#include "economy/NoAdWindow.h"
#include "economy/OpenChestScene.h"
#include "economy/RewardFlight.h"
#include "economy/RouletteWindow.h"
#include "economy/StoreWindow.h"
#include "economy/TaskWindow.h"
#include "economy/Wallet.h"
#include "game/GameOverWindow.h"
#include "game/PauseWindow.h"
#include "platform/Log.h"
#include "platform/UiController.h"
#include "platform/UiTransition.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TipsWindow.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {
// The star's index, 0 to 2, is added to this, so the third star plays clip 15.
constexpr int kFirstStarClip = 13;
}

// The order in the body matters: `wallet` comes before the parts that take `*wallet`, and
// `openChest` before `chests`, which takes `*openChest`. Moving one of them below its users would
// dereference an empty pointer. The parts also receive `*this` while it is still being
// constructed, so their constructors must not use parts that are made further down.
MainUI::MainUI()
    : gameOver(std::make_unique<GameOverWindow>()),
      pause(std::make_unique<PauseWindow>()),
      tips(std::make_unique<TipsWindow>()) {
  // The economy's parts, each given the parts it uses.
  wallet = std::make_unique<Wallet>(*this);
  rewardedAds = std::make_unique<RewardedAdFlow>(*this);
  rewardFlight = std::make_unique<RewardFlight>(*this);
  daily = std::make_unique<DailyRewardWindow>(*this, *wallet, *this);
  task = std::make_unique<TaskWindow>(*this, *wallet, *this);
  roulette = std::make_unique<RouletteWindow>(*this, *wallet, *this);
  store = std::make_unique<StoreWindow>(*this, *wallet, *this);
  noAd = std::make_unique<NoAdWindow>(*this);
  openChest = std::make_unique<OpenChestScene>(*wallet, *this);
  chests = std::make_unique<ChestWindows>(*this, *openChest, *this);
}

// Defined here, where the included headers make the parts' types complete, as unique_ptr needs in
// order to delete them.
MainUI::~MainUI() = default;

// The first call builds the window and keeps it; every call then sets stars, coins and level
// afresh before showing it. `starNum` counts the stars won and is compared with indices 0 to 2, so
// 0 shows none and 3 shows all.
void MainUI::ShowGameOver(int starNum) {
  if (gameOver->window == nullptr) {
    // Has to fill `gameOver->window`, which is dereferenced on the next line and is also the mark
    // that building is done.
    ShowMyWindow(gameOver->window, packageName, "PopUpGameOver");
    UiComponent* content = gameOver->window->ContentPane();
    gameOver->coinLabel = TransformHelper::GFindChildAs<UiText>(content, "coinLabel");
    gameOver->title = TransformHelper::GFindChildAs<UiComponent>(content, "title");
    gameOver->starTransition =
        gameOver->title != nullptr ? gameOver->title->GetTransition("aniStar") : nullptr;
    gameOver->levelLabel = TransformHelper::GFindChildAs<UiText>(gameOver->title, "levelLabel");
    gameOver->adNode = TransformHelper::GFindChildAs<UiGraph>(content, "adNode");
    gameOver->btnAd = TransformHelper::GFindChildAs<UiButton>(content, "btnAd");
    gameOver->btnContinue = TransformHelper::GFindChildAs<UiButton>(content, "btnContinue");
    if (gameOver->btnAd != nullptr) {
      gameOver->btnAd->onClick.Add([this] { GameOverBtnAd_OnClick(); });
      gameOver->btnAd->SetTitleMarkup(LanguageReader::GetText("Common", "common02"));
    }
    if (gameOver->btnContinue != nullptr) {
      gameOver->btnContinue->onClick.Add([this] { GameOverBtnContinue_OnClick(); });
      gameOver->btnContinue->SetTitleMarkup(LanguageReader::GetText("Common", "common03"));
    }
    // Closing the window is the same as continuing.
    if (auto* closeBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn")) {
      closeBtn->onClick.Set([this] { GameOverBtnContinue_OnClick(); });
    }
    // The layout counts from 01 and the arrays from 0: index 0 takes "star01" and
    // "WinStarParticle01".
    for (int i = 0; i < 3; ++i) {
      const std::string digit = std::to_string(i + 1);
      gameOver->starLoaders[i] = TransformHelper::GFindChildByName(gameOver->title, "star0" + digit);
      gameOver->winStarGraphs[i] =
          TransformHelper::GFindChildAs<UiGraph>(gameOver->title, "WinStarParticle0" + digit);
      gameOver->winStarWrappers[i] = GenerateParticle("WinStarParticle", gameOver->winStarGraphs[i], false);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (gameOver->starLoaders[i] != nullptr) gameOver->starLoaders[i]->SetVisible(i < starNum);
    // Particles left from an earlier win are hidden here, so that each can appear at its own
    // moment in the animation.
    if (gameOver->winStarWrappers[i]) gameOver->winStarWrappers[i]->Hide();
  }
  // The coin and the amount are one centred line, whatever the amount's width.
  if (gameOver->coinLabel != nullptr) {
    gameOver->coinLabel->SetMarkup("<img src='ui://Main/coin' width='110' height='110'/> " +
                                   std::to_string(ConfigText::LevelCoinNum()));
  }
  if (gameOver->levelLabel != nullptr) {
    gameOver->levelLabel->SetMarkup(LanguageReader::GetText("Home", "home08") + " [size=80]" +
                                    std::to_string(LevelNum()) + "[/size]");
  }
  if (UiObject* n16 = gameOver->window->ContentPane() != nullptr
                          ? gameOver->window->ContentPane()->GetChild("n16")
                          : nullptr) {
    n16->SetVisible(true);
  }
  // The main page is brought up before the window and takes no touches. The game screen still
  // exists at this point; GameOverRewarded disposes it.
  ShowMainPage(1);
  if (mainPage != nullptr) mainPage->SetTouchable(false);
  gameOver->window->Show();
  // Without the animation the window still works: the stars won are already visible, just with no
  // particles or sounds.
  if (gameOver->starTransition == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    // The hooks are set on every showing because each captures `starNum` by value; one kept from
    // an earlier win would go by that win's stars. With 1 star, only index 0 gets past the test.
    gameOver->starTransition->SetHook("WinStarParticle0" + std::to_string(i + 1), [this, i, starNum] {
      if (starNum <= i) return;
      PlayParticle(gameOver->winStarWrappers[i]);
      SoundManager::Instance()->PlayEffect(kFirstStarClip + i);
    });
  }
  gameOver->starTransition->Play();
}

void MainUI::GameOverBtnContinue_OnClick() {
  PlayButtonClip();
  GameOverRewarded(false);
}

// Neither pays nor hides anything itself, so the window stays as it is while the advertisement is
// asked for.
void MainUI::GameOverBtnAd_OnClick() {
  PlayButtonClip();
  AskForRewardedAd(AdKind::LevelCoinsDoubled);
}

// The amount passed is the level's single share, and `isDouble` goes to ReceiveCoin along with it,
// so the sum must not be doubled here as well. The coins are received before the upload is sent.
void MainUI::GameOverRewarded(bool isDouble) {
  ReceiveCoin(ConfigText::LevelCoinNum(), isDouble);
  SendUploadData();
  if (gameOver->window != nullptr) gameOver->window->Hide();
  // The window has been hidden but not destroyed, so its pointer can still be handed over here and
  // the next win can reuse it.
  PlayCoinAnim(gameOver->window);
  if (UiComponent* gamePlay = GetGComponentByName("GamePlay")) gamePlay->Dispose();
}

// Handlers and texts are set up once with the window, while the two switches are set from the
// current settings on every showing, so that a change made elsewhere in the meantime is picked up.
void MainUI::ShowPauseGame() {
  if (pause->window == nullptr) {
    ShowMyWindow(pause->window, packageName, "PopUpPauseGame");
    UiComponent* content = pause->window->ContentPane();
    pause->btnSwitch01 = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch01");
    pause->btnSwitch02 = TransformHelper::GFindChildAs<UiButton>(content, "btnSwitch02");
    pause->btnContact = TransformHelper::GFindChildAs<UiButton>(content, "btnContact");
    pause->btnHomePage = TransformHelper::GFindChildAs<UiButton>(content, "btnHomePage");
    pause->btnLevelList = TransformHelper::GFindChildAs<UiButton>(content, "btnLevelList");
    if (pause->btnSwitch01 != nullptr)
      pause->btnSwitch01->onChanged.Add([this] { PauseBtnSwith01_OnClick(); });
    if (pause->btnSwitch02 != nullptr)
      pause->btnSwitch02->onChanged.Add([this] { PauseBtnSwith02_OnClick(); });
    if (pause->btnContact != nullptr) pause->btnContact->onClick.Add([this] { PauseBtnContact_OnClick(); });
    if (pause->btnHomePage != nullptr)
      pause->btnHomePage->onClick.Add([this] { PauseBtnHomePage_OnClick(); });
    if (pause->btnLevelList != nullptr)
      pause->btnLevelList->onClick.Add([this] { PauseBtnLevelList_OnClick(); });
    // Pairs a widget's name with its text key. The title takes the first key, so the numbers are
    // one apart: "textLabel01" shows "setting02". A label that the layout lacks is passed over.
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
  if (pause->btnSwitch01 != nullptr) pause->btnSwitch01->SetSelected(isMusicOn);
  if (pause->btnSwitch02 != nullptr) pause->btnSwitch02->SetSelected(isSoundOn);
  pause->window->Show();
}

// Attached only when the switch was found, so the pointer needs no test here; the same holds for
// the second switch.
void MainUI::PauseBtnSwith01_OnClick() {
  PlayButtonClip();
  ChangeMusic(pause->btnSwitch01->Selected());
}

void MainUI::PauseBtnSwith02_OnClick() {
  PlayButtonClip();
  ChangeSound(pause->btnSwitch02->Selected());
}

void MainUI::PauseBtnContact_OnClick() {
  PlayButtonClip();
  ContactUs();
}

// EnterHomePage waits for a frame, so the rank refresh does not wait for the page change to
// finish.
void MainUI::PauseBtnHomePage_OnClick() {
  PlayButtonClip();
  StartSequence(EnterHomePage(1));
  RefreshSelfRankVal();
}

void MainUI::PauseBtnLevelList_OnClick() {
  PlayButtonClip();
  StartSequence(EnterHomePage(2));
}

// Leaves the game for the main page over two frames: particles and pause window go first, the game
// screen and the page change follow. `status` is handed to ShowMainPage, 1 from the home button
// and 2 from the level list button.
Sequence MainUI::EnterHomePage(int status) {
  HideAllParticles();
  if (pause->window != nullptr) pause->window->Hide();
  co_await NextFrame{};
  // Looked up only after the wait, so no pointer to the game screen is held across the frame; if
  // it has gone by then, the page change still goes ahead.
  if (UiComponent* gamePlay = GetGComponentByName("GamePlay")) gamePlay->Dispose();
  ShowMainPage(status);
  PopRankDaley();
}

}  // namespace Kestrune::Zentavo
