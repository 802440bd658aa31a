#include <string>

#include "data/IconUrl.h"
#include "data/PlayerDataKey.h"
#include "net/WebRequestHelper.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UiLoader.h"
#include "platform/UiRoot.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/LanguageReader.h"
#include "shell/MainUI.h"
#include "shell/TransformHelper.h"

namespace Kestrune::Zentavo {

using namespace Platform;

namespace {

std::string RankText(std::string_view key) {
  return LanguageReader::GetText("RankWin", key);
}

void SetVisible(UiObject* object, bool visible) {
  if (object != nullptr) object->SetVisible(visible);
}

// Player names and star counts come from the server and are shown as they are, never as markup.
void SetPlain(const UiObject* parent, std::string_view name, std::string_view text) {
  if (auto* field = TransformHelper::GFindChildAs<UiText>(parent, name)) field->SetText(text);
}

void SetOwnText(const UiObject* parent, std::string_view name, const std::string& text) {
  if (auto* field = TransformHelper::GFindChildAs<UiText>(parent, name)) field->SetMarkup(text);
}

std::string PlaceText(int place) {
  return place >= 1 ? std::to_string(place) : std::string();
}

}  // namespace

bool MainUI::IsRankRunOut() const {
  return btnRankTimeLabel != nullptr && btnRankTimeLabel->Text() == RankText("rank02");
}

void MainUI::RestartRankCountDown() {
  if (!IsRankRunOut()) return;
  rankRemain = GetRemainSecond(rankStartTime, rankPeriod, nowServerTime);
  // The label leaves the run-out text at once, so that a second restart in this frame starts no
  // second count-down.
  btnRankTimeLabel->SetText(GetTimeTextBySecond(rankRemain));
  StartSequence(RankCountDown());
}

void MainUI::ShowRankOnButton(int place) {
  if (btnRankRankLabel != nullptr) btnRankRankLabel->SetText(PlaceText(place));
}

// A second is taken off when it has passed, so that `rankRemain` keeps to the server clock.
Sequence MainUI::RankCountDown() {
  while (rankRemain > 0) {
    const std::string text = GetTimeTextBySecond(rankRemain);
    if (btnRankTimeLabel != nullptr) btnRankTimeLabel->SetText(text);
    if (rankTimeLabel != nullptr) rankTimeLabel->SetText(text);
    co_await WaitSeconds{1};
    --rankRemain;
  }
  rankSelectIndex = 1;
  if (btnRankTimeLabel != nullptr) btnRankTimeLabel->SetMarkup(RankText("rank02"));
  PopRankDaley();
}

void MainUI::PopRankDaley() {
  StartSequence(PopRankAfterDelay());
}

Sequence MainUI::PopRankAfterDelay() {
  co_await WaitSeconds{0.2};
  if (GetGComponentByName("GamePlay") != nullptr) co_return;
  if (mainPage == nullptr || !mainPage->VisibleInHierarchy() || !mainPage->TouchableInHierarchy()) co_return;
  UiEventContext automatic;
  BtnRank_OnClick(automatic);
}

void MainUI::PopupRankWin() {
  if (star_rank_list.is_null()) return;
  Log::Write(star_rank_list.dump(-1, ' ', false, Json::error_handler_t::replace));
  const Json* data = JsonParser::Find(star_rank_list, {std::string_view(JsonParser::data)});
  if (data != nullptr && data->is_object() && !data->empty()) {
    if (rankWin != nullptr && rankWin->IsShowing()) return;
    rankSelectIndex = 1;
    OpenRankWin(RankSource::Pending);
    return;
  }
  RestartRankCountDown();
}

void MainUI::BtnRank_OnClick(UiEventContext& context) {
  OpenRankWin(context.sender != nullptr ? RankSource::Pressed : RankSource::Automatic);
}

void MainUI::OpenRankWin(RankSource source) {
  PlayButtonClip();
  if (btnRank != nullptr) btnRank->SetTouchable(false);
  StartSequence(ShowRankWin(source));
}

Sequence MainUI::ShowRankWin(RankSource source) {
  if (source == RankSource::Pending) {
    if (btnRank != nullptr) btnRank->SetTouchable(true);
    getRankDataJson = star_rank_list;
    if (getRankDataJson.is_null() || !ShowRankDocument(getRankDataJson, source)) RestartRankCountDown();
    co_return;
  }
  Protocol::RankingRequest request;
  if (source == RankSource::Pressed) request.isGetRank = isRankReward ? 0 : 1;
  std::string answer;
  co_await WebRequestHelper::GetRankData(request.ToText(), answer);
  getRankDataJson = JsonParser::Parse(answer);
  if (btnRank != nullptr) btnRank->SetTouchable(true);
  // An answer that is not a readable ranking counts like no answer at all.
  const bool answered = JsonParser::Get_code(getRankDataJson) == Protocol::kSuccessCode;
  if (source == RankSource::Pressed) {
    if (!answered || !ShowRankDocument(getRankDataJson, source)) {
      ShowTipsWin(LanguageReader::GetText("CoinWin", "coin04"), true);
    }
    co_return;
  }
  if (!answered) co_return;
  const auto ranking = Protocol::RankingDocument::Read(getRankDataJson);
  if (!ranking || ranking->running || !ShowRankDocument(getRankDataJson, source)) RestartRankCountDown();
}

bool MainUI::ShowRankDocument(const Json& document, RankSource source) {
  const auto ranking = Protocol::RankingDocument::Read(document);
  if (!ranking) return false;
  // An own entry without a place of 1 or more is no place either.
  if (!ranking->own || ranking->own->place < 1) {
    if (source == RankSource::Pressed) ShowRankTipWin();
    RestartRankCountDown();
    return true;
  }

  if (rankWin != nullptr) UiRoot::Get().DisposeWindow(rankWin);
  ShowMyWindow(rankWin, packageName, "PopUpRank");
  UiComponent* content = rankWin->ContentPane();
  rankList = TransformHelper::GFindChildAs<UiList>(content, "list");
  rankController = content != nullptr ? content->GetController("status") : nullptr;
  rankRankLabel = TransformHelper::GFindChildAs<UiText>(content, "rankLabel");
  rankTimeLabel = TransformHelper::GFindChildAs<UiText>(content, "timeLabel");
  rankNumLabel = TransformHelper::GFindChildAs<UiText>(content, "numLabel");
  rankMyRankNode = TransformHelper::GFindChildAs<UiComponent>(content, "myRankNode");
  rankBtnReward = TransformHelper::GFindChildAs<UiButton>(content, "n44");
  rankCloseBtn = TransformHelper::GFindChildAs<UiButton>(content, "closeBtn");
  if (rankList != nullptr) rankList->onScroll.Add([this] { RankScrollPane_OnScroll(); });
  if (rankBtnReward != nullptr) {
    rankBtnReward->onClick.Add([this] { RankBtnReward_OnClick(); });
    rankBtnReward->SetTitleMarkup(RankText("rank07"));
  }
  const std::pair<const char*, const char*> texts[] = {{"titleLabel", "rank01"},
                                                       {"endLabel", "rank02"},
                                                       {"textLabel01", "rank04"},
                                                       {"textLabel02", "rank05"},
                                                       {"tipsLabel01", "rank06"}};
  for (const auto& [name, key] : texts) SetOwnText(content, name, RankText(key));
  if (rankTimeLabel != nullptr) rankTimeLabel->SetText(GetTimeTextBySecond(rankRemain));

  rankMyRank = ranking->own->place;
  ShowRankOnButton(rankMyRank);
  if (rankMyRankNode != nullptr) {
    rankMyRankNode->SetVisible(false);
    FillRankRow(*rankMyRankNode, rankMyRank, ranking->own->name, ranking->own->stars);
  }
  const bool rewarded = rankMyRank <= static_cast<int>(rankRewardList.size());
  if (rankRankLabel != nullptr) rankRankLabel->SetText(PlaceText(rankMyRank));
  if (rankNumLabel != nullptr) {
    rankNumLabel->SetText(rewarded ? std::to_string(rankRewardList[static_cast<size_t>(rankMyRank - 1)])
                                   : "");
  }

  rankSelectIndex = ranking->running ? 0 : 1;
  if (rankController != nullptr) rankController->SetSelectedIndex(rankSelectIndex);
  isRankReward = !ranking->rewardWaits;
  SetVisible(rankBtnReward, ranking->rewardWaits && rankSelectIndex == 1);
  // A reward still to collect can only be left through its button.
  SetVisible(rankCloseBtn, rankSelectIndex == 0 || isRankReward);

  if (rankList != nullptr) {
    rankList->RemoveChildren();
    for (size_t d = 0; d < ranking->lines.size(); ++d) {
      auto* row = dynamic_cast<UiComponent*>(rankList->AddItemFromPool());
      if (row == nullptr) break;
      const Protocol::RankLine& line = ranking->lines[d];
      FillRankRow(*row, static_cast<int>(d) + 1, line.name, line.stars);
    }
    if (UiObject* first = rankList->GetChildAt(0)) {
      rankSpacing = first->Height() + 6;
      rankViewNum = static_cast<int>(rankList->ViewHeight() / rankSpacing);
    }
  }

  if (rankSelectIndex == 1) {
    isRankJoin = false;
    Preferences::Get().SetInt(PlayerDataKey::isRankJoin, 0);
    RestartRankCountDown();
    ShowRankOnButton(0);
    rankSelectIndex = 0;
  }
  rankWin->Show();
  return true;
}

void MainUI::FillRankRow(UiComponent& row, int place, const std::string& name,
                         const std::string& stars) const {
  const auto& icons = IconUrl::RankIcons();
  const bool medal = place <= static_cast<int>(icons.size());
  if (UiController* staus = row.GetController("staus")) staus->SetSelectedIndex(place == rankMyRank ? 0 : 1);
  if (auto* icon = TransformHelper::GFindChildAs<UiLoader>(&row, "iconNode")) {
    icon->SetVisible(medal);
    if (medal) icon->SetUrl(std::string(*icons[static_cast<size_t>(place - 1)]));
  }
  if (auto* rank = TransformHelper::GFindChildAs<UiText>(&row, "rankLabel")) {
    rank->SetVisible(!medal);
    rank->SetText(std::to_string(place));
  }
  SetPlain(&row, "nameLabel", name);
  SetPlain(&row, "starNumLabel", stars);
  const bool rewarded = place <= static_cast<int>(rankRewardList.size());
  if (auto* reward = TransformHelper::GFindChildAs<UiComponent>(&row, "rewardNode")) {
    reward->SetVisible(rewarded);
    SetPlain(reward, "numLabel",
             rewarded ? std::to_string(rankRewardList[static_cast<size_t>(place - 1)]) : "");
  }
}

void MainUI::RankScrollPane_OnScroll() {
  if (rankList == nullptr || rankMyRankNode == nullptr) return;
  const float y = rankList->ScrollPosition();
  const float top = rankSpacing * static_cast<float>(rankMyRank - 1);
  const bool inView = top - rankSpacing * static_cast<float>(rankViewNum - 1) <= y && y <= top;
  rankMyRankNode->SetVisible(!inView);
}

void MainUI::RankBtnReward_OnClick() {
  PlayButtonClip();
  if (rankBtnReward != nullptr) rankBtnReward->SetTouchable(false);
  StartSequence(RankButton());
}

Sequence MainUI::RankButton() {
  std::string answer;
  co_await WebRequestHelper::GetRankReward(answer);
  getRankRewardJson = JsonParser::Parse(answer);
  if (JsonParser::Get_code(getRankRewardJson) == Protocol::kSuccessCode && rankMyRank >= 1 &&
      rankMyRank <= static_cast<int>(rankRewardList.size())) {
    ReceiveCoin(rankRewardList[static_cast<size_t>(rankMyRank - 1)], false);
    isRankReward = true;
    Preferences::Get().SetInt(PlayerDataKey::isRankReward, 1);
  }
  if (rankWin != nullptr) rankWin->Hide();
  PlayCoinAnim(nullptr);
  if (rankBtnReward != nullptr) rankBtnReward->SetTouchable(true);
}

void MainUI::RefreshSelfRankVal() {
  StartSequence(RefreshSelfRank());
}

Sequence MainUI::RefreshSelfRank() {
  std::string answer;
  co_await WebRequestHelper::GetSelfRankVal(answer);
  const Json document = JsonParser::Parse(answer);
  const Json* data = Protocol::SuccessData(document);
  const auto self = data != nullptr ? Protocol::SelfRank::Read(*data) : std::nullopt;
  if (!self || self->place == rankMyRank) co_return;
  rankMyRank = self->place;
  ShowRankOnButton(rankMyRank);
}

void MainUI::ShowRankTipWin() {
  if (rankTipWin == nullptr) {
    ShowMyWindow(rankTipWin, packageName, "PopUpPublic");
    UiComponent* content = rankTipWin->ContentPane();
    SetOwnText(content, "titleLabel", RankText("rank01"));
    SetOwnText(content, "textLabel", RankText("rank08"));
    if (auto* ok = TransformHelper::GFindChildAs<UiButton>(content, "btnOk")) {
      ok->SetTitleMarkup(LanguageReader::GetText("Common", "common04"));
      ok->onClick.Add([this](UiEventContext& context) { CloseBtn_OnClick(context); });
    }
  }
  rankTipWin->Show();
}

}  // namespace Kestrune::Zentavo
