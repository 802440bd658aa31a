/*
 * Opens and closes the main UI's pop-up windows and runs the passing tip. ShowMyWindow builds a
 * window and wires its close button to CloseBtn_OnClick, which finds the window again from the
 * button that was clicked and hides it. ShowTipsWin builds one tip window on first use and then
 * reuses it, keeping its parts in `tips`.
 */
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "shell/MainUI.h"
#include "shell/TipsWindow.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// Writes the new window through the reference, so the caller's own pointer is set. The window is
// built but not shown here.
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
  // The loop ends only at null or at a MyWindow, so the static cast needs no second check.
  auto* window = static_cast<MyWindow*>(object);
  if (window == nullptr) return;
  window->Hide();
  PlayCoinAnim(window);
}

void MainUI::ShowTipsWin(std::string_view str, bool isShow) {
  if (tips->window == nullptr) {
    tips->window = UiRoot::Get().CreateWindow<UiWindow>();
    tips->window->SetContentPane(UiPackage::CreateObject(packageName, "PopUpTips"));
    tips->window->MakeFullScreen();
    tips->window->SetTouchable(false);
    tips->content = tips->window->ContentPane();
    if (tips->content == nullptr) {
      Log::Write("The tip window has no content; tips are not shown");
      return;
    }
    tips->transition = tips->content->GetTransition("ani");
    tips->text = dynamic_cast<UiText*>(tips->content->GetChildByPath("infoNode.textLabel"));
  }
  // An earlier call may have left a window without content; the creation block is then skipped, so
  // this test is needed again.
  if (tips->content == nullptr) return;
  if (tips->transition != nullptr && tips->transition->Playing()) tips->transition->Stop(true, true);
  if (!isShow) {
    tips->window->HideImmediately();
    return;
  }
  if (tips->text != nullptr) tips->text->SetMarkup(str);
  tips->window->Show();
  if (tips->transition == nullptr) return;
  // The window may be gone before the transition ends, so the callback holds a weak reference and
  // not the pointer.
  tips->transition->Play([window = WeakRef<UiWindow>(tips->window)] {
    if (UiWindow* tip = window.Get()) tip->HideImmediately();
  });
}

UiComponent* MainUI::GetGComponentByName(std::string_view name) {
  return dynamic_cast<UiComponent*>(UiRoot::Get().GetChild(name));
}

}  // namespace Kestrune::Zentavo
