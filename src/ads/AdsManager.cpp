/*
 * Keeps one rewarded ad requested ahead of time, shows it on demand and hands the earned reward to
 * MainUI. Initialize makes the first request; after that, closing an ad requests the next one at
 * once and a failed load requests again after a pause. The ad, its kind and the fallback owner of
 * the retry live in one state per run, which the static handlers look up when they are called.
 */
#include "ads/AdsManager.h"

#include <array>
#include <memory>

#include "ads/AdsConfiger.h"
#include "data/ConfigText.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/RunStorage.h"
#include "shell/MainUI.h"
#include "shell/SoundManager.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr double kRetrySeconds = 20;

// The manager's static state, fresh for every run.
struct AdsState {
  // Read once when the state is created; it picks the production or the test ad unit for each
  // request.
  bool isOnline = ConfigText::IsOnline();
  std::unique_ptr<RewardedAd> rewardedAd;
  AdKind rewardedType = AdKind::DailyDoubled;
  // Runs the retry when no MainUI is there to run it.
  SequenceOwner retryOwner;
};

AdsState& State() {
  return RunStorage::Get<AdsState>();
}

}  // namespace

void AdsManager::Initialize() {
  AdNetwork::Get().Initialize([] { RequestRewarded(); });
}

void AdsManager::RequestRewarded() {
  AdsState& state = State();
  const std::string unit =
      state.isOnline ? AdsConfiger::RewardedAdsIdAndroid() : AdsConfiger::RewardedAdsIdAndroidTT();
  // The old ad goes; it may be the one whose closing led here, which the network allows for.
  state.rewardedAd = AdNetwork::Get().CreateRewarded(unit);
  RewardedAd& ad = *state.rewardedAd;
  // The handlers are set before Load, so that even an early result finds them, and they capture
  // nothing that replacing the ad could leave dangling.
  ad.onEarnedReward = [] { HandleUserEarnedReward(); };
  ad.onOpening = [] { HandleRewardedAdOpening(); };
  ad.onClosed = [] { HandleRewardedAdClosed(); };
  ad.onFailedToLoad = [](const std::string& error) {
    Log::Write("RewardedAd failed to load: " + error);
    HandleRewardedAdFailedToLoad();
  };
  Log::Write("RequestRewarded");
  ad.Load();
}

bool AdsManager::ShowRewarded(AdKind kind) {
  // Counted before the readiness check, so a request that finds no loaded ad is still reported.
  HandleAnalytics(kind);
  AdsState& state = State();
  if (!state.rewardedAd || !state.rewardedAd->IsLoaded()) {
    Log::Write("广告未准备好！");
    return false;
  }
  // Stored before Show, because the reward handler reads the kind from the state.
  state.rewardedType = kind;
  state.rewardedAd->Show();
  return true;
}

void AdsManager::HandleAnalytics(AdKind kind) {
  const int type = static_cast<int>(kind);
  // Indexed by the value of AdKind, so both orders must match: LevelCoinsDoubled is 2 and sends
  // "win_level-getrewards".
  static constexpr std::array<const char*, 5> events{"login_double2", "Roulette_get", "win_level-getrewards",
                                                     "get_free_coins", "get_free_booster"};
  if (type < 0 || type >= static_cast<int>(events.size())) return;
  AnalyticsService::Get().Event(events[static_cast<size_t>(type)]);
}

Sequence AdsManager::StartRequestRewarded() {
  co_await WaitSeconds{kRetrySeconds};
  RequestRewarded();
}

AdKind AdsManager::RewardedType() {
  return State().rewardedType;
}

void AdsManager::HandleUserEarnedReward() {
  if (MainUI* mainUI = MainUI::Instance())
    mainUI->StartSequence(mainUI->HandlerRewardedAd(State().rewardedType));
}

void AdsManager::HandleRewardedAdOpening() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetAudioStatus(false);
}

void AdsManager::HandleRewardedAdClosed() {
  // Closing uses the ad up whether or not a reward was earned, so the next one is requested here.
  RequestRewarded();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->SetAudioStatus(true);
    sound->PlayMusic();
  }
}

void AdsManager::HandleRewardedAdFailedToLoad() {
  // A load can fail while the loading scene still runs, before MainUI exists.
  SequenceOwner* owner = MainUI::Instance();
  if (owner == nullptr) owner = &State().retryOwner;
  // Each failed load starts one more wait, so retries go on until a load succeeds.
  owner->StartSequence(StartRequestRewarded());
}

}  // namespace Kestrune::Zentavo
