/*
 * Shows a short tip in a full-screen window that takes no touches. Each showing sets the text,
 * shows the window and plays the transition, whose end hides the window again. Without a
 * transition it stays up until a call with `isShow` false.
 */
#include "shell/TipsWindow.h"

#include "platform/Log.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"

namespace Kestrune::Zentavo {

using namespace Platform;

bool TipsWindow::Build() {
  window = UiRoot::Get().CreateWindow<UiWindow>();
  window->SetContentPane(UiPackage::CreateObject(package, "PopUpTips"));
  window->MakeFullScreen();
  window->SetTouchable(false);
  content = window->ContentPane();
  if (content == nullptr) {
    Log::Write("The tip window has no content; tips are not shown");
    return false;
  }
  transition = content->GetTransition("ani");
  text = dynamic_cast<UiText*>(content->GetChildByPath("infoNode.textLabel"));
  return true;
}

void TipsWindow::Show(std::string_view str, bool isShow) {
  if (window == nullptr && !Build()) return;
  // A Build that found no content leaves `window` set, so later calls skip Build and end here
  // instead of logging again.
  if (content == nullptr) return;
  if (transition != nullptr && transition->Playing()) transition->Stop(true, true);
  if (!isShow) {
    window->HideImmediately();
    return;
  }
  if (text != nullptr) text->SetMarkup(str);
  window->Show();
  if (transition == nullptr) return;
  transition->Play([tip = WeakRef<UiWindow>(window)] {
    if (UiWindow* shown = tip.Get()) shown->HideImmediately();
  });
}

}  // namespace Kestrune::Zentavo
