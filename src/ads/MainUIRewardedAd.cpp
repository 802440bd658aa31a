/*
 * Pays the reward of a finished rewarded ad: it waits a frame, starts SetTheTime as a sequence of
 * its own without waiting for it, then calls the reward method for the ad's kind.
 */
#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

Sequence MainUI::HandlerRewardedAd(int type) {
  co_await NextFrame{};
  StartSequence(SetTheTime());
  switch (type) {
    case 0:
      DailyRewarded(true);
      break;
    case 1:
      RouletteRewarded();
      break;
    case 2:
      GameOverRewarded(true);
      break;
    case 3:
      FreeCoinRewarded();
      break;
    case 4:
      FreeBoosterRewarded();
      break;
    default:
      Log::Write("No reward for rewarded ad kind " + std::to_string(type));
      break;
  }
}

}  // namespace Kestrune::Zentavo
