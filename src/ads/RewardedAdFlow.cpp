/*
 * Asks for an ad, and later pays its reward, through the windows of `ui`; the ad kind alone picks
 * the window that pays.
 */
#include "ads/RewardedAdFlow.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void RewardedAdFlow::Ask(AdKind kind) {
  if (!AdsManager::ShowRewarded(kind)) ui.ShowCoinNoAdWin();
}

Sequence RewardedAdFlow::Pay(AdKind kind) {
  co_await NextFrame{};
  // Started, not awaited: the pay-out below runs without waiting for this sequence to end.
  ui.StartSequence(ui.SetTheTime());
  switch (kind) {
    case AdKind::DailyDoubled:
      ui.DailyRewarded(true);
      break;
    case AdKind::RouletteSpin:
      ui.RouletteRewarded();
      break;
    case AdKind::LevelCoinsDoubled:
      ui.GameOverRewarded(true);
      break;
    case AdKind::FreeCoins:
      ui.FreeCoinRewarded();
      break;
    case AdKind::FreeHint:
      ui.FreeBoosterRewarded();
      break;
    default:
      // A kind without a case pays nothing and leaves only this line.
      Log::Write("No reward for rewarded ad kind " + std::to_string(static_cast<int>(kind)));
      break;
  }
}

}  // namespace Kestrune::Zentavo
