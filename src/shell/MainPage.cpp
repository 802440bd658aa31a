/*
 * Builds the main page from the UI package, keeps pointers to its parts, and carries the page
 * through a level win. Build takes the loading page's place and runs the chest, side and play
 * button builders, then fills in the fixed texts once the buttons they belong to have been looked
 * up. The parts belong to the page, which the UI root owns, so the pointers held here are plain
 * observers. After a win, ChangeLevelNum advances the profile and raises isLevelNumChanged;
 * PlayAddLevelAnim acts only on that flag, and a hook inside the animation lowers it. MainUI's two
 * page calls forward here.
 */
#include "shell/MainPage.h"

#include "data/ConfigText.h"
#include "data/ServerClock.h"
#include "platform/Log.h"
#include "platform/UiList.h"
#include "platform/UiPackage.h"
#include "platform/UiProgressBar.h"
#include "platform/UiRoot.h"
#include "shell/LanguageReader.h"
#include "shell/LevelListPage.h"
#include "shell/MainUI.h"
#include "shell/ParticleEffects.h"
#include "shell/RankingWindow.h"
#include "shell/SettingsWindow.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kLevelUpClip = 5;

// Used when the button is built and again by the level-up hook, so both write the same form, such
// as "Level 8".
std::string PlayTitle(int level) {
  return "Level " + std::to_string(level);
}

template <typename T>
T* Find(const UiObject* parent, std::string_view name) {
  return TransformHelper::GFindChildAs<T>(parent, name);
}

}  // namespace

void MainPage::Build() {
  // Ownership is released here and handed to the UI root below; only the null check stands
  // between, so the page is not leaked. On failure the loading page stays up, and Show does
  // nothing while mainPage is null.
  mainPage = UiPackage::CreateObject(ui.packageName, "MainPage").release();
  UiComponent* page = mainPage;
  if (page == nullptr) {
    Log::Write("The main page is missing from the UI package \"" + ui.packageName + "\"");
    return;
  }
  UiRoot::Get().AddChild(std::unique_ptr<UiObject>(page));
  page->MakeFullScreen();
  page->SetBatching(true);
  // Disposed only after the new page is on the root, then nulled so that later code does not reach
  // a disposed page.
  if (ui.loadingPage != nullptr) ui.loadingPage->Dispose();
  ui.loadingPage = nullptr;
  // Has to come before the GenerateParticle calls of this build, so that clearing cannot touch the
  // new page's effects.
  ui.particles->Clear();

  list = Find<UiList>(page, "list");
  if (list != nullptr) list->foldInvisibleItems = true;
  // Needs the list found just above, because the store page is built into it.
  ui.BuildStorePage();

  ui.levels->Build();

  mainPageController = page->GetController("page");
  btnHome = Find<UiButton>(page, "btnHome");
  btnStore = Find<UiButton>(page, "btnStore");
  btnLevel = Find<UiButton>(page, "btnLevel");
  // The click handlers capture this object as a bare pointer, so it must outlive the page's
  // buttons. Going home also refreshes both chests and the player's own rank.
  if (btnHome != nullptr) {
    btnHome->onClick.Add([this] {
      ui.PlayButtonClip();
      ui.HideAllParticles();
      ui.SetBoxLevelStatus();
      ui.SetBoxStarStatus();
      ui.ranking->RefreshSelfRankVal();
    });
  }
  // The store and level tabs.
  for (UiButton* tab : {btnStore, btnLevel}) {
    if (tab == nullptr) continue;
    tab->onClick.Add([this] {
      ui.PlayButtonClip();
      ui.HideAllParticles();
    });
  }

  auto* btnSetting = Find<UiButton>(page, "btnSetting");
  if (btnSetting != nullptr) btnSetting->onClick.Add([this] { ui.settings->Show(); });

  // A player's name comes from outside (the server may restore it): it is shown as plain text.
  nameLabe = Find<UiText>(page, "nameLabe");
  if (nameLabe != nullptr) nameLabe->SetText(ui.playerName);
  btnEdit = Find<UiButton>(page, "btnEdit");
  if (btnEdit != nullptr) {
    // Renaming is offered only while the name is unchanged and the newest level has reached
    // rankUserLevel, the same threshold that shows the ranking button.
    btnEdit->SetVisible(!ui.isChangedName && ui.totalLevelNum >= ui.clock->rankUserLevel);
    btnEdit->onClick.Add([this](UiEventContext& c) { ui.BtnEdit_OnClick(c); });
  }

  coinLabe = Find<UiText>(page, "coinLabe");
  if (coinLabe != nullptr) coinLabe->SetText(std::to_string(ui.totalCoinNum));
  auto* btnAdd = Find<UiButton>(page, "btnAdd");
  if (btnAdd != nullptr) btnAdd->onClick.Add([this] { ui.BtnAdd_OnClick(); });

  UiGraph* coinsGraph = Find<UiGraph>(page, "CoinsParticle");
  coinsWrapper = ui.GenerateParticle("CoinParticle", coinsGraph, false);
  coinsCollectGGraph = Find<UiGraph>(page, "CoinsCollectAni");
  coinsTarget = Find<UiObject>(page, "n26");

  BuildChestButtons();
  BuildSideButtons();
  BuildPlayButton();
  HandleLanguageText();
}

