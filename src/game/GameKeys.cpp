#include "game/GameKeys.h"

#include "game/GameController.h"
#include "game/StartGame02.h"
#include "platform/UiController.h"
#include "platform/UiRoot.h"
#include "shell/MainPage.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

// Taps the object's centre through the UI, when a tap there would reach the object.
bool TapIfReachable(UiObject* object) {
  if (object == nullptr) return false;
  UiRoot& root = UiRoot::Get();
  const Vec2 centre = object->LocalToGlobal({object->Width() / 2, object->Height() / 2});
  const UiObject* hit = root.HitTestGlobal(centre);
  while (hit != nullptr && hit != object) hit = hit->Parent();
  if (hit == nullptr) return false;
  root.PointerDown(centre);
  root.PointerUp(centre);
  return true;
}

// The close button of the topmost shown window that has one.
UiObject* TopCloseButton() {
  const std::vector<UiWindow*> shown = UiRoot::Get().ShownWindows();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (UiObject* close = TransformHelper::GFindChildByName((*it)->ContentPane(), "closeBtn")) return close;
  }
  return nullptr;
}

// A button of the game screen, or null away from it.
UiObject* ScreenButton(const char* name) {
  const StartGame02* screen = StartGame02::Instance();
  const UiComponent* gamePlay = screen != nullptr ? screen->GamePlay.Get() : nullptr;
  return gamePlay != nullptr ? gamePlay->GetChild(name) : nullptr;
}

// The main page's home tab while the store or the level list is shown: back goes home from there.
UiObject* HomeTabAway() {
  const MainUI* ui = MainUI::Instance();
  if (ui == nullptr || ui->page->mainPage == nullptr || !ui->page->mainPage->VisibleInHierarchy() ||
      ui->page->mainPageController == nullptr ||
      ui->page->mainPageController->SelectedIndex() == static_cast<int>(MainPageTab::Home))
    return nullptr;
  return TransformHelper::GFindChildByName(ui->page->mainPage, "btnHome");
}

}  // namespace

void GameKeys::Answer(KeyPress press) {
  UiRoot& root = UiRoot::Get();
  // On the game screen the arrows and Select play the board; Tab brings the ring onto the screen's
  // buttons, and Select then taps the one it is on. Over a window the board takes no keys.
  const bool onRing = press.key == KeyPress::Key::Select && root.FocusedObject() != nullptr;
  if (GameController* board = GameController::Instance();
      board != nullptr && !onRing && board->Focus().Answer(press)) {
    root.HideFocus();
    return;
  }
  if (root.NavigateFocus(press)) return;
  switch (press.key) {
    case KeyPress::Key::Escape:
      if (!TapIfReachable(TopCloseButton()) && !TapIfReachable(ScreenButton("btnPause")))
        TapIfReachable(HomeTabAway());
      break;
    case KeyPress::Key::Z:
      if (press.control) TapIfReachable(ScreenButton("btnUndo"));
      break;
    case KeyPress::Key::R:
      if (!press.control) TapIfReachable(ScreenButton("btnRefresh"));
      break;
    case KeyPress::Key::H:
      if (!press.control) TapIfReachable(ScreenButton("btnPrompt"));
      break;
    default:
      break;
  }
}

}  // namespace Kestrune::Zentavo
