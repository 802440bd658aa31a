#include "ads/AdKind.h"
#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

Sequence MainUI::HandlerRewardedAd(AdKind kind) {
  co_await NextFrame{};
  StartSequence(SetTheTime());
  switch (kind) {
    case AdKind::DailyDoubled:
      DailyRewarded(true);
      break;
    case AdKind::RouletteSpin:
      RouletteRewarded();
      break;
    case AdKind::LevelCoinsDoubled:
      GameOverRewarded(true);
      break;
    case AdKind::FreeCoins:
      FreeCoinRewarded();
      break;
    case AdKind::FreeHint:
      FreeBoosterRewarded();
      break;
    default:
      Log::Write("No reward for rewarded ad kind " + std::to_string(static_cast<int>(kind)));
      break;
  }
}

}  // namespace Kestrune::Zentavo
