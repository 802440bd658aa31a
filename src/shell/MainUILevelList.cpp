/*
 * Builds the paged list of level buttons and keeps it in step with the player's progress.
 * BuildLevelList fills it from starArray and totalLevelNum, which must be loaded first, and
 * connects the click, scroll and paging handlers. Position i in levelListItems stands for level i
 * + 1, and both the click handler and ChangeLevelList depend on that. A win goes through
 * ChangeLevelList, which records better stars, opens the next level and appends rows when few are
 * left beyond it.
 */
#include <algorithm>

#include "board/LevelReader.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/JsonHelper.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiController.h"
#include "platform/UiList.h"
#include "platform/UiLoader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kScrollClip = 2;
constexpr int kOpenPage = 0;
constexpr int kLockedPage = 1;

// Shows a level button open with `stars` won stars, or locked.
void SetLevelItem(UiButton& item, bool open, int stars) {
  if (UiController* status = item.GetController("staus"))
    status->SetSelectedIndex(open ? kOpenPage : kLockedPage);
  item.SetEnabled(open);
  // A locked button keeps whatever star icons it had; they are set when it is opened.
  if (!open) return;
  for (int i = 0; i < 3; ++i) {
    if (auto* star = dynamic_cast<UiLoader*>(item.GetChild("starNode0" + std::to_string(i + 1)))) {
      // With 2 stars, i = 0 and 1 take icon 1 and i = 2 takes icon 0.
      star->SetUrl(std::string(*IconUrl::StarIcons()[i < stars ? 1 : 0]));
    }
  }
}

// A level opens only when its record was read whole; a damaged one stays locked.
bool Playable(int index) {
  return LevelReader::GetLevel(index) != nullptr;
}

}  // namespace

void MainUI::BuildLevelList() {
  levelList = TransformHelper::GFindChildAs<UiList>(mainPage, "levelList");
  btnLeft = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnLeft");
  btnRight = TransformHelper::GFindChildAs<UiButton>(mainPage, "btnRight");
  if (levelList == nullptr) {
    Log::Write("The main page has no level list");
    return;
  }
  // The page of the newest level and one full page after it.
  levelTotalViewNum =
      std::min(totalLevelNum / levelViewNum * levelViewNum + 2 * levelViewNum, ConfigText::AllLevelNum());
  // With pages of 9 and newest level 20, the sum gives 20 / 9 * 9 + 18 = 36 rows, capped at the
  // number of levels in the game.
  AddLevelItems(0, levelTotalViewNum);
  levelList->onClickItem.Add([this](UiEventContext& c) { LevelListItems_OnClick(c); });
  levelList->onScrollEnd.Add([this](UiEventContext& c) { LevelList_OnScrollEnd(c); });
  levelList->onScroll.Add([this](UiEventContext& c) { LevelList_OnScroll(c); });
  levelList->ScrollToView(listFirstChildIndex, true);
  if (btnLeft != nullptr) btnLeft->onClick.Add([this](UiEventContext& c) { BtnLeft_OnClick(c); });
  if (btnRight != nullptr) btnRight->onClick.Add([this](UiEventContext& c) { BtnRight_OnClick(c); });
  SetLevelPageButton();
}

// Appends the buttons of levels first + 1 to first + count. The value of first must equal the rows
// already built, because each button goes to the end of levelListItems.
void MainUI::AddLevelItems(int first, int count) {
  for (int i = first; i < first + count; ++i) {
    auto* item = dynamic_cast<UiButton*>(levelList->AddItemFromPool());
    if (item == nullptr) {
      Log::Write("The level list's item is not a button");
      return;
    }
    levelListItems.push_back(item);
    if (auto* label = dynamic_cast<UiText*>(item->GetChild("levelLabel")))
      label->SetText(std::to_string(i + 1));
    // Being open implies that i lies inside starArray, so the next line does not read past its
    // end.
    const bool open = i < static_cast<int>(starArray.size()) && Playable(i);
    SetLevelItem(*item, open, open ? starArray[static_cast<size_t>(i)] : 0);
  }
}

