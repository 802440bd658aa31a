/*
 * Hands MainUI's rewarded-ad requests and their pay-outs on to its `rewardedAds` flow.
 */
#include "ads/RewardedAdFlow.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

void MainUI::AskForRewardedAd(AdKind kind) {
  rewardedAds->Ask(kind);
}

Platform::Sequence MainUI::HandlerRewardedAd(AdKind kind) {
  return rewardedAds->Pay(kind);
}

}  // namespace Kestrune::Zentavo