void MainPage::BuildChestButtons() {
  UiComponent* page = mainPage;
  btnLevelChest = Find<UiButton>(page, "btnLevelChest");
  // Called once the level chest button is held; the home button's handler calls it again later.
  ui.SetBoxLevelStatus();
  btnStarChest = Find<UiButton>(page, "btnStarChest");
  if (btnStarChest != nullptr) {
    barStarChest = Find<UiProgressBar>(btnStarChest, "bar");
    if (barStarChest != nullptr) {
      barStarChest->SetMax(ConfigText::BoxMaxStarNum());
      barStarChest->SetValue(ui.boxStarNum);
    }
    btnStarController = btnStarChest->GetController("status");
  }
  // Follows the lookup of the bar and the status controller, which belong to the star chest's
  // display.
  ui.SetBoxStarStatus();

  for (size_t i = 0; i < chestOpenWrappers.size(); ++i) {
    // Names in the package count from 1 while the arrays count from 0: index 0 finds
    // "ChestOpenParticles01", index 1 "ChestOpenParticles02". The star loop below works alike, up
    // to "star03".
    const std::string digit = std::to_string(i + 1);
    UiGraph* graph = Find<UiGraph>(page, "ChestOpenParticles0" + digit);
    chestOpenWrappers[i] = ui.GenerateParticle("ChestOpenParticles", graph, false);
  }
  UiGraph* btnStarHitGGragh = Find<UiGraph>(page, "StarChestHitParticle");
  starChestHitWrapper = ui.GenerateParticle("StarChestHitParticle", btnStarHitGGragh, false);
  for (size_t i = 0; i < starsOB.size(); ++i) {
    const std::string digit = std::to_string(i + 1);
    starsOB[i] = Find<UiObject>(page, "star0" + digit);
    starsGGraph[i] = Find<UiGraph>(page, "TrailParticle0" + digit);
    trailWrappers[i] = ui.GenerateParticle("TrailParticle", starsGGraph[i], false);
  }
  aniStarTransition = page->GetTransition("aniStar");
  aniChestTransition = page->GetTransition("aniChestShake");
}

