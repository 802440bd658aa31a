/*
 * Builds the calendar window from the profile's current day, pays that day's reward once and tears
 * the window down again. Both claim routes end in Rewarded, which pays through the wallet and
 * marks the day claimed in the same profile change. Closing starts the coin flight if the day is
 * claimed, plays the end transition, and only then disposes of the window and moves on to the
 * ranking window. The window pointer doubles as the state: Show refuses while it is set, and
 * claims and closing do nothing once it is null.
 */
#include "economy/DailyRewardWindow.h"

#include "ads/AdKind.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/ServerClock.h"
#include "economy/Economy.h"
#include "economy/RewardFlight.h"
#include "economy/Wallet.h"
#include "platform/Log.h"
#include "platform/SceneNode.h"
#include "platform/UiButton.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiList.h"
#include "platform/UiLoader.h"
#include "platform/UiPackage.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ParticleWrapper.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kWindowClip = 3;
constexpr int kClaimClip = 4;
constexpr float kRibbonScale = 192;
// Pages of a calendar cell's "status".
constexpr int kFutureDay = 0;
constexpr int kToday = 1;
constexpr int kClaimed = 2;

void SetVisible(const UiObject* parent, std::string_view name, bool visible) {
  if (auto* object = TransformHelper::GFindChildAs<UiObject>(parent, name)) object->SetVisible(visible);
}

void SetText(const UiObject* parent, std::string_view name, const std::string& text) {
  if (auto* field = TransformHelper::GFindChildAs<UiText>(parent, name)) field->SetText(text);
}

// Days count from 1 and the icon table from 0, so the caller must pass a day within the calendar.
void SetIcon(const UiObject* parent, std::string_view name, int day) {
  if (auto* loader = TransformHelper::GFindChildAs<UiLoader>(parent, name))
    loader->SetUrl(std::string(*IconUrl::DailyIcons()[static_cast<size_t>(day - 1)]));
}

int DailyAmount(int day) {
  return ConfigText::DailyCoinNum()[static_cast<size_t>(day - 1)];
}

}  // namespace

