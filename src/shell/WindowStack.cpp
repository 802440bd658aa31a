/*
 * Builds pop-up windows from package components and closes them through their own button. Build
 * wires the button to Close, which climbs from the clicked object to the enclosing MyWindow, hides
 * it and hands it to the coin animation. The MainUI methods at the end only forward to the tip
 * window and the root lookup.
 */
#include "shell/WindowStack.h"

#include "platform/UiButton.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "shell/MainUI.h"
#include "shell/TipsWindow.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void WindowStack::Build(MyWindow*& window, std::string_view package, std::string_view component) {
  window = UiRoot::Get().CreateWindow<MyWindow>();
  window->SetContentPane(UiPackage::CreateObject(package, component));
  if (auto* closeBtn = TransformHelper::GFindChildAs<UiButton>(window->ContentPane(), "closeBtn")) {
    // The handler keeps `this`, so the WindowStack must outlive the buttons it wired.
    closeBtn->onClick.Add([this](UiEventContext& context) { Close(context); });
  }
}

void WindowStack::Close(UiEventContext& context) {
  ui.PlayButtonClip();
  // The close button lies in the window's content pane; its window is the one above it.
  UiObject* object = context.sender;
  while (object != nullptr && dynamic_cast<MyWindow*>(object) == nullptr) object = object->Parent();
  // The loop stops only on a MyWindow or on null, so this cast needs no further check.
  auto* window = static_cast<MyWindow*>(object);
  if (window == nullptr) return;
  window->Hide();
  ui.PlayCoinAnim(window);
}

UiComponent* WindowStack::ComponentByName(std::string_view name) {
  return dynamic_cast<UiComponent*>(UiRoot::Get().GetChild(name));
}

}  // namespace Kestrune::Zentavo

namespace Kestrune::Zentavo {

void MainUI::ShowTipsWin(std::string_view str, bool isShow) {
  tips->Show(str, isShow);
}
UiComponent* MainUI::GetGComponentByName(std::string_view name) {
  return WindowStack::ComponentByName(name);
}

}  // namespace Kestrune::Zentavo
