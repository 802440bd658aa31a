#include "shell/LevelListPage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/LevelReader.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/JsonHelper.h"
#include "data/ServerClock.h"
#include "platform/Log.h"
#include "platform/UiController.h"
#include "platform/UiLoader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/SoundManager.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kScrollClip = 2;
// The low tock a locked level answers a tap with.
constexpr int kLockedClip = 9;
constexpr int kOpenPage = 0;
constexpr int kLockedPage = 1;

// Shows a level button open with `stars` won stars, or locked.
void SetLevelItem(UiButton& item, bool open, int stars) {
  if (UiController* status = item.GetController("staus"))
    status->SetSelectedIndex(open ? kOpenPage : kLockedPage);
  item.SetEnabled(open);
  // A locked level starts nothing, but takes the tap to say so (Shake) rather than let it fall through.
  item.SetTouchable(true);
  if (!open) return;
  for (int i = 0; i < 3; ++i) {
    if (auto* star = dynamic_cast<UiLoader*>(item.GetChild("starNode0" + std::to_string(i + 1)))) {
      star->SetUrl(std::string(*IconUrl::StarIcons()[i < stars ? 1 : 0]));
    }
  }
}

// A locked level's answer to a tap: a short wobble about its centre that dies away.
Sequence Shake(WeakRef<UiButton> item) {
  constexpr double kSeconds = 0.4;
  constexpr double kWobbles = 3;
  constexpr double kDegrees = 9;
  const double start = SequenceRunner::Current()->Time();
  for (;;) {
    co_await NextFrame{};
    UiButton* button = item.Get();
    if (button == nullptr) co_return;
    const double t = (SequenceRunner::Current()->Time() - start) / kSeconds;
    if (t >= 1) {
      button->SetRotation(0);
      co_return;
    }
    button->SetRotation(
        static_cast<float>(kDegrees * (1 - t) * std::sin(2 * std::numbers::pi * kWobbles * t)));
  }
}

// A level opens only when its record was read whole; a damaged one stays locked.
bool Playable(int index) {
  return LevelReader::GetLevel(index) != nullptr;
}

}  // namespace

void LevelListPage::Build() {
  starArray = JsonHelper::GetStarArray();
  // Not stored: the open levels are what the progress file holds.
  ui.totalLevelNum = std::min(static_cast<int>(starArray.size()), ConfigText::AllLevelNum());
  levelList = TransformHelper::GFindChildAs<UiList>(ui.page->mainPage, "levelList");
  btnLeft = TransformHelper::GFindChildAs<UiButton>(ui.page->mainPage, "btnLeft");
  btnRight = TransformHelper::GFindChildAs<UiButton>(ui.page->mainPage, "btnRight");
  if (levelList == nullptr) {
    Log::Write("The main page has no level list");
    return;
  }
  // The page of the newest level and one full page after it.
  levelTotalViewNum =
      std::min(ui.totalLevelNum / levelViewNum * levelViewNum + 2 * levelViewNum, ConfigText::AllLevelNum());
  AddLevelItems(0, levelTotalViewNum);
  levelList->pageItems = levelViewNum;
  levelList->onClickItem.Add([this](UiEventContext& context) {
    const auto found = std::find(levelListItems.begin(), levelListItems.end(), context.data);
    if (found == levelListItems.end()) return;
    if (!(*found)->Enabled()) {
      SoundManager::Instance()->PlayEffect(kLockedClip);
      shake.Stop();
      shake = ui.StartSequence(Shake(WeakRef<UiButton>(*found)));
      return;
    }
    ui.PlayButtonClip();
    ui.StartGame(static_cast<int>(found - levelListItems.begin()) + 1);
  });
  levelList->onScrollEnd.Add([this] { OnScrollEnd(); });
  levelList->onScroll.Add([this] {
    if (isListScrollDone) return;
    SoundManager::Instance()->PlayEffect(kScrollClip);
    isListScrollDone = true;
  });
  levelList->ScrollToView(ui.listFirstChildIndex, true);
  if (btnLeft != nullptr) btnLeft->onClick.Add([this] { TurnPage(-1); });
  if (btnRight != nullptr) btnRight->onClick.Add([this] { TurnPage(1); });
  SetLevelPageButton();
}