void MainUI::SetLevelPageButton() {
  if (levelList == nullptr) return;
  const int first = levelList->GetFirstChildInView();
  const int count = static_cast<int>(levelListItems.size());
  // With 36 rows and pages of 9, the right button works while the first row in view is below 27,
  // and the left one from row 9 on.
  if (btnRight != nullptr) btnRight->SetEnabled(first < count - levelViewNum);
  if (btnLeft != nullptr) btnLeft->SetEnabled(first > levelViewNum - 1);
}

void MainUI::BtnLeft_OnClick(UiEventContext&) {
  PlayButtonClip();
  const int first = levelList->GetFirstChildInView();
  // The same limit as in SetLevelPageButton keeps the target row from going below 0.
  if (first > levelViewNum - 1) levelList->ScrollToView(first - levelViewNum, true);
}

void MainUI::BtnRight_OnClick(UiEventContext&) {
  PlayButtonClip();
  const int first = levelList->GetFirstChildInView();
  if (first < static_cast<int>(levelListItems.size()) - levelViewNum)
    levelList->ScrollToView(first + levelViewNum, true);
}

void MainUI::LevelList_OnScroll(UiEventContext&) {
  // The flag is true once the sound has played for the current scroll. LevelList_OnScrollEnd
  // clears it, so repeated scroll events give one sound.
  if (isListScrollDone) return;
  SoundManager::Instance()->PlayEffect(kScrollClip);
  isListScrollDone = true;
}

void MainUI::LevelList_OnScrollEnd(UiEventContext&) {
  SetLevelPageButton();
  isListScrollDone = false;
  const int first = levelList->GetFirstChildInView();
  // The preference is written only when the first row in view has moved.
  if (first == listFirstChildIndex) return;
  listFirstChildIndex = first;
  Preferences::Get().SetInt(PlayerDataKey::listFirstChildIndex, listFirstChildIndex);
}

void MainUI::LevelListItems_OnClick(UiEventContext& context) {
  PlayButtonClip();
  const auto found = std::find(levelListItems.begin(), levelListItems.end(), context.data);
  if (found == levelListItems.end()) return;
  StartGame(static_cast<int>(found - levelListItems.begin()) + 1);
}

void MainUI::ChangeLevelList(int level, int starNum) {
  Log::Write("Level " + std::to_string(level) + " won with " + std::to_string(starNum) + " stars");
  const int index = level - 1;
  if (index < 0 || index >= static_cast<int>(starArray.size())) {
    Log::Write("Level " + std::to_string(level) + " is not open; its result is not recorded");
    return;
  }
  const int old = starArray[static_cast<size_t>(index)];
  // This call comes before starArray changes, since it needs the gain over the old result. Going
  // from 1 star to 3 passes a gain of 2, and from 3 to 1 a gain of 0.
  JsonHelper::UpdateStarArray(old < starNum, totalLevelNum == level, index, starNum,
                              std::max(starNum - old, 0), GetServerDateTime());
  if (old < starNum) {
    // Must be set before ChangeLevelNum runs below, which reads it for one of the daily tasks.
    deltaStarNum = starNum - old;
    starArray[static_cast<size_t>(index)] = starNum;
    ChangeStarNum();
    if (index < static_cast<int>(levelListItems.size()))
      SetLevelItem(*levelListItems[static_cast<size_t>(index)], true, starNum);
  }
  // Only a win at the newest level opens another one; a replay or the game's last level ends here.
  if (level >= ConfigText::AllLevelNum() || level != totalLevelNum) return;
  starArray.push_back(0);
  ChangeLevelNum();
  if (level < static_cast<int>(levelListItems.size()))
    SetLevelItem(*levelListItems[static_cast<size_t>(level)], true, 0);
  // With pages of 9 and 36 rows, newest level 27 leaves 9 rows and adds nothing, while level 28
  // leaves 8 and appends up to 9 more.
  if (levelList == nullptr || levelTotalViewNum - totalLevelNum > levelViewNum - 1) return;
  const int count = std::min(ConfigText::AllLevelNum() - levelTotalViewNum, levelViewNum);
  if (count < 1) return;
  AddLevelItems(levelTotalViewNum, count);
  levelTotalViewNum += count;
}

}  // namespace Kestrune::Zentavo
