/*
 * Connects the two chest buttons to the profile, the chest rules and the open-chest scene. A
 * status update works out whether a chest can open, stores that in MainUI and switches the
 * button's page and hints to match. A tap takes one of three paths: reopen a pending chest, open a
 * newly earned one and move its count on, or show the tip. After an opening the button is
 * refreshed from the changed profile.
 */
#include "economy/ChestWindows.h"

#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/ServerClock.h"
#include "economy/ChestRules.h"
#include "economy/OpenChestScene.h"
#include "economy/TaskRules.h"
#include "platform/UiController.h"
#include "platform/UiLoader.h"
#include "platform/UiProgressBar.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

void SetChestMarkup(const UiObject* parent, std::string_view name, std::string_view markup) {
  if (auto* text = TransformHelper::GFindChildAs<UiText>(parent, name)) text->SetMarkup(markup);
}

std::string LevelChestThreshold(int boxLevelNum) {
  return FormatText(LanguageReader::GetText("Home", "home03"), boxLevelNum);
}

}  // namespace

void ChestWindows::SetChestButtonStatus(std::string_view buttonName, std::string_view hitName, bool canOpen) {
  auto* button = TransformHelper::GFindChildAs<UiComponent>(ui.page->mainPage, buttonName);
  if (button == nullptr) return;
  if (UiController* status = button->GetController("status")) status->SetSelectedIndex(canOpen ? 1 : 0);
  // The hint is in two places, on the button and on the main page, and both must start and stop
  // together. One that is already playing is left alone, so repeated status updates don't restart
  // its loop.
  for (UiTransition* transition :
       {button->GetTransition("aniChest"), ui.page->mainPage->GetTransition(hitName)}) {
    if (transition == nullptr) continue;
    if (!canOpen) {
      transition->Stop();
    } else if (!transition->Playing()) {
      transition->Play(nullptr, -1);
    }
  }
}

bool ChestWindows::WaitsToBeOpened(bool levelChest) const {
  // While the scene is on screen its own chest doesn't count as waiting, so the button then
  // follows the chest rule alone.
  return !scene.IsShowing() && OpenChestScene::IsPending(levelChest);
}

void ChestWindows::SetBoxLevelStatus() {
  ui.boxLevelCanOpen =
      ChestRules::LevelChestOpens(profile.totalLevelNum, profile.boxLevelNum) || WaitsToBeOpened(true);
  SetChestButtonStatus("btnLevelChest", "aniLevleChestOpenHit", ui.boxLevelCanOpen);
}

void ChestWindows::SetBoxStarStatus() {
  ui.boxStarCanOpen =
      ChestRules::StarChestOpens(profile.boxStarNum, ConfigText::BoxMaxStarNum()) || WaitsToBeOpened(false);
  SetChestButtonStatus("btnStarChest", "aniStarChestOpenHit", ui.boxStarCanOpen);
}

void ChestWindows::BtnLevelChest_OnClick() {
  ui.PlayButtonClip();
  if (WaitsToBeOpened(true)) {
    // A pending chest had its threshold moved when it was first opened, so no profile change is
    // passed; passing one would cost the player a second interval.
    scene.Open(true, nullptr);
  } else if (ChestRules::LevelChestOpens(profile.totalLevelNum, profile.boxLevelNum)) {
    scene.Open(true, [](PlayerProfile& p) {
      p.boxLevelNum = ChestRules::NextLevelThreshold(p.boxLevelNum, ConfigText::BoxIntervalLevelNum());
    });
  } else {
    ShowTipWin(false);
    return;
  }
  // The status is worked out again instead of being set to closed, because a player far enough
  // ahead may already have reached the next threshold: at level 25, moving it from 10 to 20 leaves
  // the chest open.
  SetBoxLevelStatus();
  SetChestMarkup(TransformHelper::GFindChildAs<UiComponent>(ui.page->mainPage, "btnLevelChest"),
                 "levelLlabel", LevelChestThreshold(profile.boxLevelNum));
}

void ChestWindows::BtnStarChest_OnClick() {
  ui.PlayButtonClip();
  if (WaitsToBeOpened(false)) {
    // As with the level chest, the stars were already taken at the first opening and must not be
    // taken twice.
    scene.Open(false, nullptr);
  } else if (ChestRules::StarChestOpens(profile.boxStarNum, ConfigText::BoxMaxStarNum())) {
    scene.Open(false, [](PlayerProfile& p) {
      p.boxStarNum = ChestRules::StarsAfterOpening(p.boxStarNum, ConfigText::BoxMaxStarNum());
    });
  } else {
    ShowTipWin(true);
    return;
  }
  SetBoxStarStatus();
  if (auto* bar = TransformHelper::GFindChildAs<UiProgressBar>(
          TransformHelper::GFindChildAs<UiComponent>(ui.page->mainPage, "btnStarChest"), "bar"))
    bar->SetValue(profile.boxStarNum);
}

void ChestWindows::ShowTipWin(bool star) {
  // One window serves both chests and is built on the first tip only, so its title, text and icon
  // are all set again on each call.
  if (tipWin == nullptr) ui.windows->Build(tipWin, ui.packageName, "PopUpChestTips");
  const UiComponent* content = tipWin->ContentPane();
  SetChestMarkup(content, "titleLabel", LanguageReader::GetText("Home", star ? "home05" : "home01"));
  SetChestMarkup(content, "textLabel",
                 FormatText(LanguageReader::GetText("ChestTipWin", star ? "chestTip01" : "chestTip02"),
                            star ? ConfigText::BoxMaxStarNum() : profile.boxLevelNum));
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(content, "iconNode"))
    icon->SetUrl(std::string(*IconUrl::ChestIcons()[star ? 1 : 0]));
  tipWin->Show();
}

// Tuesday's task counts the stars won.
void ChestWindows::ChangeStarNum() {
  profile.Change([this](PlayerProfile& p) {
    p.totalStarNum += ui.deltaStarNum;
    // With a full count of 20, a win of 3 at 18 stores 21, and opening the chest then leaves 1. A
    // further win at 21 adds nothing to the chest, though the total above still grows.
    p.boxStarNum = ChestRules::StarsAfterWin(p.boxStarNum, ui.deltaStarNum, ConfigText::BoxMaxStarNum());
  });
  ui.isOnlyGold = false;
  if (ui.clock->dayOfWeek == TaskRules::kStarDay) ui.AddTaskValue(ui.deltaStarNum);
}

}  // namespace Kestrune::Zentavo
