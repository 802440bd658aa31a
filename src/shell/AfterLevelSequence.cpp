#include "shell/AfterLevelSequence.h"

#include "data/ConfigText.h"
#include "data/ServerClock.h"
#include "platform/Log.h"
#include "platform/UiController.h"
#include "platform/UiList.h"
#include "platform/UiPackage.h"
#include "shell/AfterLevelPopUps.h"
#include "shell/LanguageReader.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/SettingsWindow.h"
#include "shell/TextFormat.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {
constexpr Vec2 kGuideTitlePoint{44, 1000};
}  // namespace

Sequence AfterLevelSequence::Run() {
  ui.SetBoxLevelStatus();
  if (ui.boxLevelCanOpen) ui.PlayParticle(ui.page->chestOpenWrappers[0]);
  co_await WaitSeconds{1};

  if (ui.page->mainPage != nullptr) ui.page->mainPage->SetTouchable(true);
  const AfterLevelDay day{ui.dayOfWeek,
                          ui.TaskTarget(),
                          ui.clock->rankUserLevel,
                          ui.clock->taskUserLevel,
                          ConfigText::BoxMaxStarNum(),
                          !ConfigText::GameWebPageUrl().empty()};
  for (const AfterLevelPopUp popUp : AfterLevelPopUps(ui, day)) {
    switch (popUp) {
      case AfterLevelPopUp::DailyReward:
        ui.ShowDailyWin();
        ui.Change([](PlayerProfile& p) { p.isFirstLogin = false; });
        break;
      case AfterLevelPopUp::Rating:
        ui.rating->Show();
        Log::Write("五星评论");
        break;
      case AfterLevelPopUp::Task: {
        UiEventContext none;
        ui.BtnTask_OnClick(none);
        break;
      }
      case AfterLevelPopUp::PlayerName: {
        UiEventContext none;
        ui.BtnEdit_OnClick(none);
        break;
      }
      // The guides point at the main page's buttons.
      case AfterLevelPopUp::StarChestGuide:
        if (ui.page->mainPage != nullptr) ShowStarChestGuide(LanguageReader::GetText("GuideWin", "guide03"));
        break;
      case AfterLevelPopUp::FullStarChestGuide:
        if (ui.page->mainPage == nullptr) break;
        ui.Change([](PlayerProfile& p) { p.isFirstStarBox = false; });
        ShowStarChestGuide(FormatText(LanguageReader::GetText("GuideWin", "guide02"),
                                      {std::to_string(ConfigText::BoxMaxStarNum())}));
        break;
      case AfterLevelPopUp::TaskGuide:
        if (ui.page->mainPage != nullptr) ShowTaskGuide();
        break;
      case AfterLevelPopUp::RankResult:
        ui.PopupRankWin();
        break;
    }
  }
}

void AfterLevelSequence::ShowStarChestGuide(std::string titleStr) {
  if (ui.page->btnStarChest == nullptr) return;
  if (ui.page->mainPageController != nullptr)
    ui.page->mainPageController->SetSelectedIndex(static_cast<int>(MainPageTab::Home));
  const Vec2 at = ui.page->btnStarChest->Position();
  ui.StartSequence(ShowGuideWin(2, at + Vec2{-10, 4}, at + Vec2{193, 300}, 0, kGuideTitlePoint,
                                std::move(titleStr), ui.page->btnStarChest));
}

void AfterLevelSequence::ShowTaskGuide() {
  if (ui.page->btnTask == nullptr || ui.page->btnRightList == nullptr) return;
  ui.page->btnTask->SetVisible(true);
  if (ui.page->mainPageController != nullptr)
    ui.page->mainPageController->SetSelectedIndex(static_cast<int>(MainPageTab::Home));
  const Vec2 at = ui.page->btnRightList->Position();
  ui.StartSequence(ShowGuideWin(1, at + Vec2{-24, -10}, at + Vec2{-80, 60}, 90, kGuideTitlePoint,
                                LanguageReader::GetText("GuideWin", "guide01"), ui.page->btnTask));
}

void AfterLevelSequence::ShowRankGuide() {
  if (ui.page->mainPage == nullptr || ui.page->btnLeftList == nullptr || ui.page->btnRank == nullptr) return;
  const Vec2 list = ui.page->mainPage->GlobalToLocal(ui.page->btnLeftList->LocalToGlobal({0, 0}));
  ui.StartSequence(ShowGuideWin(1, list + Vec2{-24, -10}, list + Vec2{270, 169}, -90, kGuideTitlePoint,
                                LanguageReader::GetText("GuideWin", "guide03"), ui.page->btnRank));
}

Sequence AfterLevelSequence::ShowGuideWin(int type, Vec2 windowPoint, Vec2 arrowPoint, float arrowRotate,
                                          Vec2 titlePoint, std::string titleStr, UiButton* gButton) {
  // The guide's three parts, shared with the target's click handler that removes them.
  auto parts = std::make_shared<std::array<WeakRef<UiObject>, 3>>();
  WeakRef<UiButton> target(gButton);
  co_await NextFrame{};
  UiComponent* page = ui.page->mainPage;
  if (page == nullptr || target.Get() == nullptr) co_return;

  std::unique_ptr<UiComponent> mask =
      UiPackage::CreateObject(ui.packageName, "GuideBgMaskNode0" + std::to_string(type));
  std::unique_ptr<UiComponent> arrow = UiPackage::CreateObject(ui.packageName, "GuideArrow");
  std::unique_ptr<UiComponent> bubble = UiPackage::CreateObject(ui.packageName, "GuideDialogueNode");
  if (mask == nullptr || arrow == nullptr || bubble == nullptr) {
    Log::Write("A guide's components are missing from the UI package");
    co_return;
  }
  if (UiObject* opening = mask->GetChild(type == 1 ? "window01" : "windwo02"))
    opening->SetPosition(windowPoint);
  arrow->SetPosition(arrowPoint);
  arrow->SetRotation(arrowRotate);
  arrow->SetTouchable(false);
  bubble->SetTouchable(false);
  bubble->SetPosition(titlePoint);
  // Shown as plain text: a guide's text may carry a number from the configuration.
  if (auto* text = dynamic_cast<UiText*>(bubble->GetChild("textLabel"))) text->SetText(titleStr);
  std::unique_ptr<UiComponent>* created[] = {&mask, &arrow, &bubble};
  for (size_t i = 0; i < 3; ++i) {
    UiComponent& part = **created[i];
    part.SetSize(page->Size());
    (*parts)[i] = WeakRef<UiObject>(page->AddChild(std::move(*created[i])));
  }
  target.Get()->SetVisible(true);
  target.Get()->onClick.Add([parts] {
    for (WeakRef<UiObject>& part : *parts) {
      if (UiObject* object = part.Get()) object->Dispose();
      part = WeakRef<UiObject>();
    }
  });
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

Platform::Sequence MainUI::PopWindow() {
  return afterLevel->Run();
}

}  // namespace Kestrune::Zentavo
