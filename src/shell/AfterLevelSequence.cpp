/*
 * Plays what follows a won level: after a one-second wait it takes the list from AfterLevelPopUps
 * and opens the entries in turn, without waiting for one to close. The guides, including the
 * ranking guide that is started from outside that list, work out their points from a button or
 * list and start ShowGuideWin as a sequence of its own. That sequence puts a mask, an arrow and a
 * bubble on the main page, placed with GuideMaskOutline and GuideBubblePoint, and gives the target
 * button a click handler that removes them.
 */
#include "shell/AfterLevelSequence.h"

#include <algorithm>

#include "data/ConfigText.h"
#include "data/ServerClock.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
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
// The main page's header (name, coins, settings) ends above this line.
constexpr float kHeaderBottom = 190;
constexpr float kBubbleGap = 30;
}  // namespace

std::vector<Vec2> GuideMaskOutline(Vec2 size, Rect opening) {
  // The opening is cut to the page: x -20 with width 100 gives left 0 and right 80. One wholly
  // outside shrinks to a hole without area, since right and bottom never fall below left and top.
  const float left = std::clamp(opening.x, 0.0f, size.x), top = std::clamp(opening.y, 0.0f, size.y);
  const float right = std::clamp(opening.x + opening.width, left, size.x);
  const float bottom = std::clamp(opening.y + opening.height, top, size.y);
  // The outer edge lies beyond the page, so that its anti-aliased pixels and those its rounding to the
  // output leaves bare are out of sight.
  constexpr float out = 16;
  const float x0 = -out, y0 = -out, x1 = size.x + out, y1 = size.y + out;
  // The outer edge clockwise from the bridge, then the hole the other way round, so that it winds out.
  return {{x0, top},   {x0, y0},       {x1, y0},        {x1, y1},     {x0, y1},   {x0, top},
          {left, top}, {left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Vec2 GuideBubblePoint(Rect opening, Vec2 bubble, Vec2 page) {
  const float x = (page.x - bubble.x) / 2;
  // With a bubble 200 high, an opening at y 600 gives 370 and the bubble goes above; one at y 400
  // gives 170, inside the header, so it goes below.
  const float above = opening.y - kBubbleGap - bubble.y;
  if (above >= kHeaderBottom) return {x, above};
  return {x, opening.y + opening.height + kBubbleGap};
}

Sequence AfterLevelSequence::Run() {
  ui.SetBoxLevelStatus();
  if (ui.boxLevelCanOpen) ui.PlayParticle(ui.page->chestOpenWrappers[0]);
  co_await WaitSeconds{1};

  if (ui.page->mainPage != nullptr) ui.page->mainPage->SetTouchable(true);
  const AfterLevelDay day{ui.clock->dayOfWeek,         ui.TaskTarget(),
                          ui.clock->rankUserLevel,     ui.clock->taskUserLevel,
                          ConfigText::BoxMaxStarNum(), !ConfigText::GameWebPageUrl().empty()};
  // The list is complete before the first entry opens, so the profile flags cleared in the loop do
  // not change what this run shows.
  for (const AfterLevelPopUp popUp : AfterLevelPopUps(ui, day)) {
    switch (popUp) {
      case AfterLevelPopUp::DailyReward:
        ui.ShowDailyWin();
        // Clearing the flag keeps AfterLevelPopUps from choosing the first daily reward again.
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
        // Leaves before the flag is cleared, so that without a main page the guide stays due for a
        // later won level.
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
  // A button at (40, 900) puts the opening at (30, 904) and the arrow at (233, 1200).
  const Vec2 at = ui.page->btnStarChest->Position();
  ui.StartSequence(
      ShowGuideWin(2, at + Vec2{-10, 4}, at + Vec2{193, 300}, 0, std::move(titleStr), ui.page->btnStarChest));
}

void AfterLevelSequence::ShowTaskGuide() {
  if (ui.page->btnTask == nullptr || ui.page->btnRightList == nullptr) return;
  ui.page->btnTask->SetVisible(true);
  if (ui.page->mainPageController != nullptr)
    ui.page->mainPageController->SetSelectedIndex(static_cast<int>(MainPageTab::Home));
  // The points come from the list, not from the task button, which is only the target to tap.
  const Vec2 at = ui.page->btnRightList->Position();
  ui.StartSequence(ShowGuideWin(1, at + Vec2{-24, -10}, at + Vec2{-80, 60}, 90,
                                LanguageReader::GetText("GuideWin", "guide01"), ui.page->btnTask));
}

void AfterLevelSequence::ShowRankGuide() {
  if (ui.page->mainPage == nullptr || ui.page->btnLeftList == nullptr || ui.page->btnRank == nullptr) return;
  // The guide's parts become children of the main page, so the list's origin is converted through
  // global coordinates into the page's own.
  const Vec2 list = ui.page->mainPage->GlobalToChildren(ui.page->btnLeftList->LocalToGlobal({0, 0}));
  ui.StartSequence(ShowGuideWin(1, list + Vec2{-24, -10}, list + Vec2{270, 169}, -90,
                                LanguageReader::GetText("GuideWin", "guide03"), ui.page->btnRank));
}

Sequence AfterLevelSequence::ShowGuideWin(int type, Vec2 windowPoint, Vec2 arrowPoint, float arrowRotate,
                                          std::string titleStr, UiButton* gButton) {
  // The guide's three parts, shared with the target's click handler that removes them.
  auto parts = std::make_shared<std::array<WeakRef<UiObject>, 3>>();
  // The button may go away during the wait below, so from here on it is reached only through this
  // reference.
  WeakRef<UiButton> target(gButton);
  co_await NextFrame{};
  UiComponent* page = ui.page->mainPage;
  if (page == nullptr || target.Get() == nullptr) co_return;

  std::unique_ptr<UiComponent> mask =
      UiPackage::CreateObject(ui.packageName, "GuideBgMaskNode0" + std::to_string(type));
  std::unique_ptr<UiComponent> arrow = UiPackage::CreateObject(ui.packageName, "GuideArrow");
  std::unique_ptr<UiComponent> bubble = UiPackage::CreateObject(ui.packageName, "GuideDialogueNode");
  // All three are made before any is added, so a missing one leaves no partial guide on the page.
  if (mask == nullptr || arrow == nullptr || bubble == nullptr) {
    Log::Write("A guide's components are missing from the UI package");
    co_return;
  }
  // Without the opening's child the box stays empty: the mask gets no visible hole and the bubble
  // is placed from windowPoint alone.
  Rect openingBox{windowPoint.x, windowPoint.y, 0, 0};
  if (UiObject* opening = mask->GetChild(type == 1 ? "window01" : "windwo02")) {
    opening->SetPosition(windowPoint);
    openingBox.width = opening->Width();
    openingBox.height = opening->Height();
  }
  // The mask's dim covers the screen, and the opening is a place in the design area.
  mask->MakeFullScreen();
  if (auto* dim = mask->GetChildAs<UiGraph>("dim")) {
    const Rect area = Screen::Area();
    // The outline is in the dim's own coordinates, which start at the screen area's corner: with
    // area.x at -100, an opening at x 30 goes in at 130.
    dim->points = GuideMaskOutline(
        dim->Size(), {openingBox.x - area.x, openingBox.y - area.y, openingBox.width, openingBox.height});
  }
  // The arrow and the bubble keep their places in the design area.
  const Vec2 design{Screen::DesignWidth, Screen::DesignHeight};
  arrow->SetSize(design);
  bubble->SetSize(design);
  arrow->SetPosition(arrowPoint);
  arrow->SetRotation(arrowRotate);
  // The arrow and the bubble are as large as the design area, so they must let taps through to the
  // button.
  arrow->SetTouchable(false);
  bubble->SetTouchable(false);
  // The inner box is measured because the bubble component itself now has the design area's size,
  // which would never fit above an opening.
  const UiObject* bubbleBox = bubble->GetChild("bubble");
  bubble->SetPosition(
      GuideBubblePoint(openingBox, bubbleBox != nullptr ? bubbleBox->Size() : Vec2{}, design));
  // Shown as plain text: a guide's text may carry a number from the configuration.
  if (auto* text = dynamic_cast<UiText*>(bubble->GetChild("textLabel"))) text->SetText(titleStr);
  std::unique_ptr<UiComponent>* created[] = {&mask, &arrow, &bubble};
  // The page takes ownership here, and parts keeps only weak references. The mask goes in first,
  // so that the arrow and the bubble lie over it.
  for (size_t i = 0; i < 3; ++i) {
    (*parts)[i] = WeakRef<UiObject>(page->AddChild(std::move(*created[i])));
  }
  target.Get()->SetVisible(true);
  // The handler holds parts by shared pointer, as it outlives this sequence. It stays on the
  // button after the first tap, but the references are emptied then, so later taps find nothing to
  // remove.
  target.Get()->onClick.Add([parts] {
    for (WeakRef<UiObject>& part : *parts) {
      if (UiObject* object = part.Get()) object->Dispose();
      part = WeakRef<UiObject>();
    }
  });
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

// The returned sequence works on the afterLevel object, which must live until it ends.
Platform::Sequence MainUI::PopWindow() {
  return afterLevel->Run();
}

}  // namespace Kestrune::Zentavo
