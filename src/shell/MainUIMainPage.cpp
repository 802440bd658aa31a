/*
 * Creates the main page, finds its controls and connects them to their handlers, then keeps the
 * page's level state current. BuildMainPage loads the star array before the level list and the
 * buttons that depend on it, and sets the language texts last, when the buttons have been found.
 * Most lookups may yield null, so the code tests a control before using it and a missing one only
 * loses its own function. A new level passes from ChangeLevelNum, which raises isLevelNumChanged,
 * to PlayAddLevelAnim, whose transition updates the play button and clears the flag.
 */
#include "data/ConfigText.h"
#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiController.h"
#include "platform/UiList.h"
#include "platform/UiPackage.h"
#include "platform/UiProgressBar.h"
#include "platform/UiRoot.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kLevelUpClip = 5;

std::string PlayTitle(int level) {
  return "Level " + std::to_string(level);
}

}  // namespace

void MainUI::BuildMainPage() {
  // Ownership is released here and handed to UiRoot just below, so mainPage is a plain pointer
  // that must not be deleted through this class.
  mainPage = UiPackage::CreateObject(packageName, "MainPage").release();
  if (mainPage == nullptr) {
    Log::Write("The main page is missing from the UI package \"" + packageName + "\"");
    return;
  }
  UiRoot::Get().AddChild(std::unique_ptr<UiObject>(mainPage));
  mainPage->MakeFullScreen();
  mainPage->SetBatching(true);
  // The loading page goes only after the main page has been added, and it stays in place when the
  // main page cannot be created.
  if (loadingPage != nullptr) loadingPage->Dispose();
  loadingPage = nullptr;
  wrapperList.clear();

  list = TransformHelper::GFindChildAs<UiList>(mainPage, "list");
  if (list != nullptr) list->foldInvisibleItems = true;
  BuildStorePage();

  // This must precede BuildLevelList, which reads both values, and the visibility tests of the
  // edit, rank and task buttons further down.
  starArray = JsonHelper::GetStarArray();
  // The count is capped by the configured levels: 205 saved entries with 200 levels give 200.
  totalLevelNum = std::min(static_cast<int>(starArray.size()), ConfigText::AllLevelNum());
  BuildLevelList();

  mainPageController = mainPage->GetController("page");
  btnHome = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnHome");
  btnStore = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnStore");
  btnLevel = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnLevel");
  if (btnHome != nullptr) btnHome->onClick.Add([this](UiEventContext& c) { BtnHome_OnClick(c); });
  // The store and level buttons share one handler, while home has its own because it also
  // refreshes the chests and the rank.
  if (btnStore != nullptr) btnStore->onClick.Add([this](UiEventContext& c) { TheThree_OnClick(c); });
  if (btnLevel != nullptr) btnLevel->onClick.Add([this](UiEventContext& c) { TheThree_OnClick(c); });

  btnSetting = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnSetting");
  if (btnSetting != nullptr) btnSetting->onClick.Add([this](UiEventContext& c) { BtnSetting_OnClick(c); });

  // A player's name comes from outside (the server may restore it): it is shown as plain text.
  nameLabe = TransformHelper::GFindChildAs<UiText>(mainPage, "nameLabe");
  if (nameLabe != nullptr) nameLabe->SetText(playerName);
  btnEdit = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnEdit");
  if (btnEdit != nullptr) {
    // The button is offered until a name has been accepted, and only from level rankUserLevel on.
    // ChangeName hides it after a successful change.
    btnEdit->SetVisible(!isChangedName && totalLevelNum >= rankUserLevel);
    btnEdit->onClick.Add([this](UiEventContext& c) { BtnEdit_OnClick(c); });
  }

  coinLabe = TransformHelper::GFindChildAs<UiText>(mainPage, "coinLabe");
  if (coinLabe != nullptr) coinLabe->SetText(std::to_string(totalCoinNum));
  btnAdd = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnAdd");
  if (btnAdd != nullptr) btnAdd->onClick.Add([this] { BtnAdd_OnClick(); });

  coinsGraph = TransformHelper::GFindChildAs<UiGraph>(mainPage, "CoinsParticle");
  coinsWrapper = GenerateParticle("CoinParticle", coinsGraph, false);
  coinsCollectGGraph = TransformHelper::GFindChildAs<UiGraph>(mainPage, "CoinsCollectAni");
  coinsTarget = TransformHelper::GFindChildAs<UiObject>(mainPage, "n26");

  btnLevelChest = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnLevelChest");
  if (btnLevelChest != nullptr) {
    // Chest parts are looked up inside the button, so they stay as they were when the button
    // itself is missing.
    btnLevelLabel = TransformHelper::GFindChildAs<UiText>(btnLevelChest, "levelLlabel");
    btnLevelController = btnLevelChest->GetController("status");
    btnLevelTransition = btnLevelChest->GetTransition("aniChest");
    btnLevelChest->onClick.Add([this] { BtnLevelChest_OnClick(); });
  }
  levelOpenTransition = mainPage->GetTransition("aniLevleChestOpenHit");
  // Called after the label, controller and transitions of the level chest have been looked up;
  // BtnHome_OnClick calls it again on each return to the home page.
  SetBoxLevelStatus();
  btnStarChest = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnStarChest");
  if (btnStarChest != nullptr) {
    barStarChest = TransformHelper::GFindChildAs<UiProgressBar>(btnStarChest, "bar");
    if (barStarChest != nullptr) {
      barStarChest->SetMax(ConfigText::BoxMaxStarNum());
      barStarChest->SetValue(boxStarNum);
    }
    btnStarController = btnStarChest->GetController("status");
    btnStarTransition = btnStarChest->GetTransition("aniChest");
    btnStarChest->onClick.Add([this] { BtnStarChest_OnClick(); });
  }
  starOpenTransition = mainPage->GetTransition("aniStarChestOpenHit");
  SetBoxStarStatus();

  // Graph i and wrapper i belong together, and child names count from 1, so i = 0 looks for
  // "ChestOpenParticles01".
  for (size_t i = 0; i < chestOpenGGraphs.size(); ++i) {
    chestOpenGGraphs[i] =
        TransformHelper::GFindChildAs<UiGraph>(mainPage, "ChestOpenParticles0" + std::to_string(i + 1));
    chestOpenWrappers[i] = GenerateParticle("ChestOpenParticles", chestOpenGGraphs[i], false);
  }
  btnStarHitGGragh = TransformHelper::GFindChildAs<UiGraph>(mainPage, "StarChestHitParticle");
  starChestHitWrapper = GenerateParticle("StarChestHitParticle", btnStarHitGGragh, false);
  // The star, its trail graph and its trail wrapper share one index: i = 2 joins "star03" with
  // "TrailParticle03".
  for (size_t i = 0; i < starsOB.size(); ++i) {
    const std::string digit = std::to_string(i + 1);
    starsOB[i] = TransformHelper::GFindChildAs<UiObject>(mainPage, "star0" + digit);
    starsGGraph[i] = TransformHelper::GFindChildAs<UiGraph>(mainPage, "TrailParticle0" + digit);
    trailWrappers[i] = GenerateParticle("TrailParticle", starsGGraph[i], false);
  }
  aniStarTransition = mainPage->GetTransition("aniStar");
  aniChestTransition = mainPage->GetTransition("aniChestShake");

  BuildSideButtons();

  btnPlay = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnPlay");
  if (btnPlay != nullptr) {
    btnPlayTitle = TransformHelper::GFindChildAs<UiText>(btnPlay, "title");
    // The title is set directly here; later level changes reach it only through the hook on
    // btnPlayTranstion.
    if (btnPlayTitle != nullptr) btnPlayTitle->SetText(PlayTitle(totalLevelNum));
    btnPlay->onClick.Add([this](UiEventContext& c) { BtnPlay_OnClick(c); });
  }
  btnPlayGGraph = TransformHelper::GFindChildAs<UiGraph>(mainPage, "LevelUnlockParticle");
  levelUnlockWrapper = GenerateParticle("LevelUnlockParticle", btnPlayGGraph, false);
  btnPlayTranstion = mainPage->GetTransition("aniPlayBtn");
  if (btnPlayTranstion != nullptr) {
    // Runs when the transition reaches its "LevelUnlockParticle" point. Until then the button
    // still shows the old level, so the new number appears together with the particles and the
    // sound. Clearing isLevelNumChanged here keeps PlayAddLevelAnim from playing the same level
    // change twice.
    btnPlayTranstion->SetHook("LevelUnlockParticle", [this] {
      PlayParticle(levelUnlockWrapper);
      if (btnPlayTitle != nullptr) btnPlayTitle->SetText(PlayTitle(totalLevelNum));
      isLevelNumChanged = false;
      SoundManager::Instance()->PlayEffect(kLevelUpClip);
    });
  }

  // Must come after the lookups above, since it writes through btnLevelChest, btnStarChest and the
  // three page buttons.
  HandleLanguageText();
}

