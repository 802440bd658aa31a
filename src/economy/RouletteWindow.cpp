/*
 * Runs the prize wheel: a tap asks for a rewarded ad, the ad's pay-out starts the wheel, and the
 * wheel's stop pays the prize and starts the cool-down. The start button's state hangs on the
 * spins in the profile, `isSpinning` and `secondsLeft`, so it is worked out again after they
 * change. Open must have run once before a pay-out can spin, since it makes the window and the
 * wheel together.
 */
#include "economy/RouletteWindow.h"
#include "economy/Economy.h"

#include "ads/AdKind.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/ServerClock.h"
#include "economy/LuckyRoll.h"
#include "economy/RewardFlight.h"
#include "economy/Wallet.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiLoader.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kTickClip = 24;
constexpr int kPrizeClip = 25;

// Yields null until the first Open has built the window; the setters below then search under a
// null parent.
UiComponent* Content(MyWindow* window) {
  return window != nullptr ? window->ContentPane() : nullptr;
}

void SetStartTitle(MyWindow* window, std::string_view title) {
  if (auto* start = TransformHelper::GFindChildAs<UiButton>(Content(window), "btnStart"))
    start->SetTitleMarkup(title);
}

// The spin button is dimmed while it cannot spin: the wheel turns, the cool-down counts on it, or
// no spins are left today.
void SetStartEnabled(MyWindow* window, bool enabled) {
  if (auto* start = TransformHelper::GFindChildAs<UiButton>(Content(window), "btnStart"))
    start->SetEnabled(enabled);
}

void SetCloseVisible(MyWindow* window, bool visible) {
  if (auto* close = TransformHelper::GFindChildAs<UiObject>(Content(window), "closeBtn"))
    close->SetVisible(visible);
}

}  // namespace

RouletteWindow::RouletteWindow(PlayerProfile& profile, Wallet& wallet, MainUI& ui)
    : profile(profile), wallet(wallet), ui(ui) {}

// Defined here because the header only declares LuckyRoll, and the unique_ptr needs the full type
// to delete it.
RouletteWindow::~RouletteWindow() = default;

// Reads the count from the profile, so End calls it after its Change.
void RouletteWindow::SetTimes() {
  if (auto* times = TransformHelper::GFindChildAs<UiText>(Content(window), "timesLabel"))
    times->SetMarkup(FormatText(LanguageReader::GetText("RouletteWin", "roulette02"), profile.rouletteNum));
}

void RouletteWindow::Open() {
  ui.PlayButtonClip();
  if (window == nullptr) {
    ui.windows->Build(window, ui.packageName, "PopUpRoulette");
    UiComponent* content = window->ContentPane();
    if (auto* start = TransformHelper::GFindChildAs<UiButton>(content, "btnStart"))
      start->onClick.Add([this] { BtnStart_OnClick(); });
    UiObject* wheel = TransformHelper::GFindChildAs<UiObject>(content, "itemsPannel");
    if (wheel == nullptr) Log::Write("The roulette window has no wheel; a spin pays at once");
    // The callback leads from the wheel's stop to End. Rewarded also tests this pointer, to turn
    // away a pay-out that comes before the first opening.
    luckyRoll = std::make_unique<LuckyRoll>(wheel, [this](int priceLevel) { End(priceLevel); });
    SetStartTitle(window, LanguageReader::GetText("RouletteWin", "roulette01"));
    // The cool-down is worked out from the stored server time of the last spin only here; later
    // openings find `secondsLeft` kept by CountDown and End.
    secondsLeft = ui.clock->GetXXSecond(ConfigText::RouletteCoolTime(), profile.rouletteDateTime);
    countDown.Stop();
    countDown = ui.StartSequence(CountDown());
  }
  SetTimes();
  SetCloseVisible(window, true);
  isSpinning = false;
  ShowCanSpin();
  window->Show();
}

// With 2 spins left, no spin running and 0 seconds to wait the button is enabled; 1 second left is
// enough to dim it.
void RouletteWindow::ShowCanSpin() {
  SetStartEnabled(window, profile.rouletteNum > 0 && !isSpinning && secondsLeft <= 0);
}

