#include "platform/core/HouseAdNetwork.h"

#include "platform/Log.h"
#include "platform/core/HouseRewardedAd.h"

namespace Platform {

// Nothing to reach over the network, so the network is ready at once.
void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
  Log::Write("House ads ready");
  if (onComplete) onComplete();
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewarded(const std::string& adUnitId) {
  return std::make_unique<HouseRewardedAd>(settings_, adUnitId);
}

}  // namespace Platform
