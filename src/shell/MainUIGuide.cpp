#include <array>
#include <memory>

#include "platform/UiPackage.h"
#include "platform/UiText.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

Sequence MainUI::ShowGuideWin(int type, Vec3 windowPoint, Vec3 arrowPoint, float arrowRotate, Vec3 titlePoint,
                              std::string titleStr, UiButton* gButton) {
  // The mask, the arrow and the bubble, until the target is tapped.
  auto guide = std::make_shared<std::array<WeakRef<UiObject>, 3>>();
  WeakRef<UiButton> target(gButton);
  co_await NextFrame{};
  if (mainPage == nullptr || target.Get() == nullptr) co_return;

  auto mask = UiPackage::CreateObject(packageName, "GuideBgMaskNode0" + std::to_string(type));
  auto arrow = UiPackage::CreateObject(packageName, "GuideArrow");
  auto bubble = UiPackage::CreateObject(packageName, "GuideDialogueNode");
  if (!mask || !arrow || !bubble) co_return;
  if (UiObject* opening = mask->GetChild(type == 1 ? "window01" : "windwo02"))
    opening->SetPosition(windowPoint.XY());
  mask->MakeFullScreen();
  // The arrow and the bubble keep their own sizes, so that the arrow turns about its own middle.
  arrow->SetPosition(arrowPoint.XY());
  arrow->SetRotation(arrowRotate);
  arrow->SetTouchable(false);
  bubble->SetTouchable(false);
  bubble->SetPosition(titlePoint.XY());
  if (auto* text = TransformHelper::GFindChildAs<UiText>(bubble.get(), "textLabel"))
    text->SetMarkup(titleStr);
  (*guide)[0] = WeakRef<UiObject>(mainPage->AddChild(std::move(mask)));
  (*guide)[1] = WeakRef<UiObject>(mainPage->AddChild(std::move(arrow)));
  (*guide)[2] = WeakRef<UiObject>(mainPage->AddChild(std::move(bubble)));

  target.Get()->SetVisible(true);
  target.Get()->onClick.Add([guide] {
    for (WeakRef<UiObject>& part : *guide) {
      if (UiObject* object = part.Get()) object->Dispose();
      part = {};
    }
  });
}

// The ranking button's guide once a name has been chosen at the ranking's entry level.
void MainUI::ShowRankGuide() {
  if (mainPage == nullptr || btnLeftList == nullptr || btnRank == nullptr) return;
  const Vec3 list = mainPage->GlobalToLocal(btnLeftList->LocalToGlobal({0, 0}));
  StartSequence(ShowGuideWin(1, list + Vec3{-24, -10, 0}, list + Vec3{270, 169, 0}, -90, Vec3{44, 1000, 0},
                             LanguageReader::GetText("GuideWin", "guide03"), btnRank));
}

}  // namespace Kestrune::Zentavo