void RouletteWindow::BtnStart_OnClick() {
  ui.PlayButtonClip();
  // The conditions of ShowCanSpin, reversed; the two must change together.
  if (profile.rouletteNum <= 0 || isSpinning || secondsLeft > 0) return;
  ui.AskForRewardedAd(AdKind::RouletteSpin);
}

void RouletteWindow::Rewarded() {
  // The spin is paid for by the ad: one that arrives while the window is closed or the wheel turns
  // starts nothing.
  if (luckyRoll == nullptr || isSpinning) {
    Log::Write("RouletteRewarded: no roulette is waiting for a spin");
    return;
  }
  // Stays hidden through End, which hides the whole window; the next Open shows it again.
  SetCloseVisible(window, false);
  // Set before StartPlay, because End clears it: set afterwards, it would stay true if the wheel
  // reported its stop at once.
  isSpinning = true;
  ShowCanSpin();
  SoundManager::Instance()->PlayRouletteMusic(ResourceManager::GetClip(kTickClip), true);
  luckyRoll->StartPlay();
}

void RouletteWindow::End(int priceLevel) {
  // Level 1 gives index 0, the solve; level 4 gives index 3, the fourth coin amount and icon.
  // Level 0 would wrap to a huge index, so levels must start at 1.
  const size_t index = static_cast<size_t>(priceLevel - 1);
  // The first prize is one solve, the others coins.
  const int amount = index == 0 ? 1 : ConfigText::RouletteCoinNum()[index];
  const std::string now = ui.clock->GetServerDateTime().ToText();
  // The used spin, its time and the prize go into one Change, so that none is stored without the
  // others.
  profile.Change([&](PlayerProfile& p) {
    p.rouletteNum -= 1;
    p.rouletteDateTime = now;
    if (index == 0) {
      wallet.AddSolves(p, amount, false);
    } else {
      wallet.AddCoins(p, amount, false);
    }
  });
  SetTimes();
  secondsLeft = ConfigText::RouletteCoolTime();
  // An old count-down left running would also lower `secondsLeft`, and the time would run twice as
  // fast.
  countDown.Stop();
  countDown = ui.StartSequence(CountDown());

  UiComponent* content = Content(window);
  if (auto* num = TransformHelper::GFindChildAs<UiText>(content, "numLabel"))
    num->SetText(FormatText("+{0}", amount));
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(content, "n35"))
    icon->SetUrl(std::string(*IconUrl::RouletteIcons()[index]));

  // The waiting coins are read when this runs, not when it is made. A solve prize adds none to
  // them.
  const auto afterPrize = [this] {
    if (window != nullptr) window->Hide();
    ui.StartSequence(ui.economy->rewardFlight->StartRewardCoinAnim(ui.economy->wallet->deltaCoinNum));
  };
  UiTransition* rewards = content != nullptr ? content->GetTransition("aniRewards") : nullptr;
  if (rewards != nullptr) {
    rewards->SetInvalidateEveryFrame(true);
    rewards->Play(afterPrize);
  } else {
    // With no transition to call it at its end, the window would stay open and the coins would not
    // fly.
    afterPrize();
  }
  SoundManager::Instance()->PlayRouletteMusic(ResourceManager::GetClip(kTickClip), false);
  SoundManager::Instance()->PlayEffect(kPrizeClip);
  // The button stays dimmed after this, as `secondsLeft` already holds the new cool-down.
  isSpinning = false;
  ShowCanSpin();
}

// Lowers the count before showing it: from 3 it shows 2, 1 and 0, a second each, and then the
// start title returns.
Sequence RouletteWindow::CountDown() {
  while (secondsLeft > 0) {
    secondsLeft -= 1;
    SetStartTitle(window, ServerClock::GetTimeTextBySecond(secondsLeft));
    ShowCanSpin();
    co_await WaitSeconds{1};
  }
  secondsLeft = 0;
  SetStartTitle(window, LanguageReader::GetText("RouletteWin", "roulette01"));
  ShowCanSpin();
}

}  // namespace Kestrune::Zentavo
