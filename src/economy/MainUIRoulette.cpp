#include <algorithm>
#include <chrono>

#include "ads/AdsManager.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "economy/LuckyRoll.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

constexpr int kTickClip = 24;
constexpr int kPrizeClip = 25;

UiComponent* Content(MyWindow* window) {
  return window != nullptr ? window->ContentPane() : nullptr;
}

void SetStartTitle(MyWindow* window, std::string_view title) {
  if (auto* start = TransformHelper::GFindChildAs<UiButton>(Content(window), "btnStart"))
    start->SetTitleMarkup(title);
}

void SetCloseVisible(MyWindow* window, bool visible) {
  if (auto* close = TransformHelper::GFindChildAs<UiObject>(Content(window), "closeBtn"))
    close->SetVisible(visible);
}

}  // namespace

void MainUI::SetRouletteTimes() {
  if (auto* times = TransformHelper::GFindChildAs<UiText>(Content(rouletteWin), "timesLabel"))
    times->SetMarkup(FormatText(LanguageReader::GetText("RouletteWin", "roulette02"), rouletteNum));
}

void MainUI::BtnRoulette_OnClick(UiEventContext&) {
  PlayButtonClip();
  if (rouletteWin == nullptr) {
    ShowMyWindow(rouletteWin, packageName, "PopUpRoulette");
    UiComponent* content = rouletteWin->ContentPane();
    if (auto* start = TransformHelper::GFindChildAs<UiButton>(content, "btnStart"))
      start->onClick.Add([this] { RouletteBtnStart_OnClick(); });
    UiObject* wheel = TransformHelper::GFindChildAs<UiObject>(content, "itemsPannel");
    if (wheel == nullptr) Log::Write("The roulette window has no wheel; a spin pays at once");
    luckyRoll = std::make_unique<LuckyRoll>(wheel);
    SetStartTitle(rouletteWin, LanguageReader::GetText("RouletteWin", "roulette01"));
    rouletteSecond = GetXXSecond(ConfigText::RouletteCoolTime(), rouletteDateTime);
    rouletteCountDown.Stop();
    rouletteCountDown = StartSequence(RouletteCountDown());
  }
  SetRouletteTimes();
  SetCloseVisible(rouletteWin, true);
  isRouletting = false;
  rouletteWin->Show();
}

void MainUI::RouletteBtnStart_OnClick() {
  PlayButtonClip();
  if (rouletteNum <= 0 || isRouletting || rouletteSecond > 0) return;
  if (!AdsManager::ShowRewarded(AdKind::RouletteSpin)) ShowCoinNoAdWin();
}

void MainUI::RouletteRewarded() {
  // The spin is paid for by the ad: one that arrives while the window is closed or the wheel turns
  // starts nothing.
  if (luckyRoll == nullptr || isRouletting) {
    Log::Write("RouletteRewarded: no roulette is waiting for a spin");
    return;
  }
  SetCloseVisible(rouletteWin, false);
  isRouletting = true;
  SoundManager::Instance()->PlayRouletteMusic(ResourceManager::GetClip(kTickClip), true);
  luckyRoll->StartPlay();
}

void MainUI::RouletteEnd(int priceLevel) {
  Preferences& store = Preferences::Get();
  rouletteNum -= 1;
  store.SetInt(PlayerDataKey::rouletteNum, rouletteNum);
  SetRouletteTimes();
  rouletteSecond = ConfigText::RouletteCoolTime();
  rouletteCountDown.Stop();
  rouletteCountDown = StartSequence(RouletteCountDown());
  rouletteDateTime = GetServerDateTime().ToText();
  store.SetString(PlayerDataKey::rouletteDateTime, rouletteDateTime);

  const size_t index = static_cast<size_t>(priceLevel - 1);
  int amount = 1;
  if (index == 0) {
    ReceiveSolve(amount, false);
  } else {
    amount = ConfigText::RouletteCoinNum()[index];
    ReceiveCoin(amount, false);
  }
  UiComponent* content = Content(rouletteWin);
  if (auto* num = TransformHelper::GFindChildAs<UiText>(content, "numLabel"))
    num->SetText(FormatText("+{0}", amount));
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(content, "n35"))
    icon->SetUrl(std::string(*IconUrl::RouletteIcons()[index]));

  const auto afterPrize = [this] {
    if (rouletteWin != nullptr) rouletteWin->Hide();
    StartSequence(StartRewardCoinAnim(deltaCoinNum));
  };
  UiTransition* rewards = content != nullptr ? content->GetTransition("aniRewards") : nullptr;
  if (rewards != nullptr) {
    rewards->SetInvalidateEveryFrame(true);
    rewards->Play(afterPrize);
  } else {
    afterPrize();
  }
  SoundManager::Instance()->PlayRouletteMusic(ResourceManager::GetClip(kTickClip), false);
  SoundManager::Instance()->PlayEffect(kPrizeClip);
  isRouletting = false;
}

Sequence MainUI::RouletteCountDown() {
  while (rouletteSecond > 0) {
    rouletteSecond -= 1;
    SetStartTitle(rouletteWin, GetTimeTextBySecond(rouletteSecond));
    co_await WaitSeconds{1};
  }
  rouletteSecond = 0;
  SetStartTitle(rouletteWin, LanguageReader::GetText("RouletteWin", "roulette01"));
}

}  // namespace Kestrune::Zentavo
