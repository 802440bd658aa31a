#include <algorithm>

#include "ads/AdsManager.h"
#include "data/ConfigText.h"
#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SceneNode.h"
#include "platform/UiPackage.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/ResourceManager.h"
#include "shell/SoundManager.h"
#include "shell/TextFormat.h"
#include "shell/TransformHelper.h"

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

void SetIcon(const UiObject* parent, std::string_view name, int day) {
  if (auto* loader = TransformHelper::GFindChildAs<UiLoader>(parent, name))
    loader->SetUrl(std::string(*IconUrl::DailyIcons()[static_cast<size_t>(day - 1)]));
}

int DailyAmount(int day) {
  return ConfigText::DailyCoinNum()[static_cast<size_t>(day - 1)];
}

}  // namespace

void MainUI::ShowDailyWin() {
  if (dailyWin != nullptr) return;
  // A stored day outside the calendar would index past it.
  todayNum = std::clamp(todayNum, 1, dayNum);
  ShowMyWindow(dailyWin, packageName, "PopUpDaily");
  UiComponent* content = dailyWin->ContentPane();
  auto ribbon = GenerateParticle("RibbonParticle",
                                 TransformHelper::GFindChildAs<UiGraph>(content, "RibbonParticle"), true);

  if (auto* btnContinue = TransformHelper::GFindChildAs<UiButton>(content, "btnContinue")) {
    btnContinue->onClick.Set([this] { DailyBtnContinue_OnClick(); });
    btnContinue->SetTitleMarkup(LanguageReader::GetText("Common", "common03"));
  }
  if (auto* closeBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn"))
    closeBtn->onClick.Set([this] { DailyBtnContinue_OnClick(); });
  if (auto* btnReward = TransformHelper::GFindChildAs<UiButton>(content, "btnReward")) {
    btnReward->onClick.Set([this] { DailyBtnReward_OnClick(); });
    btnReward->SetTitleMarkup(LanguageReader::GetText("Common", "common01"));
  }
  if (auto* btnAd = TransformHelper::GFindChildAs<UiButton>(content, "btnAd")) {
    btnAd->onClick.Set([this] { DailyBtnAd_OnClick(); });
    btnAd->SetTitleMarkup(LanguageReader::GetText("Common", "common02"));
  }
  if (auto* title = TransformHelper::GFindChildAs<UiText>(content, "titleLabel"))
    title->SetMarkup(LanguageReader::GetText("DailyWin", "daily01"));

  auto* list = TransformHelper::GFindChildAs<UiList>(content, "list");
  for (int day = 1; day <= dayNum; ++day) {
    std::unique_ptr<UiComponent> cell =
        UiPackage::CreateObject(packageName, day == dayNum ? "DailyItems02" : "DailyItems01");
    if (UiController* status = cell->GetController("status"))
      status->SetSelectedIndex(day < todayNum ? kClaimed : (day == todayNum ? kToday : kFutureDay));
    SetIcon(cell.get(), "icon", day);
    if (auto* title = TransformHelper::GFindChildAs<UiText>(cell.get(), "title"))
      title->SetMarkup(FormatText(LanguageReader::GetText("DailyWin", "daily02"), day));
    SetText(cell.get(), "coinLabel", FormatText("+{0}", DailyAmount(day)));
    dailyItems[static_cast<size_t>(day - 1)] = cell.get();
    if (list != nullptr) {
      list->AddChild(std::move(cell));
    } else {
      Log::Write("The daily reward window has no list; its calendar is not shown");
      dailyItems[static_cast<size_t>(day - 1)] = nullptr;
    }
  }
  SetIcon(content, "iconNode", todayNum);
  SetText(content, "numLabel", FormatText("+{0}", DailyAmount(todayNum)));

  dailyWin->Show();
  if (ribbon != nullptr && ribbon->Effect() != nullptr)
    ribbon->Effect()->SetLocalScale({kRibbonScale, kRibbonScale, 1});
  if (UiTransition* start = content->GetTransition("aniStart")) {
    start->SetHook("RibbonParticle", [this, ribbon] { PlayParticle(ribbon); });
  }
}

void MainUI::DailyBtnReward_OnClick() {
  PlayButtonClip();
  DailyRewarded(false);
}

void MainUI::DailyBtnAd_OnClick() {
  PlayButtonClip();
  if (!AdsManager::ShowRewarded(AdKind::DailyDoubled)) ShowCoinNoAdWin();
}

void MainUI::DailyRewarded(bool isDouble) {
  // One claim a day: an ad's reward that arrives after the window has gone, or a second claim of
  // the same day, pays nothing.
  if (dailyWin == nullptr || isDailyReward) {
    Log::Write("DailyRewarded: today's reward is already claimed or its window is closed");
    return;
  }
  UiComponent* content = dailyWin->ContentPane();
  SetVisible(content, "btnAd", false);
  SetVisible(content, "btnReward", false);
  SetVisible(content, "btnContinue", true);
  SetIcon(content, "iconNode", todayNum);

  UiComponent* todayCell = dailyItems[static_cast<size_t>(todayNum - 1)];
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
    markClaimed();
  }

  const int amount = DailyAmount(todayNum);
  if (todayNum < dayNum) {
    ReceiveCoin(amount, isDouble);
  } else {
    ReceiveSolve(amount, isDouble);
  }
  SetText(content, "numLabel", FormatText("+{0}", isDouble ? 2 * amount : amount));

  Preferences& store = Preferences::Get();
  isDailyReward = true;
  store.SetInt(PlayerDataKey::isDailyReward, 1);
  dailyDateTime = GetServerDateTime().DatePart().ToText();
  store.SetString(PlayerDataKey::dailyDateTime, dailyDateTime);
  signTime = nowServerTime;
  store.SetInt(PlayerDataKey::signTime, signTime);
}

void MainUI::DailyBtnContinue_OnClick() {
  if (dailyWin == nullptr) return;
  PlayButtonClip();
  if (isDailyReward) StartSequence(StartRewardCoinAnim(deltaCoinNum));
  const auto destroy = [this, window = WeakRef<MyWindow>(dailyWin)] {
    MyWindow* closing = window.Get();
    if (closing == nullptr) return;
    closing->Dispose();
    if (dailyWin == closing) {
      dailyWin = nullptr;
      dailyItems = {};
    }
    PopupRankWin();
  };
  // Its buttons do nothing more while it fades.
  dailyWin->SetTouchable(false);
  UiTransition* end = dailyWin->ContentPane()->GetTransition("aniEnd");
  if (end != nullptr) {
    end->Play(destroy);
  } else {
    destroy();
  }
  SoundManager::Instance()->PlayEffect(kWindowClip);
}

}  // namespace Kestrune::Zentavo
