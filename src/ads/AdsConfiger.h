#pragma once

#include <string>

namespace Kestrune::Zentavo {

// The rewarded ad unit identifiers, a production and a test one per platform. They are deployment
// settings ("rewardedAdsIdAndroid", …), never constants of the code.
class AdsConfiger {
 public:
  static std::string RewardedAdsIdAndroid();
  static std::string RewardedAdsIdAndroidTT();
  static std::string RewardedAdsIdIos();
  static std::string RewardedAdsIdIosTT();
};

}  // namespace Kestrune::Zentavo
