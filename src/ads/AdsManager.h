#pragma once

#include "ads/AdKind.h"
#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

// Rewarded advertisements: one ad is kept loading or loaded at all times; a button asks for one by
// kind (AdKind), and the kind's reward is paid once the ad network reports it earned.
class AdsManager {
 public:
  // Starts the ad network; its first ad is requested when the network is ready.
  static void Initialize();
  // A new rewarded ad for the ad unit of the deployment, loading at once; the old one is dropped.
  static void RequestRewarded();
  // Shows a rewarded ad of `kind` after sending the kind's analytics event; false, with a log line,
  // when none is loaded.
  static bool ShowRewarded(AdKind kind);
  // The analytics event of a rewarded ad kind; a value outside the kinds sends nothing.
  static void HandleAnalytics(AdKind kind);
  // Waits 20 seconds, then requests again.
  static Platform::Sequence StartRequestRewarded();
  // The kind of the ad being shown.
  static AdKind RewardedType();

  static void HandleUserEarnedReward();
  static void HandleRewardedAdOpening();
  static void HandleRewardedAdClosed();
  static void HandleRewardedAdFailedToLoad();
};

}  // namespace Kestrune::Zentavo
