#pragma once

#include <string>

#include "platform/Ads.h"
#include "platform/Sequence.h"
#include "platform/Trackable.h"
#include "platform/UiWindow.h"
#include "platform/core/HouseAdSettings.h"

namespace Platform {

class UiText;

// One house ad: a load that fills or fails after the configured time, and a creative shown full
// screen with a count-down. The reward is earned only when the count-down runs out; skipping before
// then closes the ad without it.
class HouseRewardedAd : public RewardedAd, public SequenceOwner {
 public:
  HouseRewardedAd(HouseAdSettings settings, std::string adUnitId);
  ~HouseRewardedAd() override;

  void Load() override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

 private:
  Sequence LoadAfterDelay();
  Sequence CountDown();
  void SetCountText(int seconds);
  void Close();

  HouseAdSettings settings_;
  std::string adUnitId_;
  bool loading_ = false;
  bool loaded_ = false;
  WeakRef<UiWindow> window_;
  WeakRef<UiText> countLabel_;
};

}  // namespace Platform
