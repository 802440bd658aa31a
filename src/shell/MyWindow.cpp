/*
 * Gives the window its size, its opening and its closing. The two animation overrides look up
 * their transitions in the content pane at each call, so a missing pane or transition is
 * tolerated. Closing ends in HideImmediately, either at once or from the callback of "aniEnd".
 */
#include "shell/MyWindow.h"

#include "platform/UiTransition.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {
constexpr int kWindowClip = 3;
}

void MyWindow::OnInit() {
  MakeFullScreen();
  if (ContentPane() != nullptr) ContentPane()->SetBatching(true);
}

void MyWindow::DoShowAnimation() {
  // A window shown again while it is still closing stays: the close would otherwise hide it when it ends.
  UiTransition* end = ContentPane() != nullptr ? ContentPane()->GetTransition("aniEnd") : nullptr;
  if (end != nullptr && end->Playing()) end->Stop(false, false);
  UiTransition* start = ContentPane() != nullptr ? ContentPane()->GetTransition("aniStart") : nullptr;
  if (start != nullptr) start->Play();
  SoundManager::Instance()->PlayEffect(kWindowClip);
}

void MyWindow::DoHideAnimation() {
  UiTransition* end = ContentPane() != nullptr ? ContentPane()->GetTransition("aniEnd") : nullptr;
  SoundManager::Instance()->PlayEffect(kWindowClip);
  if (end == nullptr) {
    HideImmediately();
    return;
  }
  // The window stays on screen until the callback runs; the weak reference covers a window
  // destroyed in the meantime.
  end->Play([self = WeakRef<MyWindow>(this)] {
    if (MyWindow* window = self.Get()) window->HideImmediately();
  });
}

}  // namespace Kestrune::Zentavo
