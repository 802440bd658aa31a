#include "platform/UiProgressBar.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// The flights themselves (coins bursting and landing one by one, stars into the chest) are still to
// come: each step counts its reward at once and hands on, so that the chain after a won level always
// reaches the level-up animation and gives the main page its touch back.

void MainUI::PlayCoinAnim(MyWindow* myWindow) {
  if (deltaCoinNum <= 0) return;
  if (myWindow == nullptr) {
    StartSequence(StartRewardCoinAnim(deltaCoinNum));
    return;
  }
  StartSequence(RewardAfterClose(WeakRef<MyWindow>(myWindow)));
}

// The coins that wait when the window has closed are the ones that fly.
Sequence MainUI::RewardAfterClose(WeakRef<MyWindow> window) {
  const WaitUntil closed{[window] { return window.Get() == nullptr || !window.Get()->IsShowing(); }};
  co_await closed;
  co_await StartRewardCoinAnim(deltaCoinNum);
}

Sequence MainUI::StartRewardCoinAnim(int) {
  co_await WaitSeconds{0.5};
  if (coinLabe != nullptr) coinLabe->SetText(std::to_string(totalCoinNum));
  deltaCoinNum = 0;
  co_await StartRewardStarAnim();
  if (deltaStarNum <= 0 && mainPage != nullptr) mainPage->SetTouchable(true);
}

Sequence MainUI::StartRewardStarAnim() {
  co_await NextFrame{};
  if (deltaStarNum <= 0) co_return;
  deltaStarNum = 0;
  // ChangeStarNum has counted the stars into the chest already.
  if (barStarChest != nullptr) barStarChest->SetValue(boxStarNum);
  SetBoxStarStatus();
  StartSequence(StartRewardLevelAnim());
  if (!isLevelNumChanged && mainPage != nullptr) mainPage->SetTouchable(true);
}

Sequence MainUI::StartRewardLevelAnim() {
  co_await NextFrame{};
  deltaTaskValue = 0;
  PlayAddLevelAnim();
}

}  // namespace Kestrune::Zentavo