void MainUI::BuildSideButtons() {
  btnLeftList = dynamic_cast<UiList*>(mainPage->GetChild("btnListLeft"));
  if (btnLeftList != nullptr) {
    btnLeftList->foldInvisibleItems = true;
    // The buttons are taken by position, not by name: rank must be child 0 and roulette child 1 of
    // the left list. A child of another type gives null and is left unconnected.
    btnRank = dynamic_cast<UiButton*>(btnLeftList->GetChildAt(0));
    btnRoulette = dynamic_cast<UiButton*>(btnLeftList->GetChildAt(1));
  }
  if (btnRank != nullptr) {
    // Hidden below rankUserLevel. EditBtnOk_OnClick shows the button again once a name is
    // confirmed.
    btnRank->SetVisible(totalLevelNum >= rankUserLevel);
    btnRank->onClick.Add([this](UiEventContext& c) { BtnRank_OnClick(c); });
    btnRankTimeLabel = TransformHelper::GFindChildAs<UiText>(btnRank, "timeLabel");
    btnRankRankLabel = TransformHelper::GFindChildAs<UiText>(btnRank, "rankLabel");
    btnRankTransition = btnRank->GetTransition("ani");
    starIconGGraph = TransformHelper::GFindChildAs<UiGraph>(btnRank, "StarIconParticle");
    starIconWrapper = GenerateParticle("StarIconParticle", starIconGGraph, false);
    rankChangeGGraph = TransformHelper::GFindChildAs<UiGraph>(btnRank, "RankChangeParticle");
    rankChangeWrapper = GenerateParticle("RankChangeParticle", rankChangeGGraph, false);
    if (btnRankTransition != nullptr) {
      btnRankTransition->SetHook("StarIconParticle", [this] { PlayParticle(starIconWrapper); });
    }
    // A rank below 1 means there is no place to show, so the label stays blank; rank 7 shows "7".
    if (btnRankRankLabel != nullptr)
      btnRankRankLabel->SetText(rankMyRank < 1 ? "" : std::to_string(rankMyRank));
  }
  // Computed before RankCountDown is started, so that the countdown finds a current value. Both
  // happen even when the rank button is missing.
  rankRemain = GetRemainSecond(rankStartTime, rankPeriod, nowServerTime);
  Log::Write("rankRemain" + std::to_string(rankRemain));
  StartSequence(RankCountDown());
  if (isDailyReward) PopupRankWin();

  btnRightList = dynamic_cast<UiList*>(mainPage->GetChild("btnListRight"));
  if (btnRightList != nullptr) {
    btnRightList->foldInvisibleItems = true;
    btnTask = dynamic_cast<UiButton*>(btnRightList->GetChildAt(0));
  }
  if (btnRoulette != nullptr) btnRoulette->onClick.Add([this](UiEventContext& c) { BtnRoulette_OnClick(c); });
  if (btnTask != nullptr) {
    // Three conditions must hold: the reward has not been taken, today is a task day, and the
    // player has reached taskUserLevel.
    btnTask->SetVisible(!isTaskReward && IsTaskDay() && totalLevelNum >= taskUserLevel);
    btnTask->onClick.Add([this](UiEventContext& c) { BtnTask_OnClick(c); });
    btnTaskTimeLabel = TransformHelper::GFindChildAs<UiText>(btnTask, "timeLabel");
    btnTaskNumLabel = TransformHelper::GFindChildAs<UiText>(btnTask, "numLabel");
    btnTaskAinGLoader = TransformHelper::GFindChildAs<UiLoader>(btnTask, "iconAniNode");
    btnTaskGLoader = TransformHelper::GFindChildAs<UiLoader>(btnTask, "iconNode");
    btnTaskTransition = btnTask->GetTransition("ani");
    collectGGraph = TransformHelper::GFindChildAs<UiGraph>(btnTask, "CollectParticle");
    collectWrapper = GenerateParticle("CollectParticle", collectGGraph, false);
    progressCompleteGGraph = TransformHelper::GFindChildAs<UiGraph>(btnTask, "ProgressCompleteParticle");
    progressCompleteWrapper = GenerateParticle("ProgressCompleteParticle", progressCompleteGGraph, false);
    SetTaskButton();
  }
}

