#pragma once

#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

// Rewarded advertisements: one ad is kept loading or loaded at all times; a button asks for one by
// kind (0 daily reward doubled, 1 roulette spin, 2 level coins doubled, 3 free coins, 4 a free hint),
// and the kind's reward is paid once the ad network reports it earned.
class AdsManager {
 public:
  // Starts the ad network; its first ad is requested when the network is ready.
  static void Initialize();
  // A new rewarded ad for the ad unit of the deployment, loading at once; the old one is dropped.
  static void RequestRewarded();
  // Shows a rewarded ad of `type` after sending the kind's analytics event; false, with a log line,
  // when none is loaded.
  static bool ShowRewarded(int type);
  // The analytics event of a rewarded ad kind; other kinds send nothing.
  static void HandleAnalytics(int type);
  // Waits 20 seconds, then requests again.
  static Platform::Sequence StartRequestRewarded();
  // The kind of the ad being shown.
  static int RewardedType();

  static void HandleUserEarnedReward();
  static void HandleRewardedAdOpening();
  static void HandleRewardedAdClosed();
  static void HandleRewardedAdFailedToLoad();
};

}  // namespace Kestrune::Zentavo
