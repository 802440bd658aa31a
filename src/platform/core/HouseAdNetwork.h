#pragma once

#include "platform/Ads.h"
#include "platform/core/HouseAdSettings.h"

namespace Platform {

// An ad network of our own, with no vendor behind it: its rewarded ads are creatives of the game's
// UI package, shown full screen over the game.
class HouseAdNetwork : public AdNetwork {
 public:
  void Configure(HouseAdSettings settings) { settings_ = std::move(settings); }
  const HouseAdSettings& Settings() const { return settings_; }

  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;

 private:
  HouseAdSettings settings_;
};

}  // namespace Platform