void MainPage::BuildSideButtons() {
  btnLeftList = dynamic_cast<UiList*>(mainPage->GetChild("btnListLeft"));
  if (btnLeftList != nullptr) {
    btnLeftList->foldInvisibleItems = true;
    // The side buttons are taken by position, not by name: reordering the list in the UI package
    // would bind the wrong button, or null if the item is no button.
    btnRank = dynamic_cast<UiButton*>(btnLeftList->GetChildAt(0));
    btnRoulette = dynamic_cast<UiButton*>(btnLeftList->GetChildAt(1));
  }
  if (UiButton* rank = btnRank) {
    rank->SetVisible(ui.totalLevelNum >= ui.clock->rankUserLevel);
    rank->onClick.Add([this](UiEventContext& c) { ui.BtnRank_OnClick(c); });
    btnRankTimeLabel = Find<UiText>(rank, "timeLabel");
    btnRankRankLabel = Find<UiText>(rank, "rankLabel");
    UiTransition* btnRankTransition = rank->GetTransition("ani");
    UiGraph* starIconGGraph = Find<UiGraph>(rank, "StarIconParticle");
    starIconWrapper = ui.GenerateParticle("StarIconParticle", starIconGGraph, false);
    UiGraph* rankChangeGGraph = Find<UiGraph>(rank, "RankChangeParticle");
    rankChangeWrapper = ui.GenerateParticle("RankChangeParticle", rankChangeGGraph, false);
    if (btnRankTransition != nullptr) {
      // The wrapper is read from the field when the animation reaches the hook, not when the hook
      // is set.
      btnRankTransition->SetHook("StarIconParticle", [this] { ui.PlayParticle(starIconWrapper); });
    }
    // A rank below 1 means there is none to show, so the label is left empty; rank 1 shows "1".
    if (btnRankRankLabel != nullptr)
      btnRankRankLabel->SetText(ui.rankMyRank < 1 ? "" : std::to_string(ui.rankMyRank));
  }
  // Computed before the count-down starts, so that the sequence begins from the current period's
  // remaining time.
  ui.clock->rankRemain =
      ServerClock::GetRemainSecond(ui.clock->rankStartTime, ui.clock->rankPeriod, ui.clock->nowServerTime);
  Log::Write("rankRemain" + std::to_string(ui.clock->rankRemain));
  ui.StartSequence(ui.RankCountDown());
  if (ui.isDailyReward) ui.PopupRankWin();

  btnRightList = dynamic_cast<UiList*>(mainPage->GetChild("btnListRight"));
  if (btnRightList != nullptr) {
    btnRightList->foldInvisibleItems = true;
    btnTask = dynamic_cast<UiButton*>(btnRightList->GetChildAt(0));
  }
  if (UiButton* task = btnTask) {
    btnTaskTimeLabel = Find<UiText>(task, "timeLabel");
    btnTaskNumLabel = Find<UiText>(task, "numLabel");
    btnTaskAinGLoader = Find<UiLoader>(task, "iconAniNode");
    btnTaskGLoader = Find<UiLoader>(task, "iconNode");
    btnTaskTransition = task->GetTransition("ani");
    UiGraph* collectGGraph = Find<UiGraph>(task, "CollectParticle");
    collectWrapper = ui.GenerateParticle("CollectParticle", collectGGraph, false);
    UiGraph* progressCompleteGGraph = Find<UiGraph>(task, "ProgressCompleteParticle");
    progressCompleteWrapper = ui.GenerateParticle("ProgressCompleteParticle", progressCompleteGGraph, false);
  }
  ui.BuildEconomyButtons();
}

void MainPage::BuildPlayButton() {
  btnPlay = Find<UiButton>(mainPage, "btnPlay");
  if (UiButton* play = btnPlay) {
    btnPlayTitle = Find<UiText>(play, "title");
    if (btnPlayTitle != nullptr) btnPlayTitle->SetText(PlayTitle(ui.totalLevelNum));
    play->onClick.Add([this] { Play(); });
  }
  UiGraph* btnPlayGGraph = Find<UiGraph>(mainPage, "LevelUnlockParticle");
  levelUnlockWrapper = ui.GenerateParticle("LevelUnlockParticle", btnPlayGGraph, false);
  btnPlayTranstion = mainPage->GetTransition("aniPlayBtn");
  // Set once per build and fired from within the animation. ChangeLevelNum leaves the title alone,
  // so after level 7 is won the button still reads "Level 7" until this point turns it to "Level
  // 8". Clearing the flag here keeps a later PlayAddLevelAnim from repeating the animation.
  if (btnPlayTranstion != nullptr) {
    btnPlayTranstion->SetHook("LevelUnlockParticle", [this] {
      ui.PlayParticle(levelUnlockWrapper);
      if (btnPlayTitle != nullptr) btnPlayTitle->SetText(PlayTitle(ui.totalLevelNum));
      isLevelNumChanged = false;
      SoundManager::Instance()->PlayEffect(kLevelUpClip);
    });
  }
}

