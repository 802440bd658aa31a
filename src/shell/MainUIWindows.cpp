#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void MainUI::ShowMyWindow(MyWindow*& myWindow, std::string_view pkgName, std::string_view resName) {
  myWindow = UiRoot::Get().CreateWindow<MyWindow>();
  myWindow->SetContentPane(UiPackage::CreateObject(pkgName, resName));
  if (auto* closeBtn = TransformHelper::GFindChildAs<UiButton>(myWindow->ContentPane(), "closeBtn")) {
    closeBtn->onClick.Add([this](UiEventContext& context) { CloseBtn_OnClick(context); });
  }
}

void MainUI::CloseBtn_OnClick(UiEventContext& context) {
  PlayButtonClip();
  // The close button lies in the window's content pane; its window is the one above it.
  UiObject* object = context.sender;
  while (object != nullptr && dynamic_cast<MyWindow*>(object) == nullptr) object = object->Parent();
  auto* window = static_cast<MyWindow*>(object);
  if (window == nullptr) return;
  window->Hide();
  PlayCoinAnim(window);
}

void MainUI::ShowTipsWin(std::string_view str, bool isShow) {
  if (tipsWin == nullptr) {
    tipsWin = UiRoot::Get().CreateWindow<UiWindow>();
    tipsWin->SetContentPane(UiPackage::CreateObject(packageName, "PopUpTips"));
    tipsWin->MakeFullScreen();
    tipsWin->SetTouchable(false);
    tipsCom = tipsWin->ContentPane();
    if (tipsCom == nullptr) {
      Log::Write("The tip window has no content; tips are not shown");
      return;
    }
    tipsTransition = tipsCom->GetTransition("ani");
    tipsText = dynamic_cast<UiText*>(tipsCom->GetChildByPath("infoNode.textLabel"));
  }
  if (tipsCom == nullptr) return;
  if (tipsTransition != nullptr && tipsTransition->Playing()) tipsTransition->Stop(true, true);
  if (!isShow) {
    tipsWin->HideImmediately();
    return;
  }
  if (tipsText != nullptr) tipsText->SetMarkup(str);
  tipsWin->Show();
  if (tipsTransition == nullptr) return;
  tipsTransition->Play([window = WeakRef<UiWindow>(tipsWin)] {
    if (UiWindow* tip = window.Get()) tip->HideImmediately();
  });
}

UiComponent* MainUI::GetGComponentByName(std::string_view name) {
  return dynamic_cast<UiComponent*>(UiRoot::Get().GetChild(name));
}

// The coin flight lands on the main page's coin label, which is not built yet: the coins are counted
// at once (ReceiveCoin) and deltaCoinNum keeps what waits to be shown.
void MainUI::PlayCoinAnim(MyWindow*) {}

}  // namespace Kestrune::Zentavo
