#include "ads/AdsManager.h"

#include "platform/Log.h"

namespace Kestrune::Zentavo {

// No ad network is connected yet, so no rewarded ad is ever ready.
bool AdsManager::ShowRewarded(int) {
  Platform::Log::Write("广告未准备好！");
  return false;
}

}  // namespace Kestrune::Zentavo