void LevelListPage::AddLevelItems(int first, int count) {
  for (int i = first; i < first + count; ++i) {
    auto* item = dynamic_cast<UiButton*>(levelList->AddItemFromPool());
    if (item == nullptr) {
      Log::Write("The level list's item is not a button");
      return;
    }
    levelListItems.push_back(item);
    item->SetPivot({0.5f, 0.5f});
    if (auto* label = dynamic_cast<UiText*>(item->GetChild("levelLabel")))
      label->SetText(std::to_string(i + 1));
    const bool open = i < static_cast<int>(starArray.size()) && Playable(i);
    SetLevelItem(*item, open, open ? starArray[static_cast<size_t>(i)] : 0);
  }
}

// A page button leads somewhere while levels lie out of view its way; a drag may leave the list
// between two pages, where both ways do.
bool LevelListPage::CanTurn(int by) const {
  if (levelList == nullptr) return false;
  const float at = levelList->ScrollPosition();
  return by < 0 ? at > 0.5f : at < levelList->MaxScroll() - 0.5f;
}

void LevelListPage::SetLevelPageButton() {
  if (btnRight != nullptr) btnRight->SetEnabled(CanTurn(1));
  if (btnLeft != nullptr) btnLeft->SetEnabled(CanTurn(-1));
}

// `by` -1 turns back a page, 1 forward, when there is one.
void LevelListPage::TurnPage(int by) {
  ui.PlayButtonClip();
  if (CanTurn(by)) levelList->TurnPages(by);
}

void LevelListPage::OnScrollEnd() {
  SetLevelPageButton();
  isListScrollDone = false;
  const int first = levelList->GetFirstChildInView();
  if (first == ui.listFirstChildIndex) return;
  ui.Change([first](PlayerProfile& p) { p.listFirstChildIndex = first; });
}

void LevelListPage::ChangeLevelList(int level, int starNum) {
  Log::Write("Level " + std::to_string(level) + " won with " + std::to_string(starNum) + " stars");
  const int index = level - 1;
  if (index < 0 || index >= static_cast<int>(starArray.size())) {
    Log::Write("Level " + std::to_string(level) + " is not open; its result is not recorded");
    return;
  }
  const int old = starArray[static_cast<size_t>(index)];
  JsonHelper::UpdateStarArray(old < starNum, ui.totalLevelNum == level, index, starNum,
                              std::max(starNum - old, 0), ui.clock->GetServerDateTime());
  if (old < starNum) {
    ui.deltaStarNum = starNum - old;
    starArray[static_cast<size_t>(index)] = starNum;
    ui.ChangeStarNum();
    if (index < static_cast<int>(levelListItems.size()))
      SetLevelItem(*levelListItems[static_cast<size_t>(index)], true, starNum);
  }
  if (level >= ConfigText::AllLevelNum() || level != ui.totalLevelNum) return;
  starArray.push_back(0);
  ui.page->ChangeLevelNum();
  if (level < static_cast<int>(levelListItems.size()))
    SetLevelItem(*levelListItems[static_cast<size_t>(level)], true, 0);
  if (levelList == nullptr || levelTotalViewNum - ui.totalLevelNum > levelViewNum - 1) return;
  const int count = std::min(ConfigText::AllLevelNum() - levelTotalViewNum, levelViewNum);
  if (count < 1) return;
  AddLevelItems(levelTotalViewNum, count);
  levelTotalViewNum += count;
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

void MainUI::ChangeLevelList(int level, int starNum) {
  levels->ChangeLevelList(level, starNum);
}

}  // namespace Kestrune::Zentavo