void MainPage::HandleLanguageText() {
  // A null parent fails the cast and a missing child fails the second, so either one skips the
  // text. An empty argument means the string is used as it is, without formatting.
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
  // The only text here with an argument: the chest's level number is formatted into the translated
  // string.
  text(btnLevelChest, "levelLlabel", "home03", std::to_string(ui.boxLevelNum));
  text(btnLevelChest, "openLabel", "home04");
  text(btnStarChest, "titleLabel", "home05");
  text(btnStarChest, "openLabel", "home04");
  text(btnHome, "title", "home06");
  text(btnStore, "title", "home07");
  text(btnLevel, "title", "home08");
  if (auto* levelTitle = Find<UiText>(mainPage, "levelTitle"))
    levelTitle->SetText(LanguageReader::GetText("Home", "home08"));
  if (auto* storeTitle = Find<UiText>(mainPage, "storeTitle"))
    storeTitle->SetText(LanguageReader::GetText("Home", "home07"));
}

void MainPage::Show(MainPageTab tab) {
  if (mainPage == nullptr) return;
  mainPage->SetVisible(true);
  // The cast relies on MainPageTab matching the controller's page order: Store 0, Home 1, Levels
  // 2.
  if (mainPageController != nullptr) mainPageController->SetSelectedIndex(static_cast<int>(tab));
}

void MainPage::ChangeLevelNum() {
  // Comes first, so that `level` below is the newly opened level and the one just won is `level` -
  // 1.
  ui.Change([](PlayerProfile& p) { p.totalLevelNum += 1; });
  isLevelNumChanged = true;
  ui.isOnlyGold = false;
  const int level = ui.totalLevelNum;
  switch (ui.clock->dayOfWeek) {
    // StartGame stores the newest level and its number of starts. A first start of level 7 stores
    // 7 and 1; the win makes `level` 8, and 8 - 1 matches. A second start makes the count 2, and
    // the win no longer counts.
    case 1:
      // The level just won counts when it was won at its first start.
      if (!ui.isUseSolve && ui.task01Key == level - 1 && ui.task01Value == 1) ui.AddTaskValue(1);
      break;
    case 3:
      if (ui.deltaStarNum == 3 && !ui.isUseSolve) ui.AddTaskValue(1);
      break;
    case 5:
      if (!ui.isUseSolve) ui.AddTaskValue(1);
      break;
    default:
      break;
  }
  // With a rankUserLevel of 10, winning level 10 makes `level` 11 and enters the player. The star
  // total is zeroed in the same Change as the entry flag, and the flag keeps later wins from
  // zeroing it again.
  if (level > ui.clock->rankUserLevel && !ui.isRankJoin) {
    ui.Change([](PlayerProfile& p) {
      p.isRankJoin = true;
      p.totalStarNum = 0;
    });
  }
}

void MainPage::Play() {
  ui.PlayButtonClip();
  // Passing the newest level makes StartGame count this as a start of it, which the first-start
  // task above depends on.
  ui.StartGame(ui.totalLevelNum);
}

void MainPage::PlayAddLevelAnim() {
  // Without a new level or the animation this returns before the pop-ups, which start only when
  // the animation has finished.
  if (!isLevelNumChanged || btnPlayTranstion == nullptr) return;
  btnPlayTranstion->Play([this] { ui.StartSequence(ui.PopWindow()); });
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

// These members of MainUI are defined here because they need the full MainPage type; `page` must
// already be set.
void MainUI::BuildMainPage() {
  page->Build();
}
void MainUI::ShowMainPage(MainPageTab tab) {
  page->Show(tab);
}

}  // namespace Kestrune::Zentavo