void DailyRewardWindow::Show() {
  if (window != nullptr) return;
  // A stored day outside the calendar would index past it.
  profile.todayNum = DailyCalendar::ClampDay(profile.todayNum);
  ui.windows->Build(window, ui.packageName, "PopUpDaily");
  UiComponent* content = window->ContentPane();
  auto ribbon = ui.GenerateParticle("RibbonParticle",
                                    TransformHelper::GFindChildAs<UiGraph>(content, "RibbonParticle"), true);

  if (auto* btnContinue = TransformHelper::GFindChildAs<UiButton>(content, "btnContinue")) {
    btnContinue->onClick.Set([this] { BtnContinue_OnClick(); });
    btnContinue->SetTitleMarkup(LanguageReader::GetText("Common", "common03"));
  }
  if (auto* closeBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn"))
    closeBtn->onClick.Set([this] { BtnContinue_OnClick(); });
  if (auto* btnReward = TransformHelper::GFindChildAs<UiButton>(content, "btnReward")) {
    btnReward->onClick.Set([this] { BtnReward_OnClick(); });
    btnReward->SetTitleMarkup(LanguageReader::GetText("Common", "common01"));
  }
  if (auto* btnAd = TransformHelper::GFindChildAs<UiButton>(content, "btnAd")) {
    btnAd->onClick.Set([this] { BtnAd_OnClick(); });
    btnAd->SetTitleMarkup(LanguageReader::GetText("Common", "common02"));
  }
  if (auto* title = TransformHelper::GFindChildAs<UiText>(content, "titleLabel"))
    title->SetMarkup(LanguageReader::GetText("DailyWin", "daily01"));

  auto* list = TransformHelper::GFindChildAs<UiList>(content, "list");
  for (int day = 1; day <= DailyCalendar::kDays; ++day) {
    std::unique_ptr<UiComponent> cell = UiPackage::CreateObject(
        ui.packageName, day == DailyCalendar::kDays ? "DailyItems02" : "DailyItems01");
    // With today at day 3, cells 1 and 2 show as claimed, cell 3 as today's and cells 4 to 7 as
    // still to come.
    if (UiController* status = cell->GetController("status"))
      status->SetSelectedIndex(day < profile.todayNum ? kClaimed
                                                      : (day == profile.todayNum ? kToday : kFutureDay));
    SetIcon(cell.get(), "icon", day);
    if (auto* title = TransformHelper::GFindChildAs<UiText>(cell.get(), "title"))
      title->SetMarkup(FormatText(LanguageReader::GetText("DailyWin", "daily02"), day));
    SetText(cell.get(), "coinLabel", FormatText("+{0}", DailyAmount(day)));
    // The plain pointer is taken before the move hands the cell to the list, which owns it from
    // then on. Without a list the cell is destroyed at the end of this pass, so the slot is
    // cleared again to avoid a dangling pointer.
    items[static_cast<size_t>(day - 1)] = cell.get();
    if (list != nullptr) {
      list->AddChild(std::move(cell));
    } else {
      Log::Write("The daily reward window has no list; its calendar is not shown");
      items[static_cast<size_t>(day - 1)] = nullptr;
    }
  }
  SetIcon(content, "iconNode", profile.todayNum);
  SetText(content, "numLabel", FormatText("+{0}", DailyAmount(profile.todayNum)));

  window->Show();
  if (ribbon != nullptr && ribbon->Effect() != nullptr)
    ribbon->Effect()->SetLocalScale({kRibbonScale, kRibbonScale, 1});
  if (UiTransition* start = content->GetTransition("aniStart")) {
    // The ribbon starts when the opening transition reaches this hook, not as soon as the window
    // is shown.
    start->SetHook("RibbonParticle", [this, ribbon] { ui.PlayParticle(ribbon); });
  }
}

void DailyRewardWindow::BtnReward_OnClick() {
  ui.PlayButtonClip();
  Rewarded(false);
}

void DailyRewardWindow::BtnAd_OnClick() {
  ui.PlayButtonClip();
  // Nothing is paid here: asking for the ad leaves the profile as it is, and the doubled claim
  // counts only when Rewarded is called.
  ui.AskForRewardedAd(AdKind::DailyDoubled);
}

void DailyRewardWindow::Rewarded(bool isDouble) {
  // One claim a day: an ad's reward that arrives after the window has gone, or a second claim of
  // the same day, pays nothing.
  if (window == nullptr || profile.isDailyReward) {
    Log::Write("DailyRewarded: today's reward is already claimed or its window is closed");
    return;
  }
  UiComponent* content = window->ContentPane();
  // The claim buttons give way to the continue button, so the window offers no second claim.
  SetVisible(content, "btnAd", false);
  SetVisible(content, "btnReward", false);
  SetVisible(content, "btnContinue", true);
  SetIcon(content, "iconNode", profile.todayNum);

  UiComponent* todayCell = items[static_cast<size_t>(profile.todayNum - 1)];
  // The transition can outlast the window, so the cell is held by a weak reference and looked up
  // when the callback runs. The claim sound plays even if the cell has gone.
  const auto markClaimed = [cell = WeakRef<UiComponent>(todayCell)] {
    if (UiComponent* claimed = cell.Get()) {
      if (UiController* status = claimed->GetController("status")) status->SetSelectedIndex(kClaimed);
    }
    SoundManager::Instance()->PlayEffect(kClaimClip);
  };
  if (UiTransition* rewards = content->GetTransition("aniRewards")) {
    rewards->SetInvalidateEveryFrame(true);
    rewards->Play(markClaimed);
  } else {
    // A layout without the transition still has to mark the cell, so the callback is run directly.
    markClaimed();
  }

  const DailyCalendar::Reward reward =
      DailyCalendar::RewardOf(profile.todayNum, ConfigText::DailyCoinNum(), isDouble);
  // One of the two amounts is zero, so their sum is the figure paid: a doubled day 3 worth 50
  // shows +100, and a doubled day 7 worth 2 shows +4.
  SetText(content, "numLabel", FormatText("+{0}", reward.coins + reward.solves));
  const std::string today = ui.clock->GetServerDateTime().DatePart().ToText();
  // The payment and the claim marks go into one change, so the profile isn't left paid but
  // unmarked between them. The calendar day is not advanced here; the next day-start update does
  // that from the claim date stored below.
  profile.Change([&](PlayerProfile& p) {
    if (reward.coins > 0) wallet.AddCoins(p, reward.coins, false);
    if (reward.solves > 0) wallet.AddSolves(p, reward.solves, false);
    p.isDailyReward = true;
    p.dailyDateTime = today;
    p.signTime = ui.clock->nowServerTime;
  });
}

void DailyRewardWindow::BtnContinue_OnClick() {
  if (window == nullptr) return;
  ui.PlayButtonClip();
  // The flight starts only for a claimed day; closing without a claim has no coins to show.
  if (profile.isDailyReward)
    ui.StartSequence(ui.economy->rewardFlight->StartRewardCoinAnim(ui.economy->wallet->deltaCoinNum));
  // Runs when the end transition finishes, by which time the window may already be gone; the weak
  // reference then makes it do nothing.
  const auto destroy = [this, closingWindow = WeakRef<MyWindow>(window)] {
    MyWindow* closing = closingWindow.Get();
    if (closing == nullptr) return;
    closing->Dispose();
    // The members are cleared only if they still belong to the window being closed. Until then the
    // pointer stays set, so Show can't build a second window during the fade.
    if (window == closing) {
      window = nullptr;
      items = {};
    }
    ui.PopupRankWin();
  };
  // Its buttons do nothing more while it fades.
  window->SetTouchable(false);
  UiTransition* end = window->ContentPane()->GetTransition("aniEnd");
  if (end != nullptr) {
    end->Play(destroy);
  } else {
    // Without an end transition nothing would call back, so the window is destroyed at once.
    destroy();
  }
  SoundManager::Instance()->PlayEffect(kWindowClip);
}

}  // namespace Kestrune::Zentavo