void MainUI::HandleLanguageText() {
  // Writes one text of the "Home" group into a named child. A null parent, or a child that is not
  // a text, is skipped. With an argument the text is treated as a format, so boxLevelNum 10 is
  // filled in as "10"; without one it is set unchanged.
  const auto text = [](const UiObject* parent, std::string_view child, std::string_view key,
                       std::string_view argument = {}) {
    const auto* component = dynamic_cast<const UiComponent*>(parent);
    auto* field = component != nullptr ? dynamic_cast<UiText*>(component->GetChild(child)) : nullptr;
    if (field == nullptr) return;
    const std::string value = LanguageReader::GetText("Home", key);
    field->SetText(argument.empty() ? value : FormatText(value, {std::string(argument)}));
  };
  text(btnLevelChest, "titleLabel", "home01");
  text(btnLevelChest, "textLabel", "home02");
  text(btnLevelChest, "levelLlabel", "home03", std::to_string(boxLevelNum));
  text(btnLevelChest, "openLabel", "home04");
  text(btnStarChest, "titleLabel", "home05");
  text(btnStarChest, "openLabel", "home04");
  text(btnHome, "title", "home06");
  text(btnStore, "title", "home07");
  text(btnLevel, "title", "home08");
  if (auto* levelTitle = TransformHelper::GFindChildAs<UiText>(mainPage, "levelTitle"))
    levelTitle->SetText(LanguageReader::GetText("Home", "home08"));
  if (auto* storeTitle = TransformHelper::GFindChildAs<UiText>(mainPage, "storeTitle"))
    storeTitle->SetText(LanguageReader::GetText("Home", "home07"));
}

