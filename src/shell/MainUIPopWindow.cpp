/*
 * Opens the windows that are due over the main page, then points the player to a feature with a
 * guide. PopWindow tests each window's condition in turn and ends with ShowFirstGuide and
 * PopupRankWin. ShowFirstGuide and ShowRankGuide work out positions and texts for ShowGuideWin,
 * which builds the mask, arrow and bubble and leaves their removal to a click on the target
 * button.
 */
#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiController.h"
#include "platform/UiList.h"
#include "platform/UiPackage.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TextFormat.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kHomePage = 1;
constexpr Vec2 kGuideTitlePoint{44, 1000};

}  // namespace

Sequence MainUI::PopWindow() {
  SetBoxLevelStatus();
  if (boxLevelCanOpen) PlayParticle(chestOpenWrappers[0]);
  co_await WaitSeconds{1};

  // The page may have gone during the wait, hence the test.
  if (mainPage != nullptr) mainPage->SetTouchable(true);
  if (totalLevelNum == 4 && isFirstLogin) {
    ShowDailyWin();
    isFirstLogin = false;
    Preferences::Get().SetInt(PlayerDataKey::isFirstLogin, 0);
  }
  // Asks at levels 7, 12, 17 and so on until isComment is set. Without a web page address the
  // rating buttons would have nothing to open.
  if (totalLevelNum >= 7 && totalLevelNum % 5 == 2 && !isComment && !ConfigText::GameWebPageUrl().empty()) {
    TheFiveComment();
    Log::Write("五星评论");
  }
  // The day tests must stay ahead of the taskInfo access: day 1 reads entry 0 and day 5 entry 4,
  // while days 6 and 7 have no task.
  if (IsHasTask() && dayOfWeek >= 1 && !isTaskReward &&
      taskValue >= taskInfo[static_cast<size_t>(dayOfWeek - 1)].X) {
    UiEventContext none;
    BtnTask_OnClick(none);
  }
  if (totalLevelNum == rankUserLevel && !isChangedName) {
    UiEventContext none;
    BtnEdit_OnClick(none);
  }
  ShowFirstGuide();
  PopupRankWin();
}

void MainUI::ShowFirstGuide() {
  if (mainPage == nullptr) return;
  const auto starChestGuide = [this](std::string titleStr) {
    if (btnStarChest == nullptr) return;
    if (mainPageController != nullptr) mainPageController->SetSelectedIndex(kHomePage);
    const Vec2 at = btnStarChest->Position();
    // A chest at (500, 200) puts the opening at (490, 204) and the arrow at (693, 500).
    StartSequence(ShowGuideWin(2, at + Vec2{-10, 4}, at + Vec2{193, 300}, 0, kGuideTitlePoint,
                               std::move(titleStr), btnStarChest));
  };
  // At most one guide starts, the first whose condition holds. Level 2 leaves isFirstStarBox
  // alone, so the full chest's guide can still come later.
  if (totalLevelNum == 2) {
    starChestGuide(LanguageReader::GetText("GuideWin", "guide03"));
  } else if (isFirstStarBox && boxStarNum >= ConfigText::BoxMaxStarNum()) {
    isFirstStarBox = false;
    Preferences::Get().SetInt(PlayerDataKey::isFirstStarBox, 0);
    starChestGuide(FormatText(LanguageReader::GetText("GuideWin", "guide02"),
                              {std::to_string(ConfigText::BoxMaxStarNum())}));
  } else if (totalLevelNum == taskUserLevel && btnTask != nullptr && btnRightList != nullptr) {
    btnTask->SetVisible(true);
    if (mainPageController != nullptr) mainPageController->SetSelectedIndex(kHomePage);
    const Vec2 at = btnRightList->Position();
    StartSequence(ShowGuideWin(1, at + Vec2{-24, -10}, at + Vec2{-80, 60}, 90, kGuideTitlePoint,
                               LanguageReader::GetText("GuideWin", "guide01"), btnTask));
  }
}

// The ranking button's guide once a name has been chosen at the ranking's entry level.
void MainUI::ShowRankGuide() {
  if (mainPage == nullptr || btnLeftList == nullptr || btnRank == nullptr) return;
  // The guide's parts become children of the main page, so the list's corner is taken through
  // global coordinates into the page's own.
  const Vec2 list = mainPage->GlobalToLocal(btnLeftList->LocalToGlobal({0, 0}));
  StartSequence(ShowGuideWin(1, list + Vec2{-24, -10}, list + Vec2{270, 169}, -90, kGuideTitlePoint,
                             LanguageReader::GetText("GuideWin", "guide03"), btnRank));
}

Sequence MainUI::ShowGuideWin(int type, Vec2 windowPoint, Vec2 arrowPoint, float arrowRotate, Vec2 titlePoint,
                              std::string titleStr, UiButton* gButton) {
  // The guide's three parts, shared with the target's click handler that removes them.
  auto parts = std::make_shared<std::array<WeakRef<UiObject>, 3>>();
  // A raw pointer would not tell that the button was destroyed during the wait; the weak reference
  // then reads as null.
  WeakRef<UiButton> target(gButton);
  co_await NextFrame{};
  if (mainPage == nullptr || target.Get() == nullptr) co_return;

  std::unique_ptr<UiComponent> mask =
      UiPackage::CreateObject(packageName, "GuideBgMaskNode0" + std::to_string(type));
  std::unique_ptr<UiComponent> arrow = UiPackage::CreateObject(packageName, "GuideArrow");
  std::unique_ptr<UiComponent> bubble = UiPackage::CreateObject(packageName, "GuideDialogueNode");
  if (mask == nullptr || arrow == nullptr || bubble == nullptr) {
    Log::Write("A guide's components are missing from the UI package");
    co_return;
  }
  if (UiObject* opening = mask->GetChild(type == 1 ? "window01" : "windwo02"))
    opening->SetPosition(windowPoint);
  arrow->SetPosition(arrowPoint);
  arrow->SetRotation(arrowRotate);
  // Neither the arrow nor the bubble may catch a tap meant for the button.
  arrow->SetTouchable(false);
  bubble->SetTouchable(false);
  bubble->SetPosition(titlePoint);
  // Shown as plain text: a guide's text may carry a number from the configuration.
  if (auto* text = dynamic_cast<UiText*>(bubble->GetChild("textLabel"))) text->SetText(titleStr);
  std::unique_ptr<UiComponent>* created[] = {&mask, &arrow, &bubble};
  for (size_t i = 0; i < 3; ++i) {
    UiComponent& part = **created[i];
    part.SetSize(mainPage->Size());
    (*parts)[i] = WeakRef<UiObject>(mainPage->AddChild(std::move(*created[i])));
  }
  target.Get()->SetVisible(true);
  // The captured array outlives this sequence. The handler stays on the button after the first
  // click, but the emptied references leave it nothing more to remove.
  target.Get()->onClick.Add([parts] {
    for (WeakRef<UiObject>& part : *parts) {
      if (UiObject* object = part.Get()) object->Dispose();
      part = WeakRef<UiObject>();
    }
  });
}

}  // namespace Kestrune::Zentavo
