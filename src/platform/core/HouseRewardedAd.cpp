/*
 * Takes a rewarded ad from a timed load through a full-screen window with a countdown to the
 * reward and the close. Show uses up loaded_, so each showing needs a load of its own. While the
 * ad is on screen window_ refers to its window, and Show, CountDown and Close all check it. Load
 * and CountDown run as sequences across frames, so state may change while they wait.
 */
#include "platform/core/HouseRewardedAd.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/UiButton.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/UiWindow.h"

namespace Platform {

namespace {

// Runs an event handler from a copy: the handler may drop the ad that reports it.
void Report(const std::function<void()>& handler) {
  if (!handler) return;
  const auto copy = handler;
  copy();
}

}  // namespace

HouseRewardedAd::HouseRewardedAd(HouseAdSettings settings, std::string adUnitId)
    : settings_(std::move(settings)), adUnitId_(std::move(adUnitId)) {}

HouseRewardedAd::~HouseRewardedAd() {
  // The window's buttons call back into this ad, so the window must not outlive it.
  if (UiWindow* window = window_.Get()) UiRoot::Get().DisposeWindow(window);
}

void HouseRewardedAd::Load() {
  if (loading_ || loaded_) return;
  loading_ = true;
  StartSequence(LoadAfterDelay());
}

Sequence HouseRewardedAd::LoadAfterDelay() {
  co_await WaitSeconds{settings_.loadSeconds};
  // Cleared before the outcome is reported, so that a failure handler can call Load again.
  loading_ = false;
  // A fill rate of 0 or 1 draws nothing, so that it leaves the game's random sequence alone.
  const bool filled =
      settings_.fillRate >= 1 || (settings_.fillRate > 0 && Random::Value() < settings_.fillRate);
  if (filled) {
    loaded_ = true;
    Log::Write("House ad loaded for " + adUnitId_);
    co_return;
  }
  if (onFailedToLoad) {
    // Called from a copy, since the handler may replace itself or drop this ad.
    const auto failed = onFailedToLoad;
    failed("no fill");
  }
}

void HouseRewardedAd::Show() {
  if (!loaded_ || window_) return;
  std::unique_ptr<UiComponent> view = UiPackage::CreateObject(settings_.package, settings_.component);
  if (!view) {
    Log::Write("The house ad creative " + settings_.package + "/" + settings_.component + " is missing");
    return;
  }
  // Used up only once the creative exists; a missing one leaves the ad loaded.
  loaded_ = false;
  // The children are looked up before the view is moved into the window, which leaves `view` null.
  countLabel_ = view->GetChildAs<UiText>("countLabel");
  if (auto* skip = view->GetChildAs<UiButton>("btnSkip")) skip->onClick.Add([this] { Close(); });
  if (auto* close = view->GetChildAs<UiButton>("btnClose")) {
    // Hidden until the reward is earned; until then only the skip button leads out.
    close->SetVisible(false);
    close->onClick.Add([this] { Close(); });
  }
  // A window of its own, so that it covers every other window too.
  UiWindow* window = UiRoot::Get().CreateWindow<UiWindow>();
  window->SetContentPane(std::move(view));
  window->MakeFullScreen();
  window->ContentPane()->MakeFullScreen();
  // Set before the window shows and onOpening runs, so that a Close from there finds it.
  window_ = window;
  window->Show();
  SetCountText(settings_.countdownSeconds);
  Report(onOpening);
  StartSequence(CountDown());
}

Sequence HouseRewardedAd::CountDown() {
  // With 15 seconds the label shows 15 down to 1, one second each; with 0 the reward comes at
  // once.
  for (int left = settings_.countdownSeconds; left > 0; --left) {
    SetCountText(left);
    co_await WaitSeconds{1};
  }
  // Looked up again after the waits, as the window may have been disposed meanwhile.
  UiWindow* window = window_.Get();
  if (window == nullptr) co_return;
  UiComponent* view = window->ContentPane();
  if (UiText* count = countLabel_.Get()) count->SetVisible(false);
  if (auto* skip = view->GetChildAs<UiButton>("btnSkip")) skip->SetVisible(false);
  if (auto* close = view->GetChildAs<UiButton>("btnClose")) close->SetVisible(true);
  // Reported last, because the handler may drop this ad.
  Report(onEarnedReward);
}

void HouseRewardedAd::SetCountText(int seconds) {
  if (UiText* count = countLabel_.Get()) count->SetText(std::to_string(seconds));
}

void HouseRewardedAd::Close() {
  UiWindow* window = window_.Get();
  // A repeated Close ends here, so onClosed runs once for each showing.
  if (window == nullptr) return;
  // Stops the countdown, so that closing early earns no reward.
  StopAllSequences();
  UiRoot::Get().DisposeWindow(window);
  // Cleared before onClosed, whose handler may want to show the next ad.
  window_ = nullptr;
  Report(onClosed);
}

}  // namespace Platform
