/*
 * Looks up each rewarded ad identifier in the deployment settings under its own key at every call,
 * keeping no copy here, so a renamed key must change here too.
 */
#include "ads/AdsConfiger.h"

#include "data/DeploymentSettings.h"

namespace Kestrune::Zentavo {

std::string AdsConfiger::RewardedAdsIdAndroid() {
  return DeploymentSettings::GetString("rewardedAdsIdAndroid");
}
std::string AdsConfiger::RewardedAdsIdAndroidTT() {
  return DeploymentSettings::GetString("rewardedAdsIdAndroidTT");
}
std::string AdsConfiger::RewardedAdsIdIos() {
  return DeploymentSettings::GetString("rewardedAdsIdIos");
}
std::string AdsConfiger::RewardedAdsIdIosTT() {
  return DeploymentSettings::GetString("rewardedAdsIdIosTT");
}

}  // namespace Kestrune::Zentavo
