#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

// One rewarded advertisement of the ad network. Events are delivered on the frame loop.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  std::function<void()> onEarnedReward;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void(std::string error)> onFailedToLoad;

  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// The ad network SDK.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  static AdNetwork& Get();

  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
};

}  // namespace Platform