// Here status is an index into the "page" controller, so callers must pass a page number, such as
// the 1 used by EditBtnOk_OnClick.
void MainUI::ShowMainPage(int status) {
  if (mainPage == nullptr) return;
  mainPage->SetVisible(true);
  if (mainPageController != nullptr) mainPageController->SetSelectedIndex(status);
}

// Only the click sound and the particles are handled here; this handler does not select a page
// itself.
void MainUI::TheThree_OnClick(UiEventContext&) {
  PlayButtonClip();
  HideAllParticles();
}

void MainUI::BtnHome_OnClick(UiEventContext&) {
  PlayButtonClip();
  HideAllParticles();
  SetBoxLevelStatus();
  SetBoxStarStatus();
  RefreshSelfRankVal();
}

void MainUI::BtnPlay_OnClick(UiEventContext&) {
  PlayButtonClip();
  StartGame(totalLevelNum);
}

// Called by ChangeLevelList after a win at the newest level, once starArray has its new entry and
// deltaStarNum is set. It saves the new level, counts the win towards the day's task and enters
// the player in the ranking when due.
void MainUI::ChangeLevelNum() {
  totalLevelNum += 1;
  Preferences::Get().SetInt(PlayerDataKey::totalLevelNum, totalLevelNum);
  isLevelNumChanged = true;
  isOnlyGold = false;
  switch (dayOfWeek) {
    // The total has already grown, so the level just won is totalLevelNum - 1: after winning level
    // 12 it is 13, and task01Key must be 12.
    case 1:
      // The level just won counts when it was won at its first start.
      if (!isUseSolve && task01Key == totalLevelNum - 1 && task01Value == 1) AddTaskValue(1);
      break;
    case 3:
      // The newest level had 0 stars before, so a gain of 3 means that it was won with all three.
      if (deltaStarNum == 3 && !isUseSolve) AddTaskValue(1);
      break;
    case 5:
      if (!isUseSolve) AddTaskValue(1);
      break;
    default:
      break;
  }
  // With rankUserLevel 10, this is first true after winning level 10, when the total becomes 11.
  // The saved isRankJoin flag lets it happen once, so the star total is not reset again on later
  // wins.
  if (totalLevelNum > rankUserLevel && !isRankJoin) {
    isRankJoin = true;
    Preferences::Get().SetInt(PlayerDataKey::isRankJoin, 1);
    totalStarNum = 0;
    Preferences::Get().SetInt(PlayerDataKey::totalStarNum, 0);
  }
}

void MainUI::PlayAddLevelAnim() {
  // Without a new level nothing is played, and PopWindow is not started from here either.
  if (!isLevelNumChanged || btnPlayTranstion == nullptr) return;
  btnPlayTranstion->Play([this] { StartSequence(PopWindow()); });
}

}  // namespace Kestrune::Zentavo
